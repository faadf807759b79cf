/*
 * Creates and tears down the program's one window and lends its drawing context to the drawing
 * code through the plain pointer DrawDC. OpenDrawingContext acts only while GraphicsState is
 * kGraphicsNotOpen, the state CreateMainWindow sets, so creation comes first and a closed context
 * does not simply reopen. While a paint message is handled, DrawDC points at the paint context and
 * the repaint hook draws there; afterwards the earlier pointer is put back.
 */
#include "platform/main_window.h"

#include <cstring>
#include <memory>

#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/oem_text.h"
#include "platform/program_halt.h"

namespace pelo {

namespace {

// Owns the window; MainWindow is a plain pointer to the same object, so the two have to be set and
// cleared together.
std::unique_ptr<HostWindow> OwnedWindow;
std::unique_ptr<DeviceContext> WindowDC;

}  // namespace

DeviceContext* MainDrawContext() {
  return WindowDC.get();
}

void CreateMainWindow(std::uint32_t extraStyle, int showMode) {
  // Only one main window exists; a new one (tests make several) replaces it.
  WindowDC.reset();
  // DrawDC may have pointed at the context just released, so it must not outlive it.
  DrawDC = nullptr;
  HostWindowBackend& backend = HostBackend();
  if (!backend.RegisterWindowClass("PELO")) ProgramHalt(1);
  HostWindowParams params;
  params.title = "";
  params.x = 50;
  params.y = 50;
  params.width = 768;
  params.height = 596;
  params.proc = MainWndProc;
  params.background = ColorRefToPixel(MakeRgb(192, 192, 192));  // light grey stock brush
  params.show = showMode == 1   ? ShowMode::Hidden
                : showMode == 2 ? ShowMode::Normal
                                : ShowMode::Maximized;
  (void)extraStyle;  // the maximise style only repeats what showMode says
  std::unique_ptr<HostWindow> window = backend.CreateHostWindow(params);
  if (!window) ProgramHalt(2);
  OwnedWindow = std::move(window);
  MainWindow = OwnedWindow.get();
  MainWindow->Show(params.show);
  delete LogPalette;
  LogPalette = new LogPaletteRecord{};
  LogPalette->version = 0x300;
  LogPalette->numEntries = static_cast<std::uint16_t>(PaletteMaxIndex + 1);
  for (int i = 0; i <= PaletteMaxIndex; ++i) LogPalette->entries[i].flags = kPaletteReserved;
  CurrentColor = 0;
  MouseButtons = 0;
  SetSystemArrowCursor();
  GraphicsState = kGraphicsNotOpen;
}

namespace {
// Gives an empty list while no palette exists, and at most 256 entries whatever numEntries says.
std::vector<ColorRef> ProgramPalette() {
  std::vector<ColorRef> entries;
  if (!LogPalette) return entries;
  for (int i = 0; i < LogPalette->numEntries && i < 256; ++i) {
    const PaletteEntry& e = LogPalette->entries[i];
    entries.push_back(MakeRgb(e.red, e.green, e.blue));
  }
  return entries;
}
}  // namespace

// Text colour, alignment and raster mode are copied from the current DrawDC, so this has to run
// before DrawDC is switched to dc; after that the copy would only read dc's own values.
void PrepareDrawContext(DeviceContext& dc) {
  dc.SelectPalette(ProgramPalette());
  dc.SelectPen(PenSpec);
  dc.SelectBrush(BrushSpec);
  dc.SelectFont(StdFont);
  if (DrawDC) {
    dc.SetTextColor(DrawDC->TextColor());
    dc.SetTextAlign(DrawDC->TextAlign());
    dc.SetRop2(DrawDC->Rop2());
  }
  dc.SetBkColor(ColorCodeToRGB(kColorFace));
  dc.SetBkMode(kBkTransparent);
}

void OpenDrawingContext() {
  if (GraphicsState != kGraphicsNotOpen || !MainWindow) return;
  WindowDC = MainWindow->GetDC();
  DrawDC = WindowDC.get();
  DrawDC->SelectPalette(ProgramPalette());
  DrawDC->SetRop2(kRopCopyPen);
  DrawDC->SelectPen(PenSpec);
  DrawDC->SelectBrush(BrushSpec);
  DrawDC->SelectFont(StdFont);
  DrawDC->SetBkColor(ColorCodeToRGB(kColorFace));
  DrawDC->SetBkMode(kBkTransparent);
  GraphicsState = kGraphicsOpen;
  ScreenBitsPerPixel = 32;
}

void CloseDrawingContext() {
  if (GraphicsState != kGraphicsOpen) return;
  // DrawDC is cleared only if it is the window's own context; during a paint it can point at
  // another one, which is not ours to drop.
  if (DrawDC == WindowDC.get()) DrawDC = nullptr;
  WindowDC.reset();
  GraphicsState = kGraphicsClosed;
}

// The context goes first because it was obtained from the window that is freed last.
void DiscardMainWindow() {
  CloseDrawingContext();
  MainWindow = nullptr;
  OwnedWindow.reset();
}

void ExitProgram() {
  SetSystemArrowCursor();
  CloseDrawingContext();
  delete LogPalette;
  LogPalette = nullptr;
  if (MainWindow) MainWindow->Destroy();
  ProgramHalt(0);
}

// These are the highest pixel coordinates, not sizes: a client width of 768 gives 767. Without a
// window both become -1.
void GetClientMax(std::int32_t& maxX, std::int32_t& maxY) {
  maxX = MainWindow ? MainWindow->ClientWidth() - 1 : -1;
  maxY = MainWindow ? MainWindow->ClientHeight() - 1 : -1;
}

void SetWindowTitle(const std::string& s) {
  if (!MainWindow) return;
  std::string ansi = s;
  PStrOemToAnsi(ansi);
  MainWindow->SetTitle(ansi);
}

void SetSystemArrowCursor() {
  if (MainWindow) MainWindow->SetPointer(PointerShape::Arrow);
}

// The comparisons are strict, so rectangles that merely touch do not count: with an update area
// from 100 to 200, x1 = 199 can still hit it and x1 = 200 cannot.
bool RectInPaintArea(int x1, int y1, int x2, int y2) {
  return x1 < PaintUpdateRect.right && PaintUpdateRect.left < x2 && y1 < PaintUpdateRect.bottom &&
         PaintUpdateRect.top < y2;
}

void HandlePaintMessage() {
  if (!MainWindow) return;
  const HostRect update = MainWindow->UpdateRect();
  // A request that is not repainted is still validated, or it would come
  // back at once and the pump would never run dry.
  if (GraphicsState == kGraphicsNotOpen || update.Empty() || update.Width() < 3 ||
      update.Height() < 3) {
    MainWindow->Validate(update);
    return;
  }
  // Stored before either hook runs, so that RectInPaintArea already answers for this update.
  PaintUpdateRect = {update.left, update.top, update.right, update.bottom};
  if (DisplayType < 254 && PrePaintHook) PrePaintHook(static_cast<std::int16_t>(update.Height()));
  PaintStruct ps = MainWindow->BeginPaint();
  if (ps.dc && DisplayType < 254) {
    DeviceContext* previous = DrawDC;
    PrepareDrawContext(*ps.dc);
    DrawDC = ps.dc.get();
    // Cleared first so that a 2 found after the hook was set during this repaint. The counter then
    // tells an open message box that the screen beneath it was redrawn.
    ViewState = 0;
    if (RepaintHook) RepaintHook();
    if (ViewState == 2) ++ScreenRebuilds;
    DrawDC = previous;
  }
  MainWindow->EndPaint(ps);
}

}  // namespace pelo
