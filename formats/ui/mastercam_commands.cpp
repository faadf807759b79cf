/*
 * Drives the Mastercam import menu and the NCI export. Each import asks for a file through the
 * replaceable dialog, starting in the folder kept in settings, and then passes it with the target
 * file to a reader. NCI imports go through a temporary file and refresh the view themselves,
 * whereas the point list imports leave the refresh to the menu. The export asks for its output
 * file first and its end values second, and writes only when both were given.
 */
#include "formats/ui/mastercam_commands.h"

#include "dialogs/input_form.h"
#include "dialogs/message_area.h"
#include "dialogs/selection_list.h"
#include "formats/ascii_point_list.h"
#include "formats/export_commands.h"
#include "formats/ui/mastercam_state.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/nc_output_record.h"
#include "platform/path_file_ops.h"
#include "platform/path_sections.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"
#include "vector/drawing_view.h"

namespace pelo {

namespace {

// Asks for an existing file in the last import folder and stores the folder
// of the chosen one back. Empty when nothing was chosen.
std::string ChooseImportFile(const std::string& extension) {
  auto folder = ParGetRecord<ParPathSection>(kParImportFolderSection);
  std::string name;
  MastercamSelectFileName(folder.Path.str(), extension, 0, 0, name);
  if (name.empty()) return {};
  // The separator stays part of the folder: "C:\NC\PART.NCI" is cut after position 5 and stores
  // "C:\NC\", and "C:PART.NCI" stores "C:". A bare file name leaves the stored folder as it was.
  const std::size_t slash = name.find_last_of("\\/:");
  if (slash != std::string::npos) {
    folder.Path.set(name.substr(0, slash + 1));
    ParPutRecord(kParImportFolderSection, folder);
  }
  return name;
}

}  // namespace

void ImportNciFile(const std::string& targetFile, int mode) {
  const std::string source = ChooseImportFile(".NCI");
  if (source.empty()) return;
  // Reading into a temporary file keeps the target untouched when the read fails. The message area
  // is refreshed either way, so that call has to stay ahead of the check.
  const bool read = ReadNciFile(source, "VekAR2.TMP", mode);
  RefreshMessageArea();
  if (!read) return;
  PathFileCopy("VekAR2.TMP", targetFile, 0, 0);
  CurrentLayerCountRefresh();
  // As every import ends: the view fitted to the drawing.
  ZoomToDisplayExtents("", 2);
}

bool ImportDocPointList(std::string& fileName, const std::string& targetFile, float minStep) {
  fileName = ChooseImportFile(".DOC");
  // The name is cut before the read, so the reader and the caller both see the same text of at
  // most 255 characters.
  if (fileName.size() > 255) fileName.resize(255);
  if (fileName.empty()) return false;
  ReadDocPointList(fileName, targetFile, minStep);
  return true;
}

bool ImportFiaPointList(std::string& fileName, const std::string& targetFile, float minStep) {
  fileName = ChooseImportFile(".FIA");
  if (fileName.size() > 255) fileName.resize(255);
  if (fileName.empty()) return false;
  ReadFiaPointList(fileName, targetFile, minStep);
  return true;
}

// The order of the captions is a contract with ImportMastercamMenu: captions[0] comes back as
// chosen 1, captions[3] as chosen 4. Moving an entry means moving its case too.
void SetUpMastercamImportList(SelectionList& list) {
  list.title = "Import Mastercam";
  list.captions[0] = "*.NCI (3D)";
  list.captions[1] = "*.NCI (2D)";
  list.captions[2] = "ASCII-Pt. *.DOC";
  list.captions[3] = "ASCII-Pt. *.FIA";
  list.chosen = 1;
  list.x = static_cast<std::int16_t>(ViewRect.left + 40);
  list.y = static_cast<std::int16_t>(ViewRect.top + 40);
}

void ImportMastercamMenu() {
  SelectionList list;
  SetUpMastercamImportList(list);
  ShowSelectionList(list);
  std::string layerFile;
  CurrentLayerFileName(layerFile);
  constexpr float kMinStep = 0.005f;
  std::string chosen;
  // Set only by the point list imports. ImportNciFile does its own counting and zooming, so
  // setting it there as well would repeat that work.
  bool ran = false;
  switch (list.chosen) {
    case 1:
      ImportNciFile(layerFile, kNciImport3D);
      break;
    case 2:
      ImportNciFile(layerFile, kNciImport2D);
      break;
    case 3:
      ran = ImportDocPointList(chosen, layerFile, kMinStep);
      break;
    case 4:
      ran = ImportFiaPointList(chosen, layerFile, kMinStep);
      break;
    default:
      break;
  }
  if (ran) {
    LayerRecordCountsRefresh();
    ZoomToDisplayExtents("", 2);
  }
}

void WriteNciFileAsked(const std::string& pathFile, const std::string& output) {
  auto settings = ParGetRecord<ParNcOutput>(kNcOutputSection);
  // The form takes four values and only three are needed, so the fourth gets an empty label and a
  // variable that is thrown away.
  float unused = 0;
  std::uint8_t result = 0;
  RunFourValueForm(GetMessageText(1301, -39), GetMessageText(220, -39), settings.ParkX,
                   GetMessageText(221, -39), settings.ParkY, GetMessageText(227, -39),
                   settings.SafeZ, "", unused, 3, result);
  // The form works on a local copy of the section, so leaving here drops the edits. Otherwise they
  // are stored before writing and are offered again next time.
  if (result == 3) return;
  ParPutRecord(kNcOutputSection, settings);
  HideCursor();
  WriteNciFile(pathFile, output, NciEndValues{settings.ParkX, settings.ParkY, settings.SafeZ});
}

void ExportMastercamNci(const std::string& pathFile) {
  // Checked before the file dialog, so an empty or negative record count ends the command without
  // a question.
  if (DatRecordCount(pathFile) <= 0) return;
  const std::string output = ChooseExportFile(".NCI");
  if (output.empty()) return;
  WriteNciFileAsked(pathFile, output);
}

}  // namespace pelo
