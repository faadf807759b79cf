#include "platform/view_cursor.h"

#include "platform/drawing.h"

namespace pelo {

namespace {

// XOR drawing in XorColor that leaves the program's pen, colour and raster
// operation as they were.
class XorPen {
 public:
  explicit XorPen(const HostPen& pen) {
    if (!DrawDC) return;
    savedPen_ = DrawDC->Pen();
    savedRop_ = DrawDC->Rop2();
    HostPen p = pen;
    p.color = ColorCodeToRGB(XorColor);
    DrawDC->SelectPen(p);
    DrawDC->SetRop2(kRopXorPen);
  }
  ~XorPen() {
    if (!DrawDC) return;
    DrawDC->SelectPen(savedPen_);
    DrawDC->SetRop2(savedRop_);
  }

 private:
  HostPen savedPen_;
  int savedRop_ = kRopCopyPen;
};

void Line(int x1, int y1, int x2, int y2) {
  DrawDC->MoveTo(x1, y1);
  DrawDC->LineTo(x2, y2);
}

void SetPointerIfNew(PointerShape shape) {
  if ((CursorType & 127) != (CursorTypeShown & 127) || !CursorShown) {
    if (MainWindow) MainWindow->SetPointer(shape);
  }
}

void DrawCrosshair(int x, int y) {
  // Over the menu bar, the toolbar or the side panel the cross would cut
  // through what they draw and stay there after they redraw; the pointer
  // shows there instead. The rulers beside the view belong to it.
  const bool overView =
      x >= ViewRect.left - 14 && x <= ViewRect.right && y >= ViewRect.top - 14 && y <= ScreenMaxY;
  // The window keeps its shape when asked for the same one again, so the
  // shape follows the cursor across the view's edge both ways.
  if (!overView) {
    if (MainWindow) MainWindow->SetPointer(PointerShape::Arrow);
    return;
  }
  if (CrosshairPattern != 0x7070) {
    if (MainWindow) MainWindow->SetPointer(PointerShape::Hidden);
    HostPen pen;
    if (CursorType != 0) {
      pen.style = PenStyle::Solid;
    } else {
      pen.style = PenStyle::User;
      pen.pattern = CrosshairPattern;
    }
    XorPen xorPen(pen);
    Line(ViewRect.left - 14, y, ViewRect.right, y);
    Line(x, ViewRect.top - 14, x, ScreenMaxY);
  } else if (MainWindow) {
    MainWindow->SetPointer(PointerShape::Arrow);
  }
  XorPen xorPen(HostPen{});
  if (CursorRadiusPx > 4) {
    DrawDC->MoveTo(x + CursorCircle[0].dx, y + CursorCircle[0].dy);
    for (int k = 1; k <= 40; ++k) {
      const CursorOffset& p = CursorCircle[k % 40];
      DrawDC->LineTo(x + p.dx, y + p.dy);
    }
  }
  if (BoxCursorHalfSize != 0) {
    const int h = BoxCursorHalfSize;
    DrawDC->MoveTo(x - h, y - h);
    DrawDC->LineTo(x + h, y - h);
    DrawDC->LineTo(x + h, y + h);
    DrawDC->LineTo(x - h, y + h);
    DrawDC->LineTo(x - h, y - h);
  }
}

void DrawXorArrow(int x, int y) {
  SetPointerIfNew(PointerShape::Hidden);
  XorPen xorPen(HostPen{});
  Line(x, y + 1, x + 1, y + 1);
  for (int i = 0; i <= 2; ++i) Line(x, y + 2 + i, x + 2 + i, y + 2 + i);
  for (int i = 0; i <= 7; ++i) Line(x, y + 5 + i, x + 4 + i, y + 5 + i);
  Line(x, y + 13, x + 7, y + 13);
  for (int i = 0; i <= 3; ++i) Line(x, y + 14 + i, x + 3 - i, y + 14 + i);
  for (int i = 0; i <= 2; ++i) Line(x + 5, y + 14 + i, x + 7, y + 14 + i);
  for (int i = 0; i <= 2; ++i) {
    Line(x + 6 + i, y + 17 + 2 * i, x + 8 + i, y + 17 + 2 * i);
    Line(x + 6 + i, y + 18 + 2 * i, x + 8 + i, y + 18 + 2 * i);
  }
}

}  // namespace

void DrawCursorMarkerBox(int x, int y) {
  if (!DrawDC) return;
  XorPen xorPen(HostPen{});
  const int hx = MarkerHalfSizeX, hy = MarkerHalfSizeY;
  DrawDC->MoveTo(x - hx, y - hy);
  DrawDC->LineTo(x + hx, y - hy);
  DrawDC->LineTo(x + hx, y + hy);
  DrawDC->LineTo(x - hx, y + hy);
  DrawDC->LineTo(x - hx, y - hy);
}

void DrawCursorAt(int x, int y) {
  if (!DrawDC) return;
  const int type = CursorType & 127;
  if (type <= 1) {
    DrawCrosshair(x, y);
  } else if (type == 2) {
    SetPointerIfNew(PointerShape::Hidden);
  } else if (type == 3) {
    DrawCursorMarkerBox(x, y);
  } else if (type == 4) {
    SetPointerIfNew(PointerShape::Arrow);
  } else if (type <= 13) {
    SetPointerIfNew(PointerShape::Cross);
  } else if (type == 14) {
    SetPointerIfNew(PointerShape::Relief);
  } else if (type == 126) {
    SetPointerIfNew(PointerShape::Help);
  } else if (type == 127) {
    DrawXorArrow(x, y);
  }
  CrossX = static_cast<std::int16_t>(x);
  CrossY = static_cast<std::int16_t>(y);
  CursorShown = 1;
  CursorTypeShown = CursorType;
}

void HideCursor() {
  if (!CursorShown) return;
  if ((CursorTypeShown & 127) != 4) {
    // Erase with the type that was drawn, even when CursorType has changed
    // since, so that the XOR figure really goes away.
    const std::uint8_t current = CursorType;
    CursorType = CursorTypeShown;
    DrawCursorAt(CrossX, CrossY);
    CursorType = current;
  }
  CursorShown = 0;
}

}  // namespace pelo
