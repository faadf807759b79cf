#pragma once
// The printer device layer: the printer choice of the run, a one-page
// document on the chosen queue whose page is a framebuffer picture, and the
// hand-over of the drawing primitives to that page.
#include <cstdint>
#include <memory>
#include <string>

#include "host/device_context.h"
#include "host/framebuffer.h"

namespace pelo {

struct PrinterDialogRequest {
  std::uint8_t noSelection = 0;
  std::uint8_t setup = 0;
  std::uint8_t selectionChosen = 0;  // out
};

// Errors of PrinterBeginDoc.
enum : std::int16_t {
  kPrinterOk = 0,
  kPrinterNoPrinter = -1,
  kPrinterNoContext = -2,
  kPrinterBadDeviceValue = -3,
  kPrinterNotStarted = -4,
  kPrinterNoRaster = -5,
  kPrinterPageTooLarge = -6,  // more pixels than a page can be rendered in
};

struct PrinterJob {
  std::int32_t widthPx = 0, heightPx = 0;
  std::int32_t dpiX = 0, dpiY = 0;
  std::int32_t widthMm = 0, heightMm = 0;
  std::string documentName;
  std::uint8_t needsRaster = 0;
  std::uint8_t clip = 0;
  std::int16_t error = kPrinterOk;
};

// The page of an open document: what is drawn on dc lands in page.
struct PrinterPageDocument {
  std::string printer;
  std::string title;
  int dpiX = 0, dpiY = 0;
  Framebuffer page;
  std::unique_ptr<DeviceContext> dc;
};

// Runs the print set-up form; the confirmed queue becomes the kept choice.
// True when the user confirmed; a cancelled form keeps the previous choice.
bool PrinterSetupDialog(PrinterDialogRequest& request);
bool PrinterSetupDialogDefault();

// Opens a one-page document on the kept choice (the default queue when
// none was made yet); null with job.error set when it cannot.
DeviceContext* PrinterBeginDoc(PrinterJob& job);
// Prints the page of dc's document and closes it; false when dc is not the
// open document or the job could not be handed over.
bool PrinterEndDoc(DeviceContext* dc);

// The kept choice's queue name; empty when there is none.
std::string GetPrinterName();

// Opens a page on the kept choice and makes it the target of every drawing
// primitive; false (and the window still drawn on) when no page came.
bool PrinterOpenPage(std::int32_t& width, std::int32_t& height, std::int32_t& dpiX,
                     std::int32_t& dpiY);
// Prints the page and gives the drawing primitives the window back.
void PrinterClosePage();

}  // namespace pelo
