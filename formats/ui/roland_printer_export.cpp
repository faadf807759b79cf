/*
 * Runs a menu in a loop: choosing the printer, editing the parameters and help return to it, while
 * the export or a closed list ends it. The steps hand nothing to each other directly. They share
 * the plotter record in the settings, which is read afresh at each use, so a step has to store its
 * changes before the next one can see them.
 */
#include "formats/ui/roland_printer_export.h"

#include "dialogs/form_lines.h"
#include "dialogs/help_texts.h"
#include "dialogs/input_form.h"
#include "dialogs/selection_list.h"
#include "formats/hpgl_writer.h"
#include "formats/raw_spool.h"
#include "nc/plotter_output.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"

namespace pelo {
namespace {

constexpr int kHelpTopic = 3119;
constexpr std::int16_t kRoland3D = 8;

ParPlotter Stored() {
  return ParGetRecord<ParPlotter>(kParPlotterSection);
}

}  // namespace

void BuildRolandPrinterMenu(SelectionList& list) {
  InitSelectionList(list);
  list.x = CrossX;
  list.y = static_cast<std::int16_t>(CrossY - 32);
  list.title = RolandPrinterName();
  SetSelectionEntries(list, {{GetMessageText(3883, -39), "Printer16"},
                             {GetMessageText(1456, -39), "Parameter"},
                             {GetMessageText(193, -39), "_ROLANDDG"},
                             {GetMessageText(1154, -39), "HILFE_W"}});
  list.chosen = 1;
}

std::string RolandPrinterName() {
  return Stored().PrinterName.str();
}

// Both values stay in the settings after the export. PlotterSpoolModeReset later turns the 'D'
// into 'J', but the comma remains as the separator.
void RolandPrinterPrepare() {
  ParPlotter p = Stored();
  p.Separator = ',';
  p.Channel = 'D';
  ParPutRecord(kParPlotterSection, p);
}

void RolandPrinterParameters() {
  ParPlotter p = Stored();
  InputFormItems items{};
  SetFormLine(items[0], 220, RealRow(-10000, 10000, 3, 8), p.ParkX);
  SetFormLine(items[1], 221, RealRow(-10000, 10000, 3, 8), p.ParkY);
  SetFormLine(items[2], 227, RealRow(-10000, 10000, 3, 8), p.SafeHeight);
  SetFormLine(items[3], 144, RealRow(0.0001f, 0.1f, 5, 8), p.Resolution);
  RunInputFormSimple("Roland Export - Parameter", items, 4);
  // A form confirmed without a change stores nothing, not even the comma. The export does not
  // depend on that, as RolandPrinterPrepare sets it again.
  if (FormResult(items) == kFormCancelled || !FormChanged(items)) return;
  p.ParkX = items[0].value;
  p.ParkY = items[1].value;
  p.SafeHeight = items[2].value;
  p.Resolution = items[3].value;
  p.Separator = ',';
  ParPutRecord(kParPlotterSection, p);
}

void ExportRolandPrinter(const std::string& pathFileName) {
  SelectionList list;
  BuildRolandPrinterMenu(list);
  for (;;) {
    // Shown again where it was, under the printer name of now.
    list.title = RolandPrinterName();
    // ShowSelectionList leaves the picked entry in chosen, so the preselection has to be put back
    // in each round.
    list.chosen = 1;
    ShowSelectionList(list);
    switch (list.chosen) {
      case 1:
        ChooseRolandPrinter();
        break;
      case 2:
        RolandPrinterParameters();
        break;
      case 3:
        // With the printer-queue channel the writer spools its file to the
        // queue of the settings and deletes it.
        RolandPrinterPrepare();
        WriteHpglFamily(pathFileName, "", kRoland3D);
        return;
      case 4:
        ShowHelpTopic(kHelpTopic);
        break;
      default:
        return;
    }
  }
}

}  // namespace pelo
