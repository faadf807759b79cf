/*
 * Turns the user's zoom, pan and layer choices into calls of the view and layer functions. The
 * zoom commands refit the view where needed before they ask for anything, then pass the drawing
 * name and display type on to the redraw. The layer choice works on the shared current layer
 * number and has to store pending records under the old layer before the new one takes effect.
 */
#include "vector/ui/view_menus.h"

#include <cstdint>

#include "dialogs/message_area.h"
#include "dialogs/selection_list.h"
#include "dialogs/view_toolbar.h"
#include "platform/event_log.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/message_texts.h"
#include "platform/path_record.h"
#include "platform/progress_bar.h"
#include "platform/session_state.h"
#include "platform/stored_settings.h"
#include "platform/view_tracking.h"
#include "platform/window_title.h"
#include "platform/world_view.h"
#include "vector/drawing_view.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/selection_state.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"
#include "vector/ui/layer_dialog.h"
#include "vector/vector_clipboard.h"

namespace pelo {

void ZoomWindow(const std::string& name, int requestedType) {
  RefitWhenNeeded(requestedType);
  PathBounds2D box{};
  std::uint8_t ok = 0;
  PickRectangleInView(box, ok);
  if (ok)
    RedrawView(name, box, requestedType);
  else
    PaintMessageAreaIdle(0);
}

void ZoomWindowCommand(int requestedType) {
  RefitWhenNeeded(requestedType);
  // The type is derived in a copy, since the call may change it.
  int type = requestedType;
  DeriveDisplayType(type);
  ZoomWindow("", type);
}

void ZoomPresetMenu(const std::string& name, int requestedType, int mode) {
  RefitWhenNeeded(requestedType);
  SelectionList list;
  InitSelectionList(list);
  const ClickArea& button = ButtonBarRects.view[4];
  list.x = button.x1;
  list.y = button.y2;
  static const char* const kPresets[7] = {"10%", "25%", "50%", "75%", "100%", "250%", "500%"};
  list.captions[0] = GetMessageText(2302, 40);
  list.captions[1] = GetMessageText(2303, 40);
  for (int i = 0; i < 7; ++i) list.captions[2 + i] = kPresets[i];
  // The entry's colour depends on an active selection and on the mode, but only mode 255 holds
  // back the zoom itself further down.
  list.colours[1] = (SelectionActive && mode != 255) ? 20 : 19;
  ShowSelectionList(list);
  int type = requestedType;
  switch (list.chosen) {
    case 1:
      DeriveDisplayType(type);
      ZoomToDisplayExtents(name, type);
      break;
    case 2:
      if (mode != 255) ZoomToSelection(requestedType);
      break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
      // Choices count from 1 and the first two are not presets: choice 3 is preset 0, 10%, and
      // choice 9 is preset 6, 500%.
      ZoomToPreset(list.chosen - 3, requestedType);
      break;
    default:
      break;
  }
}

bool RunViewNavigatorOnce(const std::string& name, int requestedType) {
  std::uint8_t choice = 0;
  ViewNavigatorPanel(choice);
  // Directions follow the numeric keypad: 7 gives (-1, -1), 3 gives (1, 1). Entries 0 and 5 are
  // never used for panning, as the switch handles both itself.
  static constexpr int kDx[10] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
  static constexpr int kDy[10] = {0, 1, 1, 1, 0, 0, 0, -1, -1, -1};
  switch (choice) {
    case 0:
      return false;
    case 5:
      RedrawCurrentView(name, requestedType);
      break;
    case 10:
      ZoomWindow(name, requestedType);
      break;
    case 11:
      ZoomOut(name, requestedType);
      break;
    case 12:
      ZoomToDisplayExtents(name, requestedType);
      break;
    case 13:
      RedrawView(name, WorkArea, requestedType);
      break;
    default:
      // The test keeps unexpected numbers from reading past the two tables; they do nothing and
      // the navigator still counts as open.
      if (choice <= 9) PanView(name, requestedType, kDx[choice], kDy[choice]);
      break;
  }
  return true;
}

void RunViewMenu(const std::string& name, int requestedType) {
  if (requestedType & 0x20) {
    // The flag bit is removed before the type is passed on: 0x22 becomes 2.
    const int type = requestedType & ~0x20;
    RedrawView(name, WorkArea, type);
    while (RunViewNavigatorOnce(name, type)) {
    }
  } else {
    RunViewNavigatorOnce(name, requestedType);
  }
}

void ChooseActiveLayer(bool withVisibility) {
  DrawLayerButton(CurrentLayer, true);
  const std::uint8_t old = CurrentLayer;
  bool switched = false;
  if (withVisibility)
    switched = LayerDialog(1, LayerVisible);
  else
    LayerDialog(0, LayerVisible);
  if (CurrentLayer != old) {
    const std::uint8_t chosen = CurrentLayer;
    // The dialog has already changed the current layer, but the buffered records belong to the old
    // one. File name and flush go by the current layer, so it is set back for a moment; otherwise
    // the records would land in the new layer's file. The record count is read after the flush so
    // that it includes them.
    CurrentLayer = old;
    std::string name;
    CurrentLayerFileName(name);
    FlushAuxVectorBuffer(name);
    LayerRecordCount[old] = DatRecordCount(name);
    CurrentLayer = chosen;
  }
  DrawLayerButton(CurrentLayer, false);
  UpdateWindowTitle(7036);
  LogLine(CommandNumber, "AktLayer# " + std::to_string(CurrentLayer));
  if (switched) RedrawMode(2);
}

}  // namespace pelo
