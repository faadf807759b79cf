/*
 * Exports a path file to a SOR program and imports a SOR program into the drawing layers. Both
 * commands ask for the file through ChooseSorFile, which remembers the folder in the settings. The
 * export then asks for its values and calls the writer. The import interprets the program into a
 * temporary path file and, if that succeeds, copies its records layer by layer while drawing them.
 * One error code runs through the import steps and is shown at the end.
 */
#include "formats/ui/kuhlmann_sor_commands.h"

#include <algorithm>
#include <cmath>

#include "dialogs/file_dialog.h"
#include "dialogs/form_lines.h"
#include "formats/kuhlmann_sor.h"
#include "formats/sor_program.h"
#include "formats/ui/kuhlmann_sor_state.h"
#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/message_area_slots.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_drawing.h"
#include "platform/path_sections.h"
#include "platform/path_slot_walk.h"
#include "platform/pen_colors.h"
#include "platform/settings_image.h"
#include "vector/drawing_view.h"
#include "vector/export_menu_settings.h"

namespace pelo {

// The initialisers follow the member order of KuhlmannSorDialogs. The result is the start value of
// KuhlmannSorUi.
KuhlmannSorDialogs KuhlmannSorToolkitDialogs() {
  return {SelectFileName, RunInputFormSimple};
}

namespace {

// The dialog in the folder of a settings section, whose folder the chosen
// name goes back into. Empty when nothing was chosen.
std::string ChooseSorFile(int section, std::int16_t fileType, std::uint8_t mode) {
  auto folder = ParGetRecord<ParPathSection>(section);
  std::string name;
  if (KuhlmannSorUi.selectFileName)
    KuhlmannSorUi.selectFileName(folder.Path.str(), ".SOR", fileType, mode, name);
  if (name.empty()) return {};
  // Either separator counts, and the last one is kept: "C:\jobs\a.SOR" stores "C:\jobs\". A name
  // without a separator leaves the stored folder alone.
  const std::size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) {
    folder.Path.set(name.substr(0, slash + 1));
    ParPutRecord(section, folder);
  }
  return name;
}

// The layer of a tool number: within 0 .. PenMaxIndex for every number,
// also a negative one or a PenMaxIndex of 0.
int LayerOfTool(float number) {
  const double n = std::isfinite(number) ? std::round(number) : 0;
  // The clamp keeps the conversion to long long defined for huge values. The second modulo lifts
  // negative remainders: with PenMaxIndex 16, tool 18 gives 2, 16 gives 0 and -3 gives 13.
  const auto k = static_cast<long long>(std::clamp(n, -1e15, 1e15));
  const int mod = std::max<int>(1, PenMaxIndex);
  return static_cast<int>(((k % mod) + mod) % mod);
}

}  // namespace

// The chosen folder is stored before the form opens, so it survives a cancelled form; the factor
// is stored only after the form is confirmed.
void ExportKuhlmannSor(const std::string& pathFile) {
  if (DatRecordCount(pathFile) <= 0) return;
  const std::string output = ChooseSorFile(kParExportFolderSection, 0, 1);
  if (output.empty()) return;
  auto settings = ParGetRecord<ParExportMenu>(kParExportMenuSection);
  const bool threeD = PathHas3DContent(pathFile);
  InputFormItems items{};
  int count = 0;
  // The yes/no row exists only for a 2D path, so the factor is items[1] there and items[0] for a
  // 3D path.
  if (!threeD) {
    SetFormLine(items[count++], 556, kYesNoRow, 1);
  }
  InputFormItem& factor = items[count++];
  SetFormLine(factor, 99, RealRow(-32768, 32767, 0), settings.SorExportFactor);
  if (!KuhlmannSorUi.runForm) return;
  KuhlmannSorUi.runForm(GetMessageText(555, -39), items, count);
  if (FormResult(items) == kFormCancelled) return;
  // Brings the form value into the 16-bit setting: 2.6 becomes 3, 40000 becomes 32767 and a value
  // that is not finite becomes 0.
  const double v = std::isfinite(factor.value) ? std::round(factor.value) : 0;
  settings.SorExportFactor = static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0));
  ParPutRecord(kParExportMenuSection, settings);
  bool form3D = threeD;
  // The test of threeD must come first: for a 3D path items[0] is the factor, and a factor of 1
  // would read as a yes.
  WriteKuhlmannSor(pathFile, output, !threeD && items[0].value == 1, settings.SorExportFactor,
                   form3D);
}

std::string SorErrorText(std::int16_t error) {
  switch (error) {
    case kSorNoFile:
      return "Die SOR-Datei fehlt, ist leer oder ist keine Datei";
    case kSorNestedPr:
      return "Schleifenfehler im SOR-Format";
    case kSorTooManySubs:
      return "zu viele Unterprogramme";
    case kSorNoMain:
      return "Schlüsselwort MAIN nicht gefunden";
    case kSorWriteFailed:
      return "Datei Schreibfehler";
    case kSorNoNumber:
      return "keine Zahl";
    case kSorBadNumber:
      return "Lesefehler in ZahlString";
    case kSorRounding:
      return "Verrundungsfehler";
    case kSorCallDepth:
      return "SOR: Unterprogramme zu tief verschachtelt";
    case kSorRepeatCount:
      return "SOR: zu viele Wiederholungen";
    case kSorRecordLimit:
      return "SOR: zu viele Bahnpunkte";
    case kSorStepLimit:
      return "SOR: zu viele Anweisungen";
    case kSorTimeLimit:
      return "SOR: Zeitgrenze erreicht";
    case kSorTooLong:
      return "SOR: Programm zu lang";
    // A code without a case gives an empty text, and the import then shows no box but still
    // returns the code.
    default:
      return {};
  }
}

// Needs error set by the caller, since it is changed only on a failed write. Records written
// before such a failure stay in their layers.
void AppendSorResultToLayers(const std::string& resultFile, const std::string& layerFile,
                             std::int16_t& error) {
  std::int16_t in = 0, out = 0;
  DatBuffers(kDatPathOpen, true);
  DatOpen(resultFile, kDatPathOpen, in, 0);
  if (in == 0) {
    DatBuffers(kDatPathOpen, false);
    return;
  }
  const auto openLayer = [&](const std::string& name) {
    CreateFileIfMissing(name);
    DatOpen(name, kDatPathOpen, out);
    if (out != 0) DatSeekEnd(out);
  };
  openLayer(layerFile);
  SetDrawMode(kRopCopyPen, CurrentLayerColor());
  std::vector<PathRecord> block;
  block.reserve(1000);
  // The output goes through the slot's file directly: PathBlockBuffer holds
  // the block being read.
  const auto flush = [&] {
    if (block.empty()) return;
    std::int32_t done = 0;
    // With no open layer done stays 0, so the pending records count as a write failure and are
    // dropped.
    if (out != 0)
      FileBlockWriteL(DatSlotFile(out), block.data(), static_cast<std::int32_t>(block.size()),
                      done);
    if (done != static_cast<std::int32_t>(block.size())) error = kSorWriteFailed;
    block.clear();
  };
  std::vector<PathRecord> read(kDatBlockRecords);
  ForEachSlotBlock(in, [&](const PathRecord* records, std::int32_t n) {
    std::copy_n(records, std::max(0, n), read.begin());
    for (std::int32_t i = 0; i < n; ++i) {
      const PathRecord& r = read[i];
      if (r.type == kPathDraw || r.type == kPathMove || r.type == kPathDraw3D) {
        block.push_back(r);
        if (block.size() == 1000) flush();
        DrawPathRecord(r);
      } else if (r.type == kPathPen) {
        // The pending records belong to the previous layer and must be written before its slot
        // closes. The tool record itself is not copied.
        flush();
        if (out != 0) DatClose(out);
        out = 0;
        const int layer = LayerOfTool(r.x);
        openLayer(LayerFileName(layer));
        SetDrawMode(kRopCopyPen, PenColorIndex(layer));
      }
    }
    return true;
  });
  // Writes the remainder below 1000: 2500 records for one layer leave 500 here.
  flush();
  if (out != 0) DatClose(out);
  DatClose(in);
  DatBuffers(kDatPathOpen, false);
}

std::int16_t ImportSorIntoLayers(const std::string& sorFile) {
  constexpr char kResult[] = "VekAR2.TMP";
  CreateEmptyFile(kResult);
  std::string unknown;
  std::int16_t error = 0;
  ImportSorFile(sorFile, kResult, unknown, error, kSorUnknownChars);
  // A failed interpretation leaves the layers untouched.
  if (error == kSorOk) {
    std::string layerFile;
    CurrentLayerFileName(layerFile);
    AppendSorResultToLayers(kResult, layerFile, error);
    if (!unknown.empty()) {
      MessageAreaShowLine(2, GetMessageText(284, -39), 261, 274);
      for (int row = 0; row < 4 && row * 64 < static_cast<int>(unknown.size()); ++row)
        MessageAreaShowLine(3 + row, unknown.substr(row * 64, 64), 261, 274);
    }
  }
  const std::string text = SorErrorText(error);
  if (!text.empty()) ShowErrorBox(text);
  LayerRecordCountsRefresh();
  ZoomToDisplayExtents("", 2);
  return error;
}

void ImportKuhlmannSor() {
  const std::string name = ChooseSorFile(kParImportFolderSection, 20, 0);
  if (name.empty()) return;
  // Cleared before the import, which may write its list of unknown keywords there.
  MessageAreaClear();
  ImportSorIntoLayers(name);
}

}  // namespace pelo
