#pragma once
// Raw print jobs: a finished plotter or cutter file goes to a printer queue
// unchanged, past any printer driver; and the printer choice of the Roland
// export, kept as the printer name of the plotter settings.
#include <string>

namespace pelo {

// Sends fileName unchanged to the queue printerName as one raw job. False,
// without a message, when the name is empty, the queue unknown or the job
// could not be handed over.
bool PrinterSpoolRaw(const std::string& fileName, const std::string& printerName);

// Sends a file to the printer named in the plotter settings as a raw job;
// false (with the message "Printer error!") when it could not be spooled,
// and false with a message of its own when the file is empty.
bool RawSpoolFile(const std::string& fileName);

// True when name begins with "Roland", in exactly this case.
bool IsRolandPrinterName(const std::string& name);

// Runs the print set-up form; the kept printer choice becomes the plotter
// settings' printer name when it is a Roland device (a cancelled form
// tests the previous choice the same way).
void ChooseRolandPrinter();

}  // namespace pelo
