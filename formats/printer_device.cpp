/*
 * Keeps the run's print queue and renders one page at a time into a framebuffer in memory.
 * PrinterBeginDoc checks the queue's geometry, builds the page with its drawing context and parks
 * both in OpenPrinterDocument; PrinterEndDoc takes them out again and hands the picture to the
 * host. PrinterOpenPage and PrinterClosePage wrap this pair and switch DrawDC between page and
 * window, so a successful open has to be followed by a close.
 */
#include "formats/printer_device.h"

#include "formats/printer_state.h"
#include "host/printer.h"
#include "platform/drawing.h"
#include "platform/main_window.h"
#include "platform/message_boxes.h"

namespace pelo {
namespace {

// A page beyond this many pixels is not a page a queue means.
constexpr long long kMaxPagePixels = 1LL << 28;

bool TakeDefaultPrinter() {
  const std::string name = HostDefaultPrinter();
  if (name.empty()) return false;
  PrinterChoice = {true, name};
  return true;
}

}  // namespace

bool PrinterSetupDialog(PrinterDialogRequest& request) {
  // The default queue is taken before the form runs so that it comes up preselected; it stays the
  // kept choice even when the form is cancelled.
  if (!PrinterChoice.known) TakeDefaultPrinter();
  request.selectionChosen = 0;  // the form offers no selection
  if (!PrinterSetupFormSlot) return false;
  std::string chosen = PrinterChoice.name;
  if (!PrinterSetupFormSlot(HostPrinterDestinations(), chosen) || chosen.empty()) return false;
  PrinterChoice = {true, chosen};
  return true;
}

bool PrinterSetupDialogDefault() {
  PrinterDialogRequest request;
  request.noSelection = 1;
  request.setup = 1;
  return PrinterSetupDialog(request);
}

DeviceContext* PrinterBeginDoc(PrinterJob& job) {
  job.error = kPrinterOk;
  if (!PrinterChoice.known && !TakeDefaultPrinter()) {
    job.error = kPrinterNoPrinter;
    return nullptr;
  }
  HostPageGeometry g;
  if (!HostPrinterPageGeometry(PrinterChoice.name, g)) {
    job.error = kPrinterNoContext;
    return nullptr;
  }
  // A framebuffer page can always take pictures, so needsRaster is met.
  job.widthPx = g.widthPx;
  // The geometry goes into job before it is checked, so a refused page can still be reported with
  // its size.
  job.heightPx = g.heightPx;
  job.dpiX = g.dpiX;
  job.dpiY = g.dpiY;
  job.widthMm = g.widthMm;
  job.heightMm = g.heightMm;
  if (g.widthPx <= 0 || g.heightPx <= 0 || g.dpiX <= 0 || g.dpiY <= 0 || g.widthMm <= 0 ||
      g.heightMm <= 0) {
    job.error = kPrinterBadDeviceValue;
    return nullptr;
  }
  // The product is formed in 64 bits: 60000 x 60000 pixels would overflow an int. A page of 16384
  // x 16384 is exactly the limit and passes.
  if (static_cast<long long>(g.widthPx) * g.heightPx > kMaxPagePixels) {
    job.error = kPrinterPageTooLarge;
    return nullptr;
  }
  auto doc = std::make_unique<PrinterPageDocument>();
  doc->printer = PrinterChoice.name;
  doc->title = job.documentName;
  doc->dpiX = g.dpiX;
  doc->dpiY = g.dpiY;
  doc->page = Framebuffer(g.widthPx, g.heightPx, 0x00FFFFFF);
  // The context points into the document's own page, which works because the document stays at one
  // heap address while its unique_ptr is moved.
  doc->dc = std::make_unique<DeviceContext>(&doc->page);
  if (job.clip) doc->dc->SetClip(HostRect{0, 0, g.widthPx, g.heightPx});
  // The caller gets a borrowed pointer; the document owns the context, and storing it drops a
  // document that was still open, unprinted.
  DeviceContext* dc = doc->dc.get();
  OpenPrinterDocument = std::move(doc);
  return dc;
}

bool PrinterEndDoc(DeviceContext* dc) {
  if (!dc || !OpenPrinterDocument || OpenPrinterDocument->dc.get() != dc) return false;
  // Moved into a local, the document is freed on return whether or not the host took the page.
  std::unique_ptr<PrinterPageDocument> doc = std::move(OpenPrinterDocument);
  return HostPrintPage(doc->printer, doc->title.empty() ? "PELO" : doc->title, doc->page, doc->dpiX,
                       doc->dpiY);
}

std::string GetPrinterName() {
  return PrinterChoice.known ? PrinterChoice.name : std::string();
}

bool PrinterOpenPage(std::int32_t& width, std::int32_t& height, std::int32_t& dpiX,
                     std::int32_t& dpiY) {
  PrinterJob job;
  job.clip = 1;
  DeviceContext* dc = PrinterBeginDoc(job);
  if (!dc) {
    // A page too large to render is refused aloud, not printed as garbage.
    if (job.error == kPrinterPageTooLarge)
      ShowErrorBox("Die Druckseite ist zu gro\xDF (" + std::to_string(job.widthPx) + " x " +
                   std::to_string(job.heightPx) + " Punkte), es wurde nichts gedruckt.");
    return false;
  }
  width = job.widthPx;
  height = job.heightPx;
  dpiX = job.dpiX;
  dpiY = job.dpiY;
  PrepareDrawContext(*dc);
  CloseDrawingContext();
  DrawDC = dc;
  return true;
}

void PrinterClosePage() {
  PrinterEndDoc(DrawDC);
  // The context died with its document, so the pointer is cleared before the window's context is
  // opened again.
  DrawDC = nullptr;
  GraphicsState = kGraphicsNotOpen;
  OpenDrawingContext();
}

}  // namespace pelo
