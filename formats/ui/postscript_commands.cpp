/*
 * Runs the commands that exchange drawings through EPS, AI and WMF files: ask for options or a
 * file, call the reader or writer and, after an import, refresh the layer counts and zoom to the
 * drawing. The export choices reach the writer through the general settings, where the form stores
 * them, and not as return values. An empty file name ends a command before any drawing file is
 * read or written.
 */
#include "formats/ui/postscript_commands.h"

#include <algorithm>
#include <cmath>

#include "dialogs/choice_list.h"
#include "dialogs/form_lines.h"
#include "dialogs/help_texts.h"
#include "dialogs/input_form.h"
#include "formats/eps_writer.h"
#include "formats/export_commands.h"
#include "formats/import_commands.h"
#include "formats/wmf_import.h"
#include "platform/error_state.h"
#include "platform/general_options.h"
#include "platform/layer_files.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/plane_geometry.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"
#include "vector/drawing_view.h"

namespace pelo {
namespace {

constexpr int kPostScriptHelpTopic = 3006;

// The text is cut to eight characters first and loses its trailing blanks afterwards, so a short
// word followed by padding comes out bare.
std::string ChoiceText(int message) {
  std::string text = GetMessageText(message, -39).substr(0, 8);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Anything but 1 counts as 2, so a stored 0 opens the form on the second choice.
std::uint8_t StoredChoice(std::uint8_t value) {
  return value == 1 ? 1 : 2;
}

}  // namespace

bool EpsExportOptions() {
  auto options = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  InputFormItems items{};
  SetFormLine(items[0], 2800, ChoiceRow(2), StoredChoice(options.EpsCurveMode));
  SetFormChoices(items[0], {ChoiceText(2802), ChoiceText(2803)});
  SetFormLine(items[1], 2801, ChoiceRow(2), StoredChoice(options.EpsPathStyle));
  SetFormChoices(items[1], {"  Corel5", "  Corel8"});
  RunInputFormSimple(GetMessageText(2799, -39), items, 2 | kFormNonModal);
  const bool cancelled = FormResult(items) == kFormCancelled;
  const auto rounded = [](float v) {
    return static_cast<std::uint8_t>(std::clamp<long>(std::lround(v), 1, 2));
  };
  if (!cancelled) {
    options.EpsCurveMode = rounded(items[0].value);
    options.EpsPathStyle = rounded(items[1].value);
    ParPutRecord(kParGeneralSection, options);
  }
  // The lists are freed whether or not the form was cancelled, and only after the answers have
  // been read.
  FreeChoiceList(items[0].choices);
  FreeChoiceList(items[1].choices);
  return !cancelled;
}

void ExportEps(const std::string& pathFile) {
  if (!EpsExportOptions()) return;
  const std::string target = ChooseExportFile(".EPS");
  if (target.empty()) return;
  HideCursor();
  // Read after the form, so that it holds the choices just stored.
  const auto options = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  const std::string source = EpsPrepareCurves(pathFile, options.EpsCurveMode);
  WriteEpsFile(source, target, options.EpsPathStyle);
}

void ReportPostScriptImport(const PsImportResult& result) {
  // A reader that did not run gives no message and leaves ErrorState alone.
  if (!result.ran) return;
  int message = 0;
  // The order decides which message wins: an error in the file is named before the lack of paths,
  // since both can hold at once.
  if (result.stop == kPsOperandError)
    message = 764;
  else if (result.stop == kPsBadNumber)
    message = 58;
  else if (result.written == 0)
    message = 42;
  if (message == 0) return;
  ShowErrorNo(message);
  ShowHelpTopicNow(kPostScriptHelpTopic);
  ErrorState = 1;
}

void ImportEpsAiPdf(const std::string& target) {
  // The dialog's file type 9 lists every file: EPS and AI files come
  // with any extension.
  const std::string source = ChooseImportFile("", 9);
  if (source.empty() || !CheckNotPdf(source)) return;
  const PsImportResult result = ReadPostScriptPaths(source, target, CurveSegments);
  // What follows runs after a reported error too, so paths written before the reader stopped are
  // counted and shown.
  ReportPostScriptImport(result);
  LayerRecordCountsRefresh();
  ZoomToDisplayExtents("", 2);
}

void ImportWmf(const std::string& target) {
  const std::string source = ChooseImportFile(".WMF");
  if (source.empty()) return;
  HideCursor();
  ReadWmfFile(source, target);
  LayerRecordCountsRefresh();
  ZoomToDisplayExtents("", 2);
}

}  // namespace pelo
