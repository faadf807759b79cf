// Labels, buttons, check boxes, panels and paint boxes of the form toolkit.
#include <algorithm>

#include "dialogs/form_controls.h"
#include "dialogs/form_paint.h"

namespace pelo {

using namespace formpaint;

namespace {

// A control without a parent panel takes the colour of its form, and one without a form the common
// face colour.
ColorRef ParentColor(const FormControl& c) {
  if (c.Parent) return c.Parent->Color;
  return c.Owner() ? c.Owner()->Color : kFormFaceRGB;
}

}  // namespace

// Filling the whole rectangle first removes a longer caption drawn before. For a label from x 10
// to 109 and a text 40 wide, centring starts at 10 + 30 = 40 and right alignment at 110 - 40 = 70.
void FormLabel::Paint(DeviceContext& dc, const FormRect& r) {
  Fill(dc, r, Transparent ? ParentColor(*this) : Color);
  const FontSpec font = Font();
  const int w = TextWidth(dc, Caption, font);
  int x = r.x1;
  if (Alignment == 1) x = r.x1 + (r.Width() - w) / 2;
  if (Alignment == 2) x = r.x2 + 1 - w;
  Text(dc, x, r.y1, Caption, font, Enabled ? TextColor : kGreyTextRGB);
}

void FormButton::Click() {
  if (!Usable()) return;
  Form* form = Owner();
  // The handler runs before ModalResult is read, so it can still set or clear the result and so
  // decide whether the form closes.
  if (OnClick) OnClick();
  if (ModalResult != kMrNone && form) form->Close(ModalResult);
}

void FormButton::Paint(DeviceContext& dc, const FormRect& r) {
  Fill(dc, r, Color);
  FormRect face = r;
  // The default button (or the focused one) carries a black outer line.
  const bool marked = Default || Focused();
  if (marked) {
    Outline(dc, r, kFormBlackRGB);
    face = Inset(r, 1);
  }
  if (pressed_) {
    Outline(dc, face, kShadowRGB);
  } else {
    Raised(dc, face);
  }
  const FontSpec font = Font();
  const int w = TextWidth(dc, Caption, font);
  const int h = TextHeight(dc, font);
  // A pressed caption moves one pixel right and down along with the sunken face.
  const int shift = pressed_ ? 1 : 0;
  const int tx = r.x1 + (r.Width() - w) / 2 + shift, ty = r.y1 + (r.Height() - h) / 2 + shift;
  if (Usable()) {
    Text(dc, tx, ty, Caption, font, TextColor);
  } else {
    // A light copy one pixel lower right beneath the grey text makes a disabled caption look
    // engraved.
    Text(dc, tx + 1, ty + 1, Caption, font, kLightRGB);
    Text(dc, tx, ty, Caption, font, kGreyTextRGB);
  }
  if (Focused()) FocusRect(dc, Inset(r, 4));
}

bool FormButton::KeyChar(std::uint8_t c) {
  if (c != ' ' && c != 13) return false;
  Click();
  return true;
}

// held_ lasts from press to release, while pressed_ follows the pointer and decides how the button
// is drawn.
void FormButton::MouseDown(int, int, bool) {
  held_ = pressed_ = true;
  Invalidate();
}

void FormButton::MouseMove(int x, int y) {
  const bool inside = ScreenRect().Contains(x, y);
  // Dragging off the button draws it raised and dragging back draws it pressed again; it is
  // repainted only when that changes.
  if (held_ && inside != pressed_) {
    pressed_ = inside;
    Invalidate();
  }
}

void FormButton::MouseUp(int x, int y) {
  const bool inside = ScreenRect().Contains(x, y);
  // The button is up and repainted before Click runs, as the handler may take long or open another
  // form.
  held_ = pressed_ = false;
  Invalidate();
  // A click counts when the button is let go over it.
  if (inside) Click();
}

void FormCheckBox::Toggle() {
  if (!Usable()) return;
  // The new state is set before OnClick, so a handler that reads Checked sees what the user just
  // chose.
  Checked = !Checked;
  Invalidate();
  if (OnClick) OnClick();
}

void FormCheckBox::Paint(DeviceContext& dc, const FormRect& r) {
  Fill(dc, r, ParentColor(*this));
  const int size = 13;
  // Centres the 13 pixel box: in a height of 20 it starts at row 3. A lower control keeps the box
  // at its top edge.
  const int by = r.y1 + std::max(0, (r.Height() - size) / 2);
  const FormRect box{r.x1, by, r.x1 + size - 1, by + size - 1};
  Fill(dc, box, Usable() ? kFormWhiteRGB : kFormFaceRGB);
  Sunken(dc, box);
  if (Checked) {
    const ColorRef ink = Usable() ? kFormBlackRGB : kGreyTextRGB;
    for (int i = 0; i < 7; ++i) {
      const int x = box.x1 + 3 + i;
      // The seven strokes start at rows 5, 6, 7, 6, 5, 4 and 3 of the box and are three pixels
      // high, which draws a tick with its low point at the third stroke.
      const int y = i < 3 ? box.y1 + 5 + i : box.y1 + 7 - (i - 2);
      VLine(dc, x, y, y + 2, ink);
    }
  }
  const FontSpec font = Font();
  const int h = TextHeight(dc, font);
  const int tx = box.x2 + 5, ty = r.y1 + (r.Height() - h) / 2;
  Text(dc, tx, ty, Caption, font, Usable() ? TextColor : kGreyTextRGB);
  if (Focused() && !Caption.empty())
    FocusRect(dc, {tx - 2, ty - 1, tx + TextWidth(dc, Caption, font) + 1, ty + h});
}

bool FormCheckBox::KeyChar(std::uint8_t c) {
  if (c != ' ') return false;
  Toggle();
  return true;
}

// The box changes on release and only when the pointer is still over it, so a press can be undone
// by dragging away.
void FormCheckBox::MouseUp(int x, int y) {
  if (ScreenRect().Contains(x, y)) Toggle();
}

// Children are placed from here, which moves them inside the border line when there is one.
int FormPanel::ClientX() const {
  return ScreenRect().x1 + (BorderSingle ? 1 : 0);
}

int FormPanel::ClientY() const {
  return ScreenRect().y1 + (BorderSingle ? 1 : 0);
}

void FormPanel::Paint(DeviceContext& dc, const FormRect& r) {
  Fill(dc, r, Color);
  if (BorderSingle) Outline(dc, r, kFormBlackRGB);
  if (!Caption.empty()) {
    const FontSpec font = Font();
    Text(dc, r.x1 + (r.Width() - TextWidth(dc, Caption, font)) / 2,
         r.y1 + (r.Height() - TextHeight(dc, font)) / 2, Caption, font, TextColor);
  }
}

void FormPaintBox::Paint(DeviceContext& dc, const FormRect& r) {
  if (!OnPaint) return;
  // Pen, brush, colour and viewport are shared by the program's drawing code. They are put back so
  // that whatever OnPaint sets does not leak into later painting.
  const HostPen pen = PenSpec;
  const HostBrush brush = BrushSpec;
  const ColorCode color = CurrentColor;
  const ViewportRecord viewport = Viewport;
  OnPaint(dc, r);
  PenSpec = pen;
  BrushSpec = brush;
  CurrentColor = color;
  Viewport = viewport;
}

}  // namespace pelo
