/*
 * Connects the Baublys readers and writers to the user: each command gets a file name, runs the
 * conversion and turns its BaublysResult into a numbered message. Both imports go through one
 * template that takes the reader as a parameter and also prepares the layer file and the view.
 * Leaving a file choice empty ends a command before anything is read or written.
 */
#include "formats/ui/baublys_commands.h"

#include "formats/baublys_formats.h"
#include "formats/export_commands.h"
#include "formats/import_commands.h"
#include "formats/kuhlmann_sor.h"
#include "platform/drawing.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/message_area_slots.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/view_cursor.h"
#include "platform/view_state.h"
#include "vector/drawing_view.h"

namespace pelo {

namespace {

void Report(BaublysResult result) {
  // kCannotRead shares message 8 with the write errors here, so a caller that wants another text
  // for it has to catch it first, as ExportBaublys3 does. kDone shows nothing.
  switch (result) {
    case BaublysResult::kNoSpace:
      ShowErrorNo(59);
      break;
    case BaublysResult::kCannotCreate:
    case BaublysResult::kWriteFailed:
    case BaublysResult::kCannotRead:
      ShowErrorNo(8);
      break;
    default:
      break;
  }
}

// An import appends to target and shows the drawing fitted afterwards.
template <class Read>
void Import(const std::string& target, const char* extension, Read read) {
  const std::string name = ChooseImportFile(extension);
  if (name.empty()) return;
  std::string into = target;
  // An empty target stands for the current layer. The file is created only after a source was
  // chosen, so a cancelled choice leaves no new file behind.
  if (into.empty()) CurrentLayerFileName(into);
  CreateFileIfMissing(into);
  HideCursor();
  SetDrawMode(kRopCopyPen, CurrentLayerColor());
  const BaublysResult result = read(name, into);
  // extension + 1 skips the dot: ".QZ3" is named as "QZ3-Datei" in the message.
  if (result == BaublysResult::kDamaged)
    ShowMessageBox(
        DamagedFileMessage(std::string(extension + 1) + "-Datei", kUnsoundCoordinateReason));
  else if (result != BaublysResult::kDone)
    ShowErrorNo(8);
  // Runs whatever the result was, so that the record counts and the view follow the layer file
  // after an error too.
  LayerRecordCountsRefresh();
  ZoomToDisplayExtents("", 2);
}

}  // namespace

void ExportBaublysQz3(const std::string& pathFile, int form) {
  if (DatRecordCount(pathFile) < 2) return;
  // Only form 2 looks into the path. Form 1 gives 3D, and any other number gives 2D.
  const bool threeD = form == 2 ? PathHas3DContent(pathFile) : form == 1;
  MessageAreaShowPrompt(GetMessageText(threeD ? 558 : 557, -39));
  const std::string target = ChooseExportFile(".QZ3");
  if (!target.empty()) Report(WriteBaublysQz3(pathFile, target, threeD));
  MessageAreaClear();
}

void ImportBaublysQz3(const std::string& target) {
  Import(target, ".QZ3", ReadBaublysQz3);
}

void ExportBaublysDig(const std::string& pathFile) {
  if (DatRecordCount(pathFile) < 2) return;
  const std::string target = ChooseExportFile(".DIG");
  if (target.empty()) return;
  bool had3D = false;
  const BaublysResult result = WriteBaublysDig(pathFile, target, had3D);
  Report(result);
  // The notice needs a complete file: after an error, Report has already shown its own message.
  if (result == BaublysResult::kDone && had3D) ShowMessageBox(GetMessageText(2485, -39));
}

void ImportBaublysDig(const std::string& target) {
  Import(target, ".DIG", ReadBaublysDig);
}

void BuildBaublys3DialectList(SelectionList& list) {
  InitSelectionList(list);
  list.x = CrossX;
  list.y = static_cast<std::int16_t>(CrossY - 32);
  list.title = GetMessageText(1891, -39);
  SetSelectionEntries(list, {{"DC", "EXPORTFR", 1}, {"SMAT", "EXPORTFR", 1}});
}

void ExportBaublys3(const std::string& pathFile) {
  SelectionList list;
  BuildBaublys3DialectList(list);
  ShowSelectionList(list);
  // Entry 1 is DC and entry 2 is SMAT, in the order of BuildBaublys3DialectList. Any other value
  // means no dialect was chosen.
  if (list.chosen != 1 && list.chosen != 2) return;
  const std::string target = ChooseExportFile(".3");
  if (target.empty()) return;
  const BaublysResult result = WriteBaublys3(
      pathFile, target, list.chosen == 1 ? Baublys3Dialect::kDc : Baublys3Dialect::kSmat);
  // Taken out before Report, which would show 8 instead of 28 for an unreadable source.
  if (result == BaublysResult::kCannotRead)
    ShowErrorNo(28);
  else
    Report(result);
}

}  // namespace pelo
