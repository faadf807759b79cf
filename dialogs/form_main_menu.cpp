/*
 * Draws a menu bar and its drop-down list as one control and runs the chosen item. Places are
 * worked out afresh from Menus and the font: title widths add up along the bar, the list hangs
 * below its title and the items stack inside it, so painting and hit testing agree. PlaceOn has to
 * come first, as it sets the bar width that Open and CloseMenu build on. A press opens or closes a
 * list, and the release picks an item from it.
 */
#include "dialogs/form_main_menu.h"

#include <algorithm>

#include "dialogs/form_paint.h"
#include "platform/main_window.h"

namespace pelo {

using namespace formpaint;

namespace {

constexpr int kTitlePadding = 8;

int TextPixels(const std::string& text, const FontSpec& font) {
  // Without a device the width is estimated at 7 pixels a character.
  if (!DrawDC) return static_cast<int>(text.size()) * 7;
  return TextWidth(*DrawDC, text, font);
}

}  // namespace

std::string MenuCaptionText(const std::string& caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // A marker before another character is skipped, while a doubled one stands for itself: "Save
    // && &Exit" becomes "Save & Exit".
    if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] != '&') continue;
    if (caption[i] == '&') ++i;
    out += caption[i];
  }
  return out;
}

void FormMainMenu::PlaceOn(Form& form) {
  barWidth_ = form.ClientWidth;
  SetBounds(0, 0, barWidth_, kBarHeight);
}

// Returns the first item of that name over all menus, or null. The pointer leads into the menu's
// vector, so it must not be kept across adding or removing items or menus.
FormMenuItem* FormMainMenu::Item(const std::string& name) {
  for (FormMenu& m : Menus)
    for (FormMenuItem& i : m.Items)
      if (i.Name == name) return &i;
  return nullptr;
}

FormRect FormMainMenu::TitleRect(int menu) const {
  const FormRect r = ScreenRect();
  const FontSpec font = Font();
  int x = r.x1 + 2;
  for (int i = 0; i < static_cast<int>(Menus.size()); ++i) {
    const int w = TextPixels(MenuCaptionText(Menus[static_cast<std::size_t>(i)].Caption), font) +
                  2 * kTitlePadding;
    if (i == menu) return {x, r.y1 + 1, x + w - 1, r.y1 + kBarHeight - 2};
    x += w;
  }
  return {};
}

int FormMainMenu::ListWidth(int menu) const {
  const FontSpec font = Font();
  int text = 60, keys = 0;
  for (const FormMenuItem& i : Menus[static_cast<std::size_t>(menu)].Items) {
    text = std::max(text, TextPixels(MenuCaptionText(i.Caption), font));
    keys = std::max(keys, TextPixels(i.ShortCut, font));
  }
  // Of the 48 pixels, 20 lie left of the caption and 11 right of the shortcut as Paint places
  // them, which leaves 17 between the widest caption and the widest shortcut.
  return text + keys + 48;
}

FormRect FormMainMenu::ListRect(int menu) const {
  const FormRect title = TitleRect(menu);
  // Starts with the two-pixel edge above and below the items.
  int h = 4;
  for (const FormMenuItem& i : Menus[static_cast<std::size_t>(menu)].Items)
    h += i.Separator() ? kSeparatorHeight : kItemHeight;
  return {title.x1, title.y2 + 2, title.x1 + ListWidth(menu) - 1, title.y2 + 1 + h};
}

FormRect FormMainMenu::ItemRect(int menu, int item) const {
  if (menu < 0 || menu >= static_cast<int>(Menus.size())) return {};
  const FormRect list = ListRect(menu);
  int y = list.y1 + 2;
  const auto& items = Menus[static_cast<std::size_t>(menu)].Items;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const int h = items[static_cast<std::size_t>(i)].Separator() ? kSeparatorHeight : kItemHeight;
    if (i == item) return {list.x1 + 2, y, list.x2 - 2, y + h - 1};
    y += h;
  }
  return {};
}

void FormMainMenu::Open(int menu) {
  if (menu < 0 || menu >= static_cast<int>(Menus.size())) return;
  open_ = menu;
  // While open the control reaches over the form down to the list's end.
  const FormRect list = ListRect(menu);
  const FormRect r = ScreenRect();
  // The list is in screen coordinates, so the control's own corner is taken off. The width never
  // falls below the bar, but grows when the list reaches past its right end.
  SetBounds(Left, Top, std::max(barWidth_, list.x2 - r.x1 + 1), list.y2 - r.y1 + 1);
  Invalidate();
}

void FormMainMenu::CloseMenu() {
  if (open_ < 0) return;
  open_ = -1;
  SetBounds(Left, Top, barWidth_, kBarHeight);
  // The list lay over the form, so the form is repainted and not just this control.
  if (Owner()) Owner()->Repaint();
}

void FormMainMenu::Paint(DeviceContext& dc, const FormRect& r) {
  const FontSpec font = Font();
  // The bar is measured by barWidth_ because the control's bounds are larger while a list is open.
  const FormRect bar{r.x1, r.y1, r.x1 + barWidth_ - 1, r.y1 + kBarHeight - 1};
  Fill(dc, bar, kFormFaceRGB);
  HLine(dc, bar.x1, bar.x2, bar.y2, kShadowRGB);
  for (int m = 0; m < static_cast<int>(Menus.size()); ++m) {
    const FormRect t = TitleRect(m);
    if (m == open_) Sunken(dc, t);
    Text(dc, t.x1 + kTitlePadding, t.y1 + 2,
         MenuCaptionText(Menus[static_cast<std::size_t>(m)].Caption), font, TextColor);
  }
  if (open_ < 0) return;
  const FormRect list = ListRect(open_);
  Fill(dc, list, kFormFaceRGB);
  Raised(dc, list);
  const auto& items = Menus[static_cast<std::size_t>(open_)].Items;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const FormMenuItem& item = items[static_cast<std::size_t>(i)];
    const FormRect ir = ItemRect(open_, i);
    if (item.Separator()) {
      HLine(dc, ir.x1 + 2, ir.x2 - 2, ir.CentreY(), kShadowRGB);
      HLine(dc, ir.x1 + 2, ir.x2 - 2, ir.CentreY() + 1, kLightRGB);
      continue;
    }
    const ColorRef ink = item.Enabled ? TextColor : kGreyTextRGB;
    Text(dc, ir.x1 + 18, ir.y1 + 2, MenuCaptionText(item.Caption), font, ink);
    if (!item.ShortCut.empty())
      Text(dc, ir.x2 - 8 - TextPixels(item.ShortCut, font), ir.y1 + 2, item.ShortCut, font, ink);
  }
}

void FormMainMenu::MouseDown(int x, int y, bool) {
  // Titles are tested before the list. A press on the open title closes it, one on another title
  // switches over, and one inside the list changes nothing until the release.
  openedByThisPress_ = false;
  for (int m = 0; m < static_cast<int>(Menus.size()); ++m) {
    if (!TitleRect(m).Contains(x, y)) continue;
    if (open_ == m) {
      CloseMenu();
    } else {
      if (open_ >= 0) CloseMenu();
      Open(m);
      openedByThisPress_ = true;
    }
    return;
  }
  if (open_ >= 0 && !ListRect(open_).Contains(x, y)) CloseMenu();
}

void FormMainMenu::MouseUp(int x, int y) {
  // The release that ends the opening click must not count as a choice; the next press clears the
  // flag.
  if (open_ < 0 || openedByThisPress_) return;
  const int menu = open_;
  auto& items = Menus[static_cast<std::size_t>(menu)].Items;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    FormMenuItem& item = items[static_cast<std::size_t>(i)];
    if (item.Separator() || !ItemRect(menu, i).Contains(x, y)) continue;
    // A disabled item neither runs nor closes the list.
    if (!item.Enabled) return;
    // Closed before the handler is called, so the handler finds the control back at bar height
    // with no menu open.
    CloseMenu();
    if (item.OnClick) item.OnClick();
    return;
  }
}

}  // namespace pelo
