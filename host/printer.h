#pragma once
// The printing system (CUPS). Text jobs go through its lp client, started
// from an argument vector with the job in a temporary file; raw jobs and
// page jobs go through the CUPS API, so a queue name never reaches a
// command line. A printer name "file:" followed by a path writes the job to
// that file instead (the target of tests and of printing to a file).
#include <string>
#include <vector>

#include "host/framebuffer.h"

namespace pelo {

inline constexpr const char* kPrintToFilePrefix = "file:";

// Prints text as one job titled title on printer (empty: the system's
// default printer). False when the job could not be handed over.
bool HostPrintText(const std::string& printer, const std::string& title, const std::string& text);

struct HostPrinterDestination {
  std::string name;
  bool isDefault = false;
};

// The queues the printing system offers, the default one marked.
std::vector<HostPrinterDestination> HostPrinterDestinations();
// The default queue's name; empty when there is none.
std::string HostDefaultPrinter();

// The page of a queue's default media at its default resolution. A file
// target has an A4 page at 150 pixels per inch.
struct HostPageGeometry {
  int widthPx = 0, heightPx = 0;
  int dpiX = 0, dpiY = 0;
  int widthMm = 0, heightMm = 0;
};
// False when the queue is unknown or does not answer.
bool HostPrinterPageGeometry(const std::string& printer, HostPageGeometry& page);

// Sends the file unchanged to printer as one raw job titled title. False
// when the queue is unknown or the job could not be handed over.
bool HostPrintRawFile(const std::string& printer, const std::string& title,
                      const std::string& path);

// Prints page as one PDF page of the size its pixels have at dpiX and dpiY.
bool HostPrintPage(const std::string& printer, const std::string& title, const Framebuffer& page,
                   int dpiX, int dpiY);

// The PDF document of HostPrintPage: one page, the picture as an RGB image
// filling it.
std::string HostPagePdf(const Framebuffer& page, int dpiX, int dpiY);

// The routines behind the functions above; an empty slot is the CUPS one.
// Tests put their own in (PrinterBackend, host/printer_state.h) to stand for
// a queue with odd answers, and put the saved table back.
struct HostPrinterBackend {
  std::vector<HostPrinterDestination> (*destinations)() = nullptr;
  bool (*pageGeometry)(const std::string& printer, HostPageGeometry& page) = nullptr;
  bool (*printFile)(const std::string& printer, const std::string& title, const std::string& path,
                    bool raw) = nullptr;
};

}  // namespace pelo
