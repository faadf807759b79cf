// The list box of the form toolkit.
#include <algorithm>

#include "dialogs/form_controls.h"
#include "dialogs/form_paint.h"
#include "platform/key_codes.h"

namespace pelo {

using namespace formpaint;

FormListBox::FormListBox() {
  Color = kFormWhiteRGB;
}

int FormListBox::ItemHeight() const {
  // Two pixels go on top of the text height, one of them above the text. Before there is a device
  // the font's pixel size stands in. The result is at least 1 because VisibleItems divides by it.
  return std::max(1, (DrawDC ? TextHeight(*DrawDC, Font()) : FontPixels) + 2);
}

int FormListBox::VisibleItems() const {
  // The 4 pixels are the two-pixel edge at top and bottom. Only whole rows count: a height of 100
  // with rows of 15 gives 96 / 15 = 6.
  return std::max(1, (Height - 4) / ItemHeight());
}

bool FormListBox::NeedsBar() const {
  return static_cast<int>(Items.size()) > VisibleItems();
}

FormRect FormListBox::VerticalBarRect() const {
  if (!NeedsBar()) return {};
  const FormRect r = ScreenRect();
  return {r.x2 - 1 - kScrollBarSize, r.y1 + 2, r.x2 - 2, r.y2 - 2};
}

FormRect FormListBox::ItemRect(int i) const {
  // Rows scrolled out of view have no place on the screen and give the default rectangle.
  if (i < TopIndex || i >= TopIndex + VisibleItems() || i >= static_cast<int>(Items.size()))
    return {};
  const FormRect r = ScreenRect();
  const int x2 = NeedsBar() ? r.x2 - 2 - kScrollBarSize : r.x2 - 2;
  const int y = r.y1 + 2 + (i - TopIndex) * ItemHeight();
  return {r.x1 + 2, y, x2, y + ItemHeight() - 1};
}

void FormListBox::ClampTop() {
  const int n = static_cast<int>(Items.size());
  // The last page stays full: 20 items with 6 visible stop at top row 14.
  TopIndex = std::clamp(TopIndex, 0, std::max(0, n - VisibleItems()));
}

// An index out of range clears the selection. The view scrolls just far enough to show the item:
// with 6 visible rows, item 9 below the view makes row 4 the top. OnSelect is not called from
// here; that is left to Select.
void FormListBox::SetItemIndex(int i) {
  const int n = static_cast<int>(Items.size());
  ItemIndex = (i >= 0 && i < n) ? i : -1;
  if (ItemIndex >= 0) {
    if (ItemIndex < TopIndex) TopIndex = ItemIndex;
    if (ItemIndex >= TopIndex + VisibleItems()) TopIndex = ItemIndex - VisibleItems() + 1;
  }
  ClampTop();
  Invalidate();
}

void FormListBox::SetItems(std::vector<std::string> items) {
  Items = std::move(items);
  ItemIndex = -1;
  TopIndex = 0;
  Invalidate();
}

void FormListBox::Select(int i) {
  const int n = static_cast<int>(Items.size());
  // An empty list has to leave before the clamp, whose upper bound would be -1.
  if (n == 0) return;
  i = std::clamp(i, 0, n - 1);
  const bool changed = i != ItemIndex;
  SetItemIndex(i);
  // The handler runs last, when index and view are settled, and not when a key at either end of
  // the list lands on the same item.
  if (changed && OnSelect) OnSelect();
}

bool FormListBox::WantsEnter() const {
  return static_cast<bool>(OnEnterKey);
}

void FormListBox::Paint(DeviceContext& dc, const FormRect& r) {
  ClampTop();
  Fill(dc, r, Usable() ? Color : kFormFaceRGB);
  Sunken(dc, r);
  const FontSpec font = Font();
  const int n = static_cast<int>(Items.size());
  for (int i = TopIndex; i < n && i < TopIndex + VisibleItems(); ++i) {
    const FormRect ir = ItemRect(i);
    // Each row gets its own clip, so a long text cannot run into the scroll bar.
    PaintScope clip(dc, ir);
    const bool selected = i == ItemIndex;
    if (selected) Fill(dc, ir, Focused() ? kSelectionRGB : MakeRgb(192, 192, 192));
    formpaint::Text(dc, ir.x1 + 2, ir.y1 + 1, Items[static_cast<std::size_t>(i)], font,
                    selected && Focused() ? kFormWhiteRGB : TextColor);
    if (selected && Focused()) FocusRect(dc, ir);
  }
  if (NeedsBar()) {
    ScrollBar bar{VerticalBarRect(), true, TopIndex, n - VisibleItems(), VisibleItems()};
    bar.Paint(dc);
  }
}

bool FormListBox::KeyChar(std::uint8_t c) {
  if (c == kEnter && OnEnterKey) return OnEnterKey();
  return false;
}

bool FormListBox::KeyExtended(std::uint8_t scan) {
  const int n = static_cast<int>(Items.size());
  switch (scan) {
    case kScanUp:
      // With nothing selected, both arrow keys begin at the first item.
      Select(ItemIndex < 0 ? 0 : ItemIndex - 1);
      return true;
    case kScanDown:
      Select(ItemIndex < 0 ? 0 : ItemIndex + 1);
      return true;
    case kScanPgUp:
      // A page is one row less than the view, so one row carries over: with 6 visible, item 10
      // goes to item 5.
      Select(std::max(0, ItemIndex) - VisibleItems() + 1);
      return true;
    case kScanPgDn:
      Select(std::max(0, ItemIndex) + VisibleItems() - 1);
      return true;
    case kScanHome:
    case kScanCtrlHome:
      Select(0);
      return true;
    case kScanEnd:
    case kScanCtrlEnd:
      Select(n - 1);
      return true;
    default:
      return false;
  }
}

void FormListBox::MouseDown(int x, int y, bool doubleClick) {
  if (NeedsBar() && VerticalBarRect().Contains(x, y)) {
    const int n = static_cast<int>(Items.size());
    ScrollBar bar{VerticalBarRect(), true, TopIndex, n - VisibleItems(), VisibleItems()};
    const ScrollBar::Part part = bar.HitTest(x, y);
    // A press on the thumb only notes where the drag starts; MouseMove does the scrolling.
    if (part == ScrollBar::Part::Thumb) {
      dragFrom_ = TopIndex;
      dragY_ = y;
      return;
    }
    TopIndex = bar.Step(part);
    Invalidate();
    return;
  }
  const int n = static_cast<int>(Items.size());
  for (int i = TopIndex; i < n && i < TopIndex + VisibleItems(); ++i) {
    if (!ItemRect(i).Contains(x, y)) continue;
    Select(i);
    if (doubleClick && OnDoubleClick) OnDoubleClick();
    return;
  }
}

void FormListBox::MouseMove(int, int y) {
  if (dragFrom_ < 0 || !NeedsBar()) return;
  const int n = static_cast<int>(Items.size());
  // The bar is built with the top row from the start of the drag and the whole distance moved
  // since, so rounding does not add up from one move to the next.
  ScrollBar bar{VerticalBarRect(), true, dragFrom_, n - VisibleItems(), VisibleItems()};
  const int top = bar.DragTo(dragFrom_, y - dragY_);
  if (top != TopIndex) {
    TopIndex = top;
    Invalidate();
  }
}

void FormListBox::MouseUp(int, int) {
  dragFrom_ = -1;
}

bool FormListBox::Wheel(int delta) {
  // 120 is one wheel notch and scrolls three rows; a positive delta goes towards the top.
  TopIndex -= delta / 120 * 3;
  ClampTop();
  Invalidate();
  return true;
}

}  // namespace pelo
