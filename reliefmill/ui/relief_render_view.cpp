/*
 * Runs the dialog of the light-rendered view over the working relief. Each round builds the list
 * from one RenderDialogState, shows it and applies the chosen entry to that state. Changed angles,
 * light or modes just mark the image as outdated; the display and export entries render it when
 * that mark is set. Around the loop, the display style, the two shown flags and the relief itself
 * are saved first and put back afterwards, so that the dialog's own settings do not reach the
 * normal view.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "dialogs/selection_list.h"
#include "dialogs/view_toolbar.h"
#include "platform/error_state.h"
#include "platform/input.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/relief_display_record.h"
#include "platform/settings_image.h"
#include "relief/relief_display.h"
#include "relief/relief_header.h"
#include "relief/relief_view_state.h"
#include "relief/relief_work_files.h"
#include "relief/ui/relief_bmp_export.h"
#include "reliefmill/relief_render.h"
#include "reliefmill/ui/light_panel.h"
#include "reliefmill/ui/relief_render_view.h"
#include "reliefmill/ui/relief_view_commands.h"
#include "vector/drawing_view.h"
#include "vector/relief_projection.h"
#include "vector/ui/view_menus.h"

namespace pelo {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

std::string Caption(int n, int length) {
  return GetMessageText(n, length);
}

int ResolutionCaption(int mode) {
  return mode == 2 ? 1043 : 270;
}
int DrawingCaption(int mode) {
  return mode == 1 ? 1044 : mode == 2 ? 1052 : 1045;
}
int ContrastCaption(int mode) {
  // Slot 0 takes any mode outside 1 to 4, so the lookup stays within the table: mode 3 gives 1047,
  // mode 7 falls to slot 0 and gives 270.
  static constexpr int kCaptions[5] = {270, 1046, 270, 1047, 1048};
  return kCaptions[mode >= 1 && mode <= 4 ? mode : 0];
}

}  // namespace

// The state keeps degrees while the renderer takes radians, so a tilt of 90 goes out as about
// 1.571. The mark is cleared even after a failed render; the caller therefore reads ErrorState
// straight afterwards.
void RenderDialogState::render() {
  RenderReliefImage(contrast, resolution, drawing, static_cast<float>(tiltDegrees * kDegree),
                    static_cast<float>(turnDegrees * kDegree), light, displayType());
  needed = false;
}

void BuildRenderViewList(const RenderDialogState& st, SelectionList& list) {
  InitSelectionList(list);
  list.x = MouseX;
  list.y = static_cast<std::int16_t>(MouseY + 32);
  list.title = Caption(1037, 40);
  static constexpr const char* kIcons[7] = {"ProjNormZoom", "RenderLicht", "RasterCut", "Zeichnung",
                                            "Kontrast",     "GrafikZoomP", "EXPGRAFI"};
  for (int i = 0; i < 7; ++i) list.iconNames[i] = kIcons[i];
  list.captions[0] = Caption(1028, 29);
  list.captions[1] = Caption(1039, 16);
  list.captions[2] = Caption(298, 20) + " " + Caption(ResolutionCaption(st.resolution), 12);
  list.captions[3] = Caption(1040, 20) + " " + Caption(DrawingCaption(st.drawing), 12);
  list.captions[4] = Caption(1041, 24) + " " + Caption(ContrastCaption(st.contrast), 12);
  // Contrast acts only on a tilted or turned view.
  list.colours[4] = st.perspective() ? 17 : 19;
  list.captions[5] = Caption(738, 12);
  list.captions[6] = Caption(2233, 20);
}

void ReliefRenderView() {
  if (!WorkReliefHasData()) {
    ShowErrorNo(42);
    return;
  }
  auto display = ParGetRecord<ReliefDisplaySettings>(kParReliefDisplaySection);
  // The style goes through the stored settings section and not through a parameter, so the old
  // value is kept here until the section is written back at the end.
  const std::uint8_t style = display.displayStyle;
  display.displayStyle = 1;
  ParPutRecord(kParReliefDisplaySection, display);
  auto s = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  RenderDialogState st{};
  st.tiltDegrees = s.ViewTilt;
  st.turnDegrees = s.ViewTurn;
  // Stored modes outside their range fall back to the defaults of RenderDialogState. A DrawingMode
  // of 0 or 9 becomes 3, which also keeps the cycling below within its range.
  st.resolution = s.ResolutionMode == 2 ? 2 : 1;
  st.drawing = s.DrawingMode >= 1 && s.DrawingMode <= 3 ? s.DrawingMode : 3;
  st.contrast = s.ContrastMode >= 1 && s.ContrastMode <= 4 ? s.ContrastMode : 2;
  st.rotationOption = s.RotationPanelOption;
  st.light = LightFromAngles(s.LightAngleWX, s.LightAngleWY, s.LightDistance);
  // Must come before the first render, because the relief is restored from this backup when the
  // loop ends.
  BackupRelar0File();
  const std::uint8_t objects = ReliefObjectsShown, clipboard = ClipboardShown;
  ReliefObjectsShown = 0;
  ClipboardShown = 0;

  bool failed = false;
  for (;;) {
    SelectionList list;
    BuildRenderViewList(st, list);
    ShowSelectionList(list);
    if (list.chosen <= 0) break;
    switch (list.chosen) {
      case 1: {
        float turn = st.turnDegrees, tilt = st.tiltDegrees;
        std::uint8_t projection = 0, option = st.rotationOption, result = 0;
        ViewRotationDialog(turn, tilt, projection, option, result);
        // The dialog works on copies, so a result of 3 leaves the state, the settings and the
        // current image as they were.
        if (result != 3) {
          st.turnDegrees = turn, st.tiltDegrees = tilt, st.rotationOption = option;
          // The section is read again so that just these three fields change and whatever else was
          // stored meanwhile survives.
          s = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
          s.ViewTilt = tilt;
          s.ViewTurn = turn;
          s.RotationPanelOption = option;
          ParPutRecord(kParReliefProjectionSection, s);
          st.needed = true;
        }
        break;
      }
      case 2: {
        RenderLight light = st.light;
        LightDirectionDialog(light);
        // The panel edits a copy, which is taken over if it comes back with kind 12.
        if (light.kind == 12) st.light = light, st.needed = true;
        break;
      }
      case 3:
        st.resolution = st.resolution == 1 ? 2 : 1, st.needed = true;
        break;
      case 4:
        // Steps through 1, 2, 3 and back to 1: 3 % 3 + 1 is 1. The contrast below cycles through 1
        // to 4 in the same way.
        st.drawing = st.drawing % 3 + 1, st.needed = true;
        break;
      case 5:
        st.contrast = st.contrast % 4 + 1, st.needed = true;
        break;
      case 6:
        // A fresh state is marked as needed, so the first choice renders. Choosing the entry again
        // with nothing changed opens the view menu for the finished image.
        if (st.needed) {
          st.render();
          failed = ErrorState != 0;
        } else {
          RunViewMenu("", st.displayType());
        }
        break;
      case 7:
        // The export needs an image that matches the state, so an outdated one is rendered first,
        // and a failed render skips the export.
        if (st.needed) {
          st.render();
          failed = ErrorState != 0;
        }
        if (!failed) ExportReliefBmp();
        break;
    }
    // A render that failed or was stopped ends the dialog.
    if (failed) break;
  }

  ReliefObjectsShown = objects;
  ClipboardShown = clipboard;
  ReliefRestoreFromBackup();
  s = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  s.ResolutionMode = st.resolution;
  s.DrawingMode = st.drawing;
  s.ContrastMode = st.contrast;
  ParPutRecord(kParReliefProjectionSection, s);
  display = ParGetRecord<ReliefDisplaySettings>(kParReliefDisplaySection);
  display.displayStyle = style;
  ParPutRecord(kParReliefDisplaySection, display);
  // Comes last, when the flags, the relief and the display style are back, so that it works with
  // the restored values.
  ZoomToDisplayExtents("", 7);
}

}  // namespace pelo
