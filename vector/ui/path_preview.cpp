/*
 * Gathers the path files a mode stands for, checks that at least one holds records, takes the
 * viewing angles and unites the files' boxes, then draws a wire projection or, with both angles at
 * zero, a plan coloured by depth. Angles, move mode and Z level are kept in the relief projection
 * settings record. That record is read again just before it is changed, so that what a dialog
 * stored in the meantime is not overwritten. The box has to be complete before Preview3DSetup
 * receives it.
 */
#include "vector/ui/path_preview.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/input_form.h"
#include "dialogs/message_area.h"
#include "dialogs/view_toolbar.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/message_boxes.h"
#include "platform/number_format.h"
#include "platform/progress_bar.h"
#include "platform/settings_image.h"
#include "platform/tool_record.h"
#include "platform/world_view.h"
#include "vector/drawing_view.h"
#include "vector/element_extents.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/path_preview_3d.h"
#include "vector/relief_projection.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"
#include "vector/vector_clipboard.h"
#include "vector/view_state.h"

namespace pelo {

namespace {

struct PreviewFile {
  std::string name;
  int layer = 0;
};

// Takes the mode without bit 0. Sets with no case of their own, 8 among them, give the selection
// buffer, so the one-file sets have a files[0] to rely on.
std::vector<PreviewFile> FilesOfMode(int set) {
  std::vector<PreviewFile> files;
  std::string name;
  switch (set) {
    case 0:
    case 2:
      for (int n = 0; n <= 15; ++n) {
        if (set == 0)
          WLayerFileName(n, name);
        else
          PLayerFileName(n, name);
        files.push_back({name, n});
      }
      break;
    case 4:
      for (int n = 0; n <= PenMaxIndex; ++n) files.push_back({LayerFileName(n), n});
      break;
    case 6:
      CurrentLayerFileName(name);
      files.push_back({name, CurrentLayer});
      break;
    default:
      files.push_back({"VekAR1.TMP", CurrentLayer});
      break;
  }
  return files;
}

// The unary plus turns a member into a plain value, so std::min and std::max bind no reference to
// the member itself, which a packed record would not allow.
void Unite(PathBounds& into, const PathBounds& b) {
  into.min.x = std::min(+into.min.x, +b.min.x);
  into.min.y = std::min(+into.min.y, +b.min.y);
  into.min.z = std::min(+into.min.z, +b.min.z);
  into.max.x = std::max(+into.max.x, +b.max.x);
  into.max.y = std::max(+into.max.y, +b.max.y);
  into.max.z = std::max(+into.max.z, +b.max.z);
}

// The box of one file. A path file opens with the bounds pair of its tool
// block, which the writers leave at zero; such a pair says nothing, and the
// file is read through instead.
bool FileBox(const std::string& name, PathBounds& box) {
  GetElementFileBox(name, false, box);
  if (box.max.x <= box.min.x && box.max.y <= box.min.y) GetElementFileBox(name, true, box);
  // A box without extent in x and y is refused, but a straight line along one axis passes: x 0 to
  // 50 with y fixed at 10 is accepted.
  return box.max.x >= box.min.x && box.max.y >= box.min.y &&
         (box.max.x > box.min.x || box.max.y > box.min.y);
}

float PlungeDepthOf(int layer) {
  const auto table = std::make_unique<ToolTable>();
  ParGet(kParToolTableSection, table.get(), kToolTableBytes);
  return layer >= 0 && layer < kToolCount ? table->tools[layer].PlungeDepth : 0.0f;
}

}  // namespace

void ShowZMax(float z) {
  ClearMessageAreaIdle();
  TextCellOut(1, 2, "ZMax=" + RealToStr(1, 3, z), kColorFace, kColorBlack, false);
}

// A move mode other than 0 skips the form. The stored level is offered when it lies within the
// box, otherwise the top is. With a range of 0 to 5, an entry of -2 becomes 0 and an entry of 7
// becomes kNoZLevel.
float AskPreviewZLevel(const PathBounds& box) {
  auto s = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  if (s.RotationPanelOption != 0) return kNoZLevel;
  const float low = box.min.z, high = box.max.z;
  float level = s.Real121 >= low && s.Real121 <= high ? +s.Real121 : high;
  const std::string title =
      "Level (" + RealToStr(1, 3, low) + " .. " + RealToStr(1, 3, high) + ")mm";
  float unused = 0;
  std::uint8_t result = 0;
  RunFourValueForm(title, "Level Z        [mm]:", level, "", unused, "", unused, "", unused, 1,
                   result);
  if (result == 3) return kNoZLevel;
  if (level < low) level = low;
  if (level > high) level = kNoZLevel;
  s = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  s.Real121 = level;
  ParPutRecord(kParReliefProjectionSection, s);
  return level;
}

bool Show3DPathPreview(int mode) {
  const int set = mode & 0x0E;
  // Records still in the selection buffer would be missing from the layer files read below.
  if (set == 4 || set == 6) FlushAuxVectorBufferToLayer();
  std::vector<PreviewFile> files = FilesOfMode(set);
  const int range = set <= 2 ? 16 : static_cast<int>(files.size());
  bool any = false;
  for (int i = 0; i < range && !any; ++i)
    any = FileExistsEx(files[i].name) && DatRecordCount(files[i].name) >= 1;
  if (!any) {
    ShowErrorNo(42);
    return false;
  }
  auto s = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  float turn = s.Real91, tilt = s.Real87;
  std::uint8_t moveMode = s.RotationPanelOption;
  // The angle dialog is left out only when bit 0 is set and ViewFitState is already 2, so the
  // stored angles apply. Result 3 leaves before the settings are written here.
  if (!((mode & 1) && ViewFitState == 2)) {
    std::uint8_t projection = 0, result = 0;
    ViewRotationDialog(turn, tilt, projection, moveMode, result);
    if (result == 3) return false;
  }
  s = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  s.Real91 = turn;
  s.Real87 = tilt;
  s.RotationPanelOption = moveMode;
  ParPutRecord(kParReliefProjectionSection, s);
  bool drawPaths = true;
  if (mode & 1) {
    PathBounds2D window{};
    std::uint8_t ok = 0;
    // Without a rectangle the view is still set up and finished below; just the paths are left
    // out.
    PickRectangleInView(window, ok);
    if (ok)
      SetWorldWindow(window);
    else
      drawPaths = false;
  }
  ViewFitState = 2;

  PathBounds box;
  XYZBoundsInit(box);
  if (set <= 4) {
    // The box covers every layer in use, also beyond the drawn range.
    std::vector<PreviewFile> all = files;
    for (int n = static_cast<int>(all.size()); set <= 2 && n <= PenMaxIndex; ++n) {
      std::string name;
      if (set == 0)
        WLayerFileName(n, name);
      else
        PLayerFileName(n, name);
      all.push_back({name, n});
    }
    for (const PreviewFile& f : all) {
      if (!FileExistsEx(f.name) || DatRecordCount(f.name) <= 1) continue;
      PathBounds b;
      if (FileBox(f.name, b)) Unite(box, b);
    }
  } else {
    if (!FileBox(files[0].name, box)) XYZBoundsInit(box);
    // The top is raised to the tool's plunge depth when the records stay below it: a highest z of
    // 0 and a plunge of 3 give 3.
    if (set == 6) box.max.z = std::max(+box.max.z, PlungeDepthOf(CurrentLayer));
  }
  // A minimum above the maximum means that no file contributed an extent; zeros then go into the
  // setup instead of an inverted box.
  if (box.min.x > box.max.x) std::memset(&box, 0, sizeof box);

  auto context = std::make_unique<Preview3DContext>();
  Preview3DContext& c = *context;
  Preview3DSetup(box, c, false, !(mode & 1), 'J', tilt, turn);
  if (!drawPaths) {
    Preview3DFinish(c);
    return false;
  }
  if (turn != 0 || tilt != 0) {
    c.zLevel = AskPreviewZLevel(box);
    Preview3DDrawLevelGrid(c, box);
    for (int i = 0; i < range; ++i) {
      if (!FileExistsEx(files[i].name)) continue;
      // A false return drops the remaining files as well, while Preview3DFinish still runs.
      if (!Preview3DDrawFile(c, files[i].name, files[i].layer, moveMode)) break;
    }
    Preview3DFinish(c);
  } else {
    std::vector<std::string> names;
    for (int i = 0; i < range; ++i)
      if (FileExistsEx(files[i].name)) names.push_back(files[i].name);
    DrawDepthColouredPlan(names.data(), static_cast<int>(names.size()), box);
  }
  return false;
}

}  // namespace pelo
