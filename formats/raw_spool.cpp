/*
 * Sends finished files unchanged to a printer queue and keeps the queue name for that in the
 * plotter settings. ChooseRolandPrinter stores the name there, and RawSpoolFile reads it back for
 * each job.
 */
#include "formats/raw_spool.h"

#include "formats/printer_device.h"
#include "host/printer.h"
#include "nc/plotter_output.h"
#include "platform/disk_helpers.h"
#include "platform/message_boxes.h"
#include "platform/settings_image.h"

namespace pelo {

bool PrinterSpoolRaw(const std::string& fileName, const std::string& printerName) {
  if (printerName.empty()) return false;
  return HostPrintRawFile(printerName, "PELO", fileName);
}

bool RawSpoolFile(const std::string& fileName) {
  // A queue refuses an empty document: that is nothing to print, not a
  // printer that failed.
  if (FileExistsPlain(fileName) && FileSizeByName2(fileName) == 0) {
    ShowMessageBox("Die Druckdatei ist leer, es wurde nichts gedruckt.");
    return false;
  }
  const ParPlotter p = ParGetRecord<ParPlotter>(kParPlotterSection);
  if (PrinterSpoolRaw(fileName, p.PrinterName.str())) return true;
  ShowMessageBox("Printer error!");
  return false;
}

bool IsRolandPrinterName(const std::string& name) {
  // A name shorter than six characters compares unequal, so an empty choice is no match.
  return name.compare(0, 6, "Roland") == 0;
}

void ChooseRolandPrinter() {
  PrinterSetupDialogDefault();
  const std::string name = GetPrinterName();
  if (!IsRolandPrinterName(name)) return;
  // The whole record is read, changed in one field and put back, so the other plotter settings
  // survive.
  ParPlotter p = ParGetRecord<ParPlotter>(kParPlotterSection);
  p.PrinterName.set(name.substr(0, 127));
  ParPutRecord(kParPlotterSection, p);
}

}  // namespace pelo
