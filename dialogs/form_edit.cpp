// The one-line edit field of the form toolkit.
#include <algorithm>

#include "dialogs/form_controls.h"
#include "dialogs/form_paint.h"
#include "platform/key_codes.h"

namespace pelo {

using namespace formpaint;

namespace {

constexpr int kInnerMargin = 3;

bool Printable(std::uint8_t c) {
  return c >= 32 && c != 127;
}

}  // namespace

FormEdit::FormEdit() {
  Color = kFormWhiteRGB;
  Height = 21;
}

void FormEdit::SetText(const std::string& text) {
  Text = text;
  if (MaxLength > 0 && static_cast<int>(Text.size()) > MaxLength)
    Text.resize(static_cast<std::size_t>(MaxLength));
  CaretPos = static_cast<int>(Text.size());
  scroll_ = 0;
  Invalidate();
}

void FormEdit::Changed() {
  Invalidate();
  if (OnChange) OnChange();
}

void FormEdit::Paint(DeviceContext& dc, const FormRect& r) {
  Fill(dc, r, Usable() ? Color : kFormFaceRGB);
  Sunken(dc, r);
  const FormRect inner{r.x1 + 2 + kInnerMargin, r.y1 + 2, r.x2 - 2 - kInnerMargin, r.y2 - 2};
  const FontSpec font = Font();
  const int n = static_cast<int>(Text.size());
  CaretPos = std::clamp(CaretPos, 0, n);
  scroll_ = std::clamp(scroll_, 0, CaretPos);
  // Scroll so that the caret stays inside the field.
  while (scroll_ < CaretPos && TextWidth(dc,
                                         Text.substr(static_cast<std::size_t>(scroll_),
                                                     static_cast<std::size_t>(CaretPos - scroll_)),
                                         font) > inner.Width() - 1)
    ++scroll_;
  const int h = TextHeight(dc, font);
  const int ty = r.y1 + (r.Height() - h) / 2;
  PaintScope clip(dc, inner);
  formpaint::Text(dc, inner.x1, ty, Text.substr(static_cast<std::size_t>(scroll_)), font,
                  Usable() ? TextColor : kGreyTextRGB);
  if (Focused()) {
    const int cx = inner.x1 + TextWidth(dc,
                                        Text.substr(static_cast<std::size_t>(scroll_),
                                                    static_cast<std::size_t>(CaretPos - scroll_)),
                                        font);
    VLine(dc, cx, ty, ty + h - 1, kFormBlackRGB);
  }
}

bool FormEdit::KeyChar(std::uint8_t c) {
  const int n = static_cast<int>(Text.size());
  CaretPos = std::clamp(CaretPos, 0, n);
  if (c == kBackspace) {
    if (CaretPos == 0) return true;
    Text.erase(static_cast<std::size_t>(CaretPos - 1), 1);
    --CaretPos;
    Changed();
    return true;
  }
  if (!Printable(c)) return false;
  if (MaxLength > 0 && n >= MaxLength) return true;
  Text.insert(static_cast<std::size_t>(CaretPos), 1, static_cast<char>(c));
  ++CaretPos;
  Changed();
  return true;
}

bool FormEdit::KeyExtended(std::uint8_t scan) {
  const int n = static_cast<int>(Text.size());
  CaretPos = std::clamp(CaretPos, 0, n);
  switch (scan) {
    case kScanHome:
      CaretPos = 0;
      break;
    case kScanEnd:
      CaretPos = n;
      break;
    case kScanLeft:
      if (CaretPos > 0) --CaretPos;
      break;
    case kScanRight:
      if (CaretPos < n) ++CaretPos;
      break;
    case kScanDel:
      if (CaretPos < n) {
        Text.erase(static_cast<std::size_t>(CaretPos), 1);
        Changed();
      }
      return true;
    default:
      return false;
  }
  Invalidate();
  return true;
}

void FormEdit::MouseDown(int x, int, bool) {
  if (!DrawDC) return;
  const FormRect r = ScreenRect();
  const FontSpec font = Font();
  const int left = r.x1 + 2 + kInnerMargin;
  const int n = static_cast<int>(Text.size());
  int pos = std::clamp(scroll_, 0, n);
  // The caret goes to the character boundary nearest to the click.
  while (pos < n) {
    const std::string before =
        Text.substr(static_cast<std::size_t>(scroll_), static_cast<std::size_t>(pos - scroll_));
    const int w0 = TextWidth(*DrawDC, before, font);
    const int w1 = TextWidth(*DrawDC, before + Text[static_cast<std::size_t>(pos)], font);
    if (x < left + (w0 + w1) / 2) break;
    ++pos;
  }
  CaretPos = pos;
  Invalidate();
}

void FormEdit::FocusChanged() {
  Invalidate();
}

}  // namespace pelo
