#include "formats/ui/export_help_dialog.h"

#include <cstdint>
#include <filesystem>

#include "dialogs/form_lines.h"
#include "dialogs/help_texts.h"
#include "dialogs/key_menus.h"
#include "dialogs/text_editor.h"
#include "formats/layer_contents_list.h"
#include "formats/path_smoothing_settings.h"
#include "formats/ui/export_from_position.h"
#include "formats/ui/export_help_state.h"
#include "formats/ui/export_help_volume.h"
#include "formats/ui/path_listing.h"
#include "formats/ui/path_print.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/file_state.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_drawing.h"
#include "platform/session_state.h"
#include "platform/settings_image.h"
#include "platform/settings_state.h"
#include "platform/view_cursor.h"
#include "platform/view_state.h"
#include "platform/window_state.h"
#include "relief/ui/relief_bmp_export.h"
#include "reliefmill/ui/volume_view.h"
#include "toolpath/corner_rounding.h"
#include "toolpath/path_reduction.h"
#include "toolpath/ui/tool_block_order.h"
#include "toolpath/ui/tool_library_dialog.h"
#include "vector/drawing_view.h"
#include "vector/ui/path_preview.h"

namespace pelo {
namespace {

constexpr const char* kPathFile = "VekAR1.TMP";
constexpr const char* kRoundedFile = "VekAR2.TMP";

// Text colour code 1 on background colour code 2.
constexpr std::uint8_t kHelpEntryColours = 33;

void DrawIntoWorkArea(const std::string& fileName) {
  RedrawView("", WorkArea, 127);
  DrawPathFile(fileName, kRopCopyPen, CurrentLayerColor(), kDrawIgnorePens);
}

// One run of the dialog.
struct HelpRun {
  std::string fileName;
  bool drawn = false;     // the file stands alone in a fresh work-area view
  bool smoothed = false;  // the corners were rounded in this run
  std::uint16_t command = 0;

  void drawOnce() {
    if (drawn) return;
    ExportHelpUi.drawIntoWorkArea(fileName);
    drawn = true;
  }
  // Runs a tool under its own command number, for its help and its log.
  template <typename F>
  void asCommand(std::uint16_t number, F tool) {
    CommandNumber = number;
    tool();
    CommandNumber = command;
    drawn = false;
  }
};

ParPathSmoothing Smoothing() {
  return ParGetRecord<ParPathSmoothing>(kParPathSmoothingSection);
}

// A form of one millimetre value; false when cancelled.
bool AskOneValue(const std::string& title, const std::string& label, float& value) {
  InputFormItems items{};
  SetFormLine(items[0], label, RealRow(0.001f, 10.0f), value);
  ExportHelpUi.runForm(title, items, 1);
  if (FormResult(items) == kFormCancelled) return false;
  value = items[0].value;
  return true;
}

// The rounded copy replaces the paths only when it was written whole: the
// rounding reports its failures through the error state, and a file of
// broken records is not complete.
bool RoundedCopyComplete() {
  std::error_code ec;
  const auto size = std::filesystem::file_size(kRoundedFile, ec);
  return ErrorState == 0 && !ec && size % sizeof(PathRecord) == 0;
}

void PathRoundCornersOnce(HelpRun& run) {
  if (run.smoothed) {
    ShowMessageBox(GetMessageText(3102, -39));
    return;
  }
  float radius = 0;
  if (!PathRoundCornersDialog(radius)) return;
  const std::int32_t before = ErrorState;
  ErrorState = 0;
  CreateEmptyFile(kRoundedFile);
  RoundPathCorners(kPathFile, kRoundedFile, 0, radius);
  if (!RoundedCopyComplete()) {
    DeleteFileIfExists(kRoundedFile);
    if (ErrorState == 0) ErrorState = before;
    return;
  }
  RenameFileEx(kRoundedFile, kPathFile);
  run.smoothed = ErrorState == 0;
  if (run.smoothed) ErrorState = before;
}

std::string Caption(int message, int read) {
  return GetMessageText(message, read).substr(0, 49);
}

}  // namespace

ExportHelpTools ExportHelpProgramTools() {
  ExportHelpTools t;
  t.editPathFileTools = EditPathFileTools;
  t.layerContentsList = WriteLayerContentsList;
  t.sortToolBlocks = SortPathFileToolBlocks;
  t.exportFromPosition = ExportFromPosition;
  t.exportToolObjects = ExportToolObjects;
  t.printPaths = PrintPaths;
  t.showPathListing = ShowPathListing;
  t.show3DPathPreview = Show3DPathPreview;
  t.volumeView = VolumeViewCommand;
  t.exportAreaBmp = ExportAreaBmpMenu;
  t.showHelp = ShowHelpForCurrentCommand;
  t.drawIntoWorkArea = DrawIntoWorkArea;
  t.runForm = RunInputFormSimple;
  return t;
}

void BuildExportHelpList(SelectionList& list, SelectionSideTexts& info) {
  info = SelectionSideTexts{};
  for (int i = 0; i < 3; ++i) info[std::size_t(i)] = GetMessageText(2192 + i, -20).substr(0, 39);
  InitSelectionList(list);
  list.x = ScreenMaxX;
  list.y = CrossY;
  list.pictureName = "Exporthilfe";
  list.pictureWidth = 50;
  list.pictureHeight = 40;
  list.sideTexts = &info;
  list.title = Caption(1709, -20);
  struct Entry {
    int message, read;
    const char* icon;
  };
  static constexpr Entry kEntries[kExportHelpEntries] = {
      {1710, -20, "Werkzeug"},     {3341, -20, "Parameter"},   {2622, -29, "Werkzeug"},
      {854, 17, "AbPosition"},     {2438, -20, "WERKZEUGOBJ"}, {3103, -20, "BAHNGLAE"},
      {2617, -29, "BAHNGLAE"},     {756, -29, "Printer16"},    {1713, -20, "ObjektInspektor"},
      {1671, -20, "ProjNormZoom"}, {1672, -20, "ProjNZoom"},   {1055, -16, "ProjVolumen"},
      {3342, -20, "EXPGRAFI"},     {1251, -29, "HilfeText"},
  };
  for (int i = 0; i < kExportHelpEntries; ++i) {
    list.captions[std::size_t(i)] = Caption(kEntries[i].message, kEntries[i].read);
    list.iconNames[std::size_t(i)] = kEntries[i].icon;
  }
  list.colours[kExportHelpEntries - 1] = kHelpEntryColours;
  list.chosen = 1;
}

void ExportHelpDialog(const std::string& fileName) {
  HelpRun run;
  run.fileName = fileName;
  run.drawOnce();
  HideCursor();
  CursorType = 4;
  run.command = CommandNumber;

  SelectionList list;
  SelectionSideTexts info;
  const ExportHelpTools& t = ExportHelpUi;
  for (;;) {
    BuildExportHelpList(list, info);
    ShowSelectionList(list);
    switch (list.chosen) {
      case 1:
        t.editPathFileTools(fileName);
        break;
      case 2:
        t.layerContentsList(fileName);
        break;
      case 3:
        t.sortToolBlocks(fileName);
        break;
      case 4:
        run.drawOnce();
        t.exportFromPosition(kPathFile);
        break;
      case 5:
        run.drawOnce();
        t.exportToolObjects(kPathFile);
        break;
      case 6:
        run.drawOnce();
        PathFilterShortVectorsDialog();
        run.drawn = false;
        break;
      case 7:
        run.drawOnce();
        PathRoundCornersOnce(run);
        run.drawn = false;
        break;
      case 8:
        run.drawOnce();
        run.asCommand(3232, [&] { t.printPaths(); });
        break;
      case 9:
        run.drawOnce();
        run.asCommand(5, [&] {
          t.showPathListing(kPathFile);
          if (t.fillSideMenuBackground) t.fillSideMenuBackground();
        });
        break;
      case 10:
        run.asCommand(1201, [&] { t.show3DPathPreview(8); });
        break;
      case 11:
        run.asCommand(1202, [&] { t.show3DPathPreview(9); });
        break;
      case 12:
        run.drawOnce();
        run.asCommand(1203, [] { ExportHelpVolumeView(); });
        break;
      case 13:
        run.drawOnce();
        t.exportAreaBmp();
        run.drawn = false;
        break;
      case 14:
        CommandNumber = run.command;
        t.showHelp();
        break;
      default:
        break;
    }
    if (list.chosen == 0) break;
  }
}

void PathFilterShortVectorsDialog() {
  ParPathSmoothing s = Smoothing();
  float value = s.MinVectorLength;
  if (!AskOneValue(GetMessageText(3103, -20), GetMessageText(3104, -39), value)) return;
  FilterShortVectors(kPathFile, value);
  s = Smoothing();
  s.MinVectorLength = value;
  ParPutRecord(kParPathSmoothingSection, s);
}

bool PathRoundCornersDialog(float& radius) {
  ParPathSmoothing s = Smoothing();
  radius = s.CornerRadius;
  if (!AskOneValue(GetMessageText(2617, -29), GetMessageText(643, 39), radius)) return false;
  s.CornerRadius = radius;
  ParPutRecord(kParPathSmoothingSection, s);
  return true;
}

void WriteLayerContentsList(const std::string& fileName) {
  std::string dateTime;
  DateTimeText(dateTime);
  if (WriteLayerContentsFile(fileName, ProgramFolder + kLayerContentsFileName, dateTime))
    EditProgramTextFile(2);
}

}  // namespace pelo
