/*
 * Offers the commands that load a drawing, place and size it over the working relief and project
 * it into a tool-path layer. The commands pass their work on through files: each edit rewrites the
 * drawing file, the projection turns that file into the layer file, and the previews and the
 * export use the layers. An edit that changes the drawing also empties the layers, because paths
 * projected from the earlier drawing no longer fit it. Every command checks its own preconditions,
 * so it can be run without the menu.
 */
#include "reliefmill/ui/vector_projection_commands.h"

#include <cmath>
#include <string>
#include <vector>

#include "dialogs/file_dialog.h"
#include "dialogs/input_form.h"
#include "dialogs/message_area.h"
#include "dialogs/selection_list.h"
#include "platform/disk_helpers.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/file_slots.h"
#include "platform/input.h"
#include "platform/layer_files.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_drawing.h"
#include "platform/path_file_ops.h"
#include "platform/path_sections.h"
#include "platform/quiet_files.h"
#include "platform/session_state.h"
#include "platform/settings_image.h"
#include "platform/settings_state.h"
#include "platform/tool_header.h"
#include "platform/view_state.h"
#include "platform/view_tracking.h"
#include "platform/window_state.h"
#include "platform/world_view.h"
#include "relief/relief_header.h"
#include "reliefmill/ui/vector_projection_ui_state.h"
#include "reliefmill/vector_projection.h"
#include "reliefmill/vector_projection_state.h"
#include "toolpath/path_record_stream.h"
#include "toolpath/tool_header_records.h"
#include "toolpath/ui/tool_library_dialog.h"
#include "vector/depth_warning_flag.h"
#include "vector/drawing_view.h"
#include "vector/element_extents.h"
#include "vector/layer_merge.h"
#include "vector/relief_projection.h"
#include "vector/ui/path_preview.h"
#include "vector/vector_loader.h"

namespace pelo {

namespace {

constexpr const char* kWorkRelief = "RELAR0.TMR";
constexpr const char* kMergedPaths = "VekAR1.TMP";
constexpr std::int16_t kDrawingColour = 12;
constexpr std::int16_t kDefaultToolColour = 274;
constexpr int kReliefDisplay = 7;
constexpr int kWorkAreaDisplay = 127;
constexpr int kReliefSideMenu = 45;
// The entry colours of the menu: usable and greyed.
constexpr std::uint8_t kPlaceOn = 17, kPlaceOff = 19, kRunOn = 33, kRunOff = 35;

bool ReliefReady() {
  if (ReliefFileHasData(kWorkRelief)) return true;
  ShowMessageBox(GetMessageText(3178, -39));
  return false;
}

// The relief is checked first, so one message appears even when both the relief and the drawing
// are missing.
bool DrawingReady() {
  if (!ReliefReady()) return false;
  if (VectorFileNotEmpty()) return true;
  ShowMessageBox(GetMessageText(3761, -39));
  return false;
}

bool LayersReady() {
  if (!ReliefReady()) return false;
  if (LayerFilesHaveData(2)) return true;
  ShowMessageBox(GetMessageText(3762, -39));
  return false;
}

void RedrawWithDrawing() {
  // The relief view comes first so that the drawing lies on top of it.
  RedrawView("", WorkArea, kReliefDisplay);
  if (VectorFileNotEmpty()) DrawPathFile(kProjectionDrawingFile, kRopCopyPen, kDrawingColour, 0);
}

// Reads the drawing, lets change alter it and writes it back whole; false
// when it could not be read or written.
template <typename Change>
bool RewriteDrawing(Change change) {
  std::vector<PathRecord> records;
  if (!ReadAllPathRecords(kProjectionDrawingFile, records)) return false;
  change(records);
  // The list points into the vector and owns nothing, so the vector must stay alive and unresized
  // until SavePathList has returned.
  PathList list;
  list.records = records.data();
  list.count = list.capacity = static_cast<std::int32_t>(records.size());
  std::int32_t written = 0;
  SavePathList(kProjectionDrawingFile, list, written);
  return written == list.count;
}

void ShiftDrawingFile(float dx, float dy) {
  PathRecord2D centre{0, 0, 0}, shift{0, dx, dy};
  PathFileTransform(kProjectionDrawingFile, centre, shift, kTransformShift);
}

// The drawing drawn with its coordinate origin at (x, y), in XOR so that a
// second call takes it off again.
void XorDrawingAt(const std::vector<PathRecord>& records, float x, float y) {
  SetDrawMode(kRopXorPen, kDrawingColour);
  // Just moves and straight lines are drawn; records of other types are passed over. Both calls of
  // a pair must get the same records and position, or remains of the lines stay on the screen.
  for (const PathRecord& r : records) {
    if (r.type == kPathMove || r.type == kPathRapid3D)
      WorldMoveTo(r.x + x, r.y + y);
    else if (r.type == kPathDraw || r.type == kPathDraw3D)
      WorldLineTo(r.x + x, r.y + y);
  }
  // Without this, later drawing would still be combined with the screen in XOR.
  SetCopyPen();
}

// Writes the tool header as the start of the layer file. It has to run before the projection,
// which opens the same file at its end and appends its records.
void WriteToolLayer(const ToolRecord& tool) {
  PathHeaderBlock block{};
  ToolToHeaderRecords(0, tool, block, kProjectionOperationCode);
  PathList list;
  list.records = block.records;
  list.count = list.capacity = kPathHeaderRecords;
  std::int32_t written = 0;
  SavePathList(kProjectionLayerFile, list, written);
}

}  // namespace

void BuildProjectionMenu(SelectionList& list) {
  const bool drawing = VectorFileNotEmpty();
  const bool layers = LayerFilesHaveData(2);
  const std::uint8_t place = drawing ? kPlaceOn : kPlaceOff;
  const std::uint8_t run = drawing ? kRunOn : kRunOff;
  const std::uint8_t show = layers ? kRunOn : kRunOff;
  // Taken before InitSelectionList sets up the list anew and put back at the end, so the menu
  // reopens on the entry last used; a value of 0 or less becomes 1.
  const std::int16_t chosen = list.chosen;
  InitSelectionList(list);
  list.x = ViewRect.right;
  list.y = static_cast<std::int16_t>(ViewRect.top + 32);
  list.title = GetMessageText(2046, 29);
  // The position of an entry is the number that ProjectionMenu switches on: the seventh runs the
  // projection and the tenth exports. An entry added in between shifts the cases after it.
  SetSelectionEntries(list, {
                                {GetMessageText(3760, 29), "Oeffnen", kPlaceOn},
                                {GetMessageText(670, 19), "_ZENTRIEREN", place},
                                {GetMessageText(664, 12), "BezugsPosXY", place},
                                {GetMessageText(727, 19), "SCHIEBEXY", place},
                                {GetMessageText(105, 19), "MASS", place},
                                {GetMessageText(106, 19), "VerzerrProz", place},
                                {GetMessageText(477, 19), "PProjektion", run},
                                {GetMessageText(1671, 20), "ProjNormZoom", show},
                                {GetMessageText(1672, 20), "ProjNZoom", show},
                                {GetMessageText(2582, 29), "ExportFr", show},
                            });
  list.chosen = chosen > 0 ? chosen : 1;
}

void ProjectionMenu() {
  // One tool record serves the whole menu session, so what the user sets in the tool dialog is
  // offered again at the next projection.
  ToolRecord tool{};
  InitToolRecord(tool, kDefaultToolColour);
  if (!ReliefReady()) return;
  // The question comes up only when there is a drawing; a yes empties its file. The layers are
  // emptied below whatever the answer.
  if (VectorFileNotEmpty() &&
      AskYesNo(GetMessageText(3758, -39) + "\n" + GetMessageText(3759, -39)))
    CreateEmptyFile(kProjectionDrawingFile);
  EmptyLayerFiles();
  RedrawWithDrawing();
  ErrorState = 0;
  SelectionList list;
  list.chosen = 1;
  for (;;) {
    // Rebuilt in each round, because the last command may have filled or emptied the files that
    // decide which entries are greyed.
    BuildProjectionMenu(list);
    ShowSelectionList(list);
    switch (list.chosen) {
      case 1:
        CommandNumber = 8769;
        ProjectionLoadVectors();
        break;
      case 2:
        CommandNumber = 8768;
        ProjectionCentre();
        break;
      case 3:
        CommandNumber = 8767;
        ProjectionReferencePosition();
        break;
      case 4:
        CommandNumber = 8766;
        ProjectionShiftXY();
        break;
      case 5:
        CommandNumber = 8765;
        ProjectionScale();
        break;
      case 6:
        CommandNumber = 8763;
        ProjectionDistortXY();
        break;
      case 7:
        CommandNumber = 8762;
        ProjectionRunWithTool(tool);
        break;
      case 8:
        CommandNumber = 8757;
        ProjectionPreviewNormal();
        break;
      case 9:
        CommandNumber = 8758;
        ProjectionPreviewZoom();
        break;
      case 10:
        CommandNumber = 8759;
        ProjectionExport();
        // The export leaves the menu, since it may switch to another side menu itself. This also
        // happens when it stopped because the layers were empty.
        return;
      default:
        return;
    }
  }
}

void ProjectionLoadVectors() {
  if (!ReliefReady()) return;
  ParPathSection folder = ParGetRecord<ParPathSection>(kParDrawingFolderSection);
  std::string name;
  ProjectionSelectFileName(folder.Path.str(), "", 1, 0, name);
  // An empty name means that no file was chosen; the drawing and the layers then stay and the view
  // is just redrawn.
  if (!name.empty()) {
    std::string chosenFolder;
    SplitPath(name, 'D', chosenFolder);
    folder.Path.set(chosenFolder);
    // The folder is remembered even when the chosen file turns out to hold no records and the
    // current drawing is kept.
    ParPutRecord(kParDrawingFolderSection, folder);
    if (DatRecordCount(name) > 0) {
      CopyPathFileConvert(name, kProjectionDrawingFile, true);
      EmptyLayerFiles();
    }
  }
  RedrawWithDrawing();
}

void ProjectionCentre() {
  if (!DrawingReady()) return;
  SetDepthWarningFlag(0);
  PathBounds drawing{};
  GetElementFileBox(kProjectionDrawingFile, true, drawing);
  ReliefBox relief{};
  GetWorkReliefExtents(relief, false);
  float dx = 0, dy = 0;
  // False means that the drawing is already centred. Returning here keeps the projected layers,
  // which still fit.
  if (!ProjectionCentreShift(drawing, relief, dx, dy)) return;
  ShiftDrawingFile(dx, dy);
  EmptyLayerFiles();
  RedrawWithDrawing();
}

void ProjectionReferencePosition() {
  if (!DrawingReady()) return;
  std::vector<PathRecord> records;
  if (!ReadAllPathRecords(kProjectionDrawingFile, records)) return;
  MessageAreaPrompt(GetMessageText(32, -39));
  // The button that picked the menu entry may still be down; without this wait it would count as
  // the click that places the drawing.
  WaitMouseUp();
  ClearKeyBuffer();
  PathRecord2D at = CursorPoint;
  XorDrawingAt(records, at.x, at.y);
  std::string text;
  for (;;) {
    MessageInputStep(text);
    // The outline is taken off at the old position before it is drawn at the new one. If the
    // position were updated first, the second XOR would miss the old lines and leave them
    // standing.
    if (CursorPoint.x != at.x || CursorPoint.y != at.y) {
      XorDrawingAt(records, at.x, at.y);
      at = CursorPoint;
      XorDrawingAt(records, at.x, at.y);
    }
    if (GetMouseButtons() > 0) break;
  }
  const std::uint8_t buttons = GetMouseButtons();
  // Takes the last outline off while its position is still known.
  XorDrawingAt(records, at.x, at.y);
  WaitMouseUp();
  // Button bit 4 abandons the placing: the file and the layers are left alone.
  if (!(buttons & 4)) {
    PathRecord2D parsed[3];
    std::uint8_t count = 0;
    ParseCoordinateInput(text, parsed, 2, count);
    PathRecord2D target = CursorPoint;
    // Typed coordinates win over the cursor when the parser reports a count of 2; any other count
    // leaves the cursor position as the target.
    if (count == 2) target = parsed[0];
    // The target is where the drawing's coordinate origin goes, as in the XOR outline, and not its
    // corner or centre. With a target of (100, 50), a line point at (5, 2) ends at (105, 52).
    ShiftDrawingRecords(records, target.x, target.y);
    PathList list;
    list.records = records.data();
    list.count = list.capacity = static_cast<std::int32_t>(records.size());
    std::int32_t written = 0;
    SavePathList(kProjectionDrawingFile, list, written);
    EmptyLayerFiles();
  }
  ClearMessageArea();
  RedrawWithDrawing();
}

void ProjectionShiftXY() {
  if (!DrawingReady()) return;
  float x = 0, y = 0, unused3 = 0, unused4 = 0;
  std::uint8_t result = 0;
  RunFourValueForm(GetMessageText(727, 19), "X:", x, "Y:", y, "", unused3, "", unused4, 2, result);
  if (result == kFormCancelled) return;
  // Gives up only when both values are tiny. An x of 0.0005 with a y of 0.5 is still a shift, and
  // both parts are applied.
  if (std::fabs(x) < 0.001f && std::fabs(y) < 0.001f) return;
  ShiftDrawingFile(x, y);
  EmptyLayerFiles();
  RedrawWithDrawing();
}

void ProjectionScale() {
  if (!DrawingReady()) return;
  float percent = 100, unused2 = 0, unused3 = 0, unused4 = 0;
  std::uint8_t result = 0;
  RunFourValueForm(GetMessageText(104, 12), GetMessageText(105, 22), percent, "", unused2, "",
                   unused3, "", unused4, 1, result);
  if (result == kFormCancelled) return;
  // The value is a percentage of the present size, so 50 halves the drawing and entering 50 again
  // leaves a quarter. An unchanged 100 still rewrites the file and empties the layers.
  RewriteDrawing([percent](std::vector<PathRecord>& r) { ScaleDrawingRecords(r, percent); });
  EmptyLayerFiles();
  RedrawWithDrawing();
}

void ProjectionDistortXY() {
  if (!DrawingReady()) return;
  float fx = 1, fy = 1, unused3 = 0, unused4 = 0;
  std::uint8_t result = 0;
  RunFourValueForm(GetMessageText(106, 19), GetMessageText(109, 12), fx, GetMessageText(110, 12),
                   fy, "", unused3, "", unused4, 2, result);
  if (result == kFormCancelled) return;
  // Clamped before the comparison, so an entry of 0 counts as 0.001. Two factors of exactly 1
  // change nothing and keep the layers.
  fx = ClampStretchFactor(fx);
  fy = ClampStretchFactor(fy);
  if (fx == 1 && fy == 1) return;
  RewriteDrawing([fx, fy](std::vector<PathRecord>& r) { StretchDrawingRecords(r, fx, fy); });
  EmptyLayerFiles();
  RedrawWithDrawing();
}

void ProjectionRun() {
  // Each run starts from the default record, so nothing is carried over from an earlier projection
  // as it is in the menu.
  ToolRecord tool{};
  InitToolRecord(tool, kDefaultToolColour);
  ProjectionRunWithTool(tool);
}

void ProjectionRunWithTool(ToolRecord& tool) {
  if (!DrawingReady()) return;
  // A copy of the 3D view section: the projection takes the relief's steps
  // from it; the stored section keeps its own values.
  ParReliefProjection settings = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  ReliefHeader header{};
  ReliefDepthSampler::RowReader rows;
  // A relief of float rows has no 16-bit heights to project onto.
  if (!OpenReliefDepthFile(kWorkRelief, header, rows)) {
    ShowMessageBox(GetMessageText(3178, -39));
    return;
  }
  // The relief was opened just for its header and the format check. The reader holds the last
  // reference to the file, so clearing it lets go of the file before ProjectVectorsOntoRelief
  // opens the same one.
  rows = nullptr;
  // The projector uses these two fields as its cell sizes when it divides segments into steps.
  settings.Real17 = header.xStep;
  settings.Real21 = header.yStep;
  SetDepthWarningFlag(0);
  // Done before the tool dialog, so cancelling there or failing the depth check leaves the layers
  // empty.
  EmptyLayerFiles();
  // A drawing that brings its own tool header supplies the tool that the dialog starts with,
  // replacing the values in the caller's record.
  if (IsPathFileWithHeader(kProjectionDrawingFile)) {
    CreateEmptyFile(kProjectionLayerFile);
    ReadToolHeaderFile(kProjectionDrawingFile, tool);
  }
  if (!EditToolRecordDialog(tool)) return;
  // Written as a negated condition so that a NaN in either field is refused too. A fly height of 0
  // is allowed, a plunge depth of 0 is not.
  if (!(tool.PlungeDepth > 0 && tool.FlyHeight >= 0)) {
    ShowMessageBox(GetMessageText(508, -39));
    return;
  }
  WriteToolLayer(tool);
  bool abort = false;
  // The plunge depth becomes the height of plain 2D lines and is added to the sampled relief
  // depth. A tool record of type 156 in the drawing overrides it from there on.
  const float zMax = ProjectVectorsOntoRelief(settings, kProjectionDrawingFile,
                                              kProjectionLayerFile, abort, tool.PlungeDepth);
  ShowZMax(zMax);
  DeletePLayerFiles(1);
  RedrawWithDrawing();
}

void ProjectionPreviewNormal() {
  if (LayersReady()) Show3DPathPreview(2);
}

void ProjectionPreviewZoom() {
  if (LayersReady()) Show3DPathPreview(3);
}

void ProjectionExport() {
  if (!LayersReady()) return;
  RedrawView("", WorkArea, kWorkAreaDisplay);
  MergeLayerFiles(kMergedPaths, kMergeFamilyReliefPaths);
  // Either hook may be unset, and its step is then left out; the merged file is written in any
  // case.
  if (ProjectionExportHooks.exportMenu) ProjectionExportHooks.exportMenu(kMergedPaths);
  if (ProjectionExportHooks.menuSwitchTo) ProjectionExportHooks.menuSwitchTo(kReliefSideMenu);
}

}  // namespace pelo
