// The drop-down list of the form toolkit.
#include <algorithm>

#include "dialogs/form_controls.h"
#include "dialogs/form_paint.h"
#include "platform/key_codes.h"
#include "platform/main_window.h"

namespace pelo {

using namespace formpaint;

FormComboBox::FormComboBox() {
  Color = kFormWhiteRGB;
  Height = 21;
}

// Frees the saved screen area if the list is still open; the screen itself is put back only by
// CloseList.
FormComboBox::~FormComboBox() {
  delete under_;
}

// Adds two pixels to the text height. Without a drawing context the font size stands in for it.
int FormComboBox::ItemHeight() const {
  return std::max(1, (DrawDC ? TextHeight(*DrawDC, Font()) : FontPixels) + 2);
}

// Rows shown at once: 3 items with a DropDownCount of 8 give 3 rows, 20 items give 8. At least one
// row is counted, even for an empty list.
int FormComboBox::DropCount() const {
  return std::clamp(static_cast<int>(Items.size()), 1, std::max(1, DropDownCount));
}

FormRect FormComboBox::ButtonRect() const {
  const FormRect r = ScreenRect();
  return {r.x2 - 1 - kScrollBarSize, r.y1 + 2, r.x2 - 2, r.y2 - 2};
}

// Worked out afresh on each call, with two extra pixels for the border. Items, font and
// DropDownCount must therefore stay unchanged while the list is open, or CloseList could put the
// saved area back at another place.
FormRect FormComboBox::DropRect() const {
  const FormRect r = ScreenRect();
  const int h = DropCount() * ItemHeight() + 2;
  // Below the box when it fits on the screen, else above it.
  int y1 = r.y2 + 1;
  // A list that fits neither below nor above stays below.
  if (y1 + h - 1 > ScreenMaxY && r.y1 - h >= 0) y1 = r.y1 - h;
  return {r.x1, y1, r.x2, y1 + h - 1};
}

// Gives a default rectangle for an item scrolled out of view. Rows end before the scroll bar when
// there are more items than rows.
FormRect FormComboBox::DropItemRect(int i) const {
  const int n = static_cast<int>(Items.size());
  if (i < dropTop_ || i >= dropTop_ + DropCount() || i >= n) return {};
  const FormRect d = DropRect();
  const int y = d.y1 + 1 + (i - dropTop_) * ItemHeight();
  const int x2 = n > DropCount() ? d.x2 - 1 - kScrollBarSize : d.x2 - 1;
  return {d.x1 + 1, y, x2, y + ItemHeight() - 1};
}

// Callers may pass a number beyond either end, as KeyExtended does; it is pulled back into the
// list. OnChange runs after ItemIndex is set, and only when the choice really changed.
void FormComboBox::Choose(int i) {
  const int n = static_cast<int>(Items.size());
  if (n == 0) return;
  i = std::clamp(i, 0, n - 1);
  const bool changed = i != ItemIndex;
  ItemIndex = i;
  Invalidate();
  if (changed && OnChange) OnChange();
}

void FormComboBox::Paint(DeviceContext& dc, const FormRect& r) {
  Fill(dc, r, Usable() ? Color : kFormFaceRGB);
  Sunken(dc, r);
  const FormRect b = ButtonRect();
  Fill(dc, b, kFormFaceRGB);
  Raised(dc, b);
  Arrow(dc, b, 1, Usable() ? kFormBlackRGB : kGreyTextRGB);
  const FormRect t{r.x1 + 3, r.y1 + 3, b.x1 - 2, r.y2 - 3};
  const FontSpec font = Font();
  // While the list is open the mark belongs to the hot row there, so the box itself is drawn
  // without it.
  const bool focused = Focused() && !dropped_;
  if (focused) Fill(dc, t, kSelectionRGB);
  const int n = static_cast<int>(Items.size());
  if (ItemIndex >= 0 && ItemIndex < n) {
    PaintScope clip(dc, t);
    formpaint::Text(dc, t.x1 + 2, t.y1 + (t.Height() - TextHeight(dc, font)) / 2,
                    Items[static_cast<std::size_t>(ItemIndex)], font,
                    focused ? kFormWhiteRGB : (Usable() ? TextColor : kGreyTextRGB));
  }
  if (focused) FocusRect(dc, t);
}

// The form calls this after painting other controls so that the list stays on top of them. It
// needs no call to Present from the caller.
void FormComboBox::PaintPopup() {
  if (!dropped_ || !DrawDC) return;
  DeviceContext& dc = *DrawDC;
  const FormRect d = DropRect();
  PaintScope scope(dc, d);
  Fill(dc, d, kFormWhiteRGB);
  Outline(dc, d, kFormBlackRGB);
  const FontSpec font = Font();
  const int n = static_cast<int>(Items.size());
  for (int i = dropTop_; i < n && i < dropTop_ + DropCount(); ++i) {
    const FormRect ir = DropItemRect(i);
    PaintScope clip(dc, ir);
    if (i == hot_) Fill(dc, ir, kSelectionRGB);
    formpaint::Text(dc, ir.x1 + 2, ir.y1 + 1, Items[static_cast<std::size_t>(i)], font,
                    i == hot_ ? kFormWhiteRGB : TextColor);
  }
  if (n > DropCount()) {
    // Position, range and page come from the list itself. PopupMouseDown builds a bar with the
    // same values, so that a click hits what was drawn.
    ScrollBar bar{{d.x2 - kScrollBarSize, d.y1 + 1, d.x2 - 1, d.y2 - 1},
                  true,
                  dropTop_,
                  n - DropCount(),
                  DropCount()};
    bar.Paint(dc);
  }
  if (MainWindow) MainWindow->Present();
}

void FormComboBox::OpenList() {
  Form* form = Owner();
  if (dropped_ || !form || !form->Showing() || Items.empty()) return;
  // A form has one open list at most. The other one must go first, or its pixels would be saved as
  // the background of this one.
  if (form->popup_) form->popup_->CloseList();
  const int n = static_cast<int>(Items.size());
  hot_ = std::clamp(ItemIndex, 0, n - 1);
  // Places the hot row last when it lies beyond the first page: with 20 items, 8 rows and item 9
  // hot, the list starts at 9 - 8 + 1 = 2. With item 3 hot it starts at 0.
  dropTop_ = std::clamp(hot_ - DropCount() + 1, 0, std::max(0, n - DropCount()));
  dropped_ = true;
  const FormRect d = DropRect();
  // The background must be saved before PaintPopup draws over it.
  SaveScreenArea(d.x1, d.y1, d.x2, d.y2, under_);
  form->popup_ = this;
  Invalidate();
  PaintPopup();
}

void FormComboBox::CloseList() {
  // Other methods call this without asking whether the list is open, so a closed list must be left
  // alone.
  if (!dropped_) return;
  const FormRect d = DropRect();
  dropped_ = false;
  if (Form* form = Owner(); form && form->popup_ == this) form->popup_ = nullptr;
  RestoreScreenArea(d.x1, d.y1, under_);
  delete under_;
  under_ = nullptr;
  Invalidate();
}

bool FormComboBox::PopupMouseDown(int x, int y) {
  const FormRect d = DropRect();
  const int n = static_cast<int>(Items.size());
  if (n > DropCount() && x >= d.x2 - kScrollBarSize && d.Contains(x, y)) {
    ScrollBar bar{{d.x2 - kScrollBarSize, d.y1 + 1, d.x2 - 1, d.y2 - 1},
                  true,
                  dropTop_,
                  n - DropCount(),
                  DropCount()};
    // Scrolling with the bar leaves the list open and the hot row unchanged.
    dropTop_ = bar.Step(bar.HitTest(x, y));
    PaintPopup();
    return true;
  }
  for (int i = dropTop_; i < n && i < dropTop_ + DropCount(); ++i) {
    if (DropItemRect(i).Contains(x, y)) {
      // The list closes before the choice is made, so an OnChange handler finds the screen
      // restored.
      CloseList();
      Choose(i);
      return true;
    }
  }
  // A click anywhere else only closes the list.
  CloseList();
  return d.Contains(x, y) || ScreenRect().Contains(x, y);
}

// An open list takes all characters, even those it has no use for. Esc therefore closes just the
// list and leaves the form open.
bool FormComboBox::KeyChar(std::uint8_t c) {
  if (!dropped_) return false;
  if (c == kEnter) {
    const int chosen = hot_;
    CloseList();
    Choose(chosen);
    return true;
  }
  if (c == kEsc || c == kTab) {
    CloseList();
    return true;
  }
  return true;
}

bool FormComboBox::KeyExtended(std::uint8_t scan) {
  const int n = static_cast<int>(Items.size());
  if (n == 0) return false;
  int step = 0;
  switch (scan) {
    case kScanUp:
    case kScanLeft:
      step = -1;
      break;
    case kScanDown:
    case kScanRight:
      step = 1;
      break;
    case kScanPgUp:
      step = -DropCount();
      break;
    case kScanPgDn:
      step = DropCount();
      break;
    // Home and End step by the whole length and rely on clamping to stop at the first or last
    // item.
    case kScanHome:
      step = -n;
      break;
    case kScanEnd:
      step = n;
      break;
    case kScanF4:  // F4 opens and closes the list
      if (dropped_)
        CloseList();
      else
        OpenList();
      return true;
    default:
      return false;
  }
  // In an open list the keys move only the hot row, and Enter makes the choice; in a closed one
  // they choose at once.
  if (dropped_) {
    hot_ = std::clamp(hot_ + step, 0, n - 1);
    // Scrolls just far enough to bring the hot row back into view at the nearer edge.
    if (hot_ < dropTop_) dropTop_ = hot_;
    if (hot_ >= dropTop_ + DropCount()) dropTop_ = hot_ - DropCount() + 1;
    PaintPopup();
    return true;
  }
  // With nothing chosen yet, whichever of these keys comes first selects item 0.
  Choose(ItemIndex < 0 ? 0 : ItemIndex + step);
  return true;
}

void FormComboBox::MouseDown(int, int, bool) {
  OpenList();
}

bool FormComboBox::Wheel(int delta) {
  if (dropped_) {
    const int n = static_cast<int>(Items.size());
    // A wheel notch is 120, so one notch up shows the list one row earlier. The hot row does not
    // move with it.
    dropTop_ = std::clamp(dropTop_ - delta / 120, 0, std::max(0, n - DropCount()));
    PaintPopup();
    return true;
  }
  return false;
}

void FormComboBox::FocusChanged() {
  // A list must not stay open over a form whose focus has moved on.
  if (!Focused()) CloseList();
  Invalidate();
}

}  // namespace pelo
