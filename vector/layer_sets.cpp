/*
 * Answers questions about whole families of numbered layer files and resets the work files in
 * groups. Drawing layers are counted from the LayerRecordCount array in memory, the two tool-path
 * families from their files, so whatever empties a drawing layer file must also clear its count.
 * The extents are measured from the records of the visible layers. The reset runs its groups in a
 * fixed order and ends with a redraw and a save of the settings that all groups share.
 */
#include "vector/layer_sets.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/general_options.h"
#include "platform/layer_files.h"
#include "platform/path_record.h"
#include "platform/path_sections.h"
#include "platform/progress_bar.h"
#include "platform/quiet_files.h"
#include "platform/relief_display_record.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/view_settings.h"
#include "platform/view_tracking.h"
#include "platform/window_title.h"
#include "platform/world_view.h"
#include "vector/document_state.h"
#include "vector/drawing_view.h"
#include "vector/element_scan.h"
#include "vector/export_menu_settings.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"
#include "vector/transform_panel.h"
#include "vector/undo_store.h"
#include "vector/vector_clipboard.h"

namespace pelo {

namespace {

// Every number other than 0 and 1 gives the third family's name, so callers sort out invalid
// families beforehand.
std::string FamilyFileName(int family, int n) {
  std::string name;
  if (family == 0)
    LayerFileName(n, name);
  else if (family == 1)
    WLayerFileName(n, name);
  else
    PLayerFileName(n, name);
  return name;
}

}  // namespace

// A missing file and an empty one count alike.
bool AnyLayerFileHasData(int family) {
  if (family < 0 || family > 2) return false;
  for (int n = 0; n <= PenMaxIndex; ++n) {
    const std::string name = FamilyFileName(family, n);
    if (FileExistsEx(name) && DatRecordCount(name) > 0) return true;
  }
  return false;
}

std::int32_t LayerRecordTotal(int family) {
  std::int32_t total = 0;
  if (family == 0) {
    // The second limit keeps the index within entries 0 to 50, however high PenMaxIndex is.
    for (int n = 0; n <= PenMaxIndex && n < 51; ++n) total += LayerRecordCount[n];
  } else if (family == 1 || family == 2) {
    for (int n = 0; n <= 15; ++n) total += DatRecordCount(FamilyFileName(family, n));
  }
  return total;
}

void CreateMissingLayerFiles() {
  for (int n = 0; n <= PenMaxIndex; ++n) {
    const std::string name = LayerFileName(n);
    if (!FileExistsEx(name)) CreateEmptyFile(name);
  }
}

// Only layers marked visible are read, and only records of the five types tested below widen the
// box. No path returns between the two DatBuffers calls, which must stay paired.
void GetLayersExtents(std::uint8_t flags, PathBounds2D& box) {
  XYBoundsInit(box);
  const int family = flags & 3;
  DatBuffers(kDatPathOpen, true);
  if (family != 3) {
    for (int n = 0; n <= PenMaxIndex; ++n) {
      if (!LayerVisible[n]) continue;
      const std::string name = FamilyFileName(family, n);
      if (!FileExistsEx(name)) continue;
      ScanElementFile(name, 0, [&](const PathRecord* r, std::int32_t count, std::int32_t) {
        for (std::int32_t i = 0; i < count; ++i) {
          const std::uint8_t t = r[i].type;
          if (t == 10 || t == 11 || t == 12 || t == 17 || t == 18) {
            if (r[i].x < box.min.x) box.min.x = r[i].x;
            if (r[i].y < box.min.y) box.min.y = r[i].y;
            if (r[i].x > box.max.x) box.max.x = r[i].x;
            if (r[i].y > box.max.y) box.max.y = r[i].y;
          }
        }
        return true;
      });
    }
  }
  DatBuffers(kDatPathOpen, false);
  // One side still at plus or minus 100000 is enough to treat the box as unmeasured. With bit 7
  // set the caller gets it as it is and has to recognise those values itself.
  if (!(flags & 0x80) && (box.min.x == 100000.0f || box.min.y == 100000.0f ||
                          box.max.x == -100000.0f || box.max.y == -100000.0f))
    box = WorkArea;
}

void EmptyWLayerFiles() {
  std::string name;
  for (int n = 0; n <= 15; ++n) {
    WLayerFileName(n, name);
    CreateEmptyFile(name);
  }
}

// The tool bit is removed before the test for zero: with the option off, flags 0x2000 becomes 0
// and the function returns without redrawing or saving. Bits above the low 16 are ignored, so
// 0x10002 acts like 0x2.
void DeleteWorkTempFiles(std::uint32_t flags) {
  if (!(ParGetRecord<ParGeneralOptions>(kParGeneralSection).WorkResetOptions & 1))
    flags &= ~static_cast<std::uint32_t>(kResetTools);
  flags &= 0xFFFF;
  if (flags == 0) return;
  std::string name;
  if (flags & kResetIntersections) ParResetIntersectionPoints();
  if (flags & kResetDrawing) {
    for (int n = 0; n <= PenMaxIndex; ++n) {
      CreateEmptyFile(LayerFileName(n));
      // Cleared together with the file, since LayerRecordTotal trusts this count for the drawing
      // layers.
      if (n < 51) LayerRecordCount[n] = 0;
    }
    DeleteRoTmrFiles();
    // The section is read, changed and put back whole so that its other fields survive.
    ParExportMenu exportMenu = ParGetRecord<ParExportMenu>(kParExportMenuSection);
    exportMenu.Text25.len = 0;
    ParPutRecord(kParExportMenuSection, exportMenu);
    ResetTransformPanelState();
    CamEditDbReset();
    CreateEmptyFile("RCStege.TMP");
  }
  if (flags & kResetProperties) CreateEmptyFile("EIGENSCH.TMP");
  if (flags & kResetSelection) ClearAuxVectorBuffer();
  if (flags & kResetTexts) {
    ClearHeaderNotes();
    ClearTextObjects();
  }
  if (flags & kResetUndo) {
    // The old store is released before a new one is set up.
    UndoFree();
    UndoInit();
  }
  if (flags & kResetGuideLines) ParResetGuideLines();
  if (flags & kResetFrame) {
    CreateEmptyFile("RAHMEN.TMP");
    // The type is zeroed in the live WorkArea and in the stored view record, so the settings saved
    // at the end agree with memory.
    WorkArea.min.type = 0;
    ParViewSettings view = ParGetRecord<ParViewSettings>(kParViewSection);
    view.WorkArea.min.type = 0;
    ParPutRecord(kParViewSection, view);
  }
  if (flags & kResetToolPathLayers) EmptyWLayerFiles();
  if (flags & kResetReliefPathLayers) {
    for (int n = 0; n <= 15; ++n) {
      PLayerFileName(n, name);
      DeleteFileIfExists(name);
    }
  }
  if (flags & kResetLdp) DeleteFileIfExists("LG_LDP.TMP");
  if (flags & kResetRelief) {
    CreateEmptyFile("RELAR0.TMR");
    DeleteFileIfExists("RELAR1.TMR");
    DeleteFileIfExists("RELAR0.BAK");
    DeleteFileIfExists("RELAR1.BAK");
    DeleteFileIfExists("Hintergr.TMH");
    CreateEmptyFile("VekArZw.TMP");
    // The drawing group has already done this when both bits are set, as in 0x802.
    if (!(flags & kResetDrawing)) DeleteRoTmrFiles();
    ReliefDisplaySettings display = ParGetRecord<ReliefDisplaySettings>(kParReliefDisplaySection);
    display.value0 = 10.0f;
    ParPutRecord(kParReliefDisplaySection, display);
  }
  if (flags & kResetScan) {
    CreateEmptyFile("Scan0.TMP");
    ParResetScanSettings();
  }
  // The hook may be unset, in which case the group does nothing here.
  if ((flags & kResetTools) && ResetFirstFiftyToolsHook) ResetFirstFiftyToolsHook();
  CurrentLayerFileName(name);
  RedrawView(name, WorkArea, 2);
  ParPutRecord(kParDrawingFileSection, ParPathSection{});
  UpdateWindowTitle(7036);
  CheckStoredTextParams();
  // Comes after every ParPutRecord above so that one save covers the changes of all groups.
  ParSave();
  CheckIOResult();
}

}  // namespace pelo
