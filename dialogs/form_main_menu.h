#pragma once
// The main menu of a form: a bar of titles along the top of the client
// area; a click on a title opens its items below it, a click on an item
// runs it, a click on the title again or beside the open list closes it.
// "&" in a caption marks the letter that is underlined.
#include <functional>
#include <string>
#include <vector>

#include "dialogs/form_controls.h"

namespace pelo {

struct FormMenuItem {
  std::string Name;
  std::string Caption;  // "-" draws a separator
  std::string ShortCut;
  bool Enabled = true;
  std::function<void()> OnClick;
  bool Separator() const { return Caption == "-"; }
};

struct FormMenu {
  std::string Name;
  std::string Caption;
  std::vector<FormMenuItem> Items;
};

class FormMainMenu : public FormControl {
 public:
  static constexpr int kBarHeight = 19;
  static constexpr int kItemHeight = 18;
  static constexpr int kSeparatorHeight = 8;

  std::vector<FormMenu> Menus;
  int OpenIndex() const { return open_; }

  // Lays the bar over the form's client width.
  void PlaceOn(Form& form);
  FormMenuItem* Item(const std::string& name);
  // Where a title and an item of the open list lie on the screen.
  FormRect TitleRect(int menu) const;
  FormRect ItemRect(int menu, int item) const;
  void Open(int menu);
  void CloseMenu();

  void Paint(DeviceContext& dc, const FormRect& r) override;
  void MouseDown(int x, int y, bool doubleClick) override;
  void MouseUp(int x, int y) override;

 private:
  FormRect ListRect(int menu) const;
  int ListWidth(int menu) const;
  int open_ = -1;
  int barWidth_ = 0;
  bool openedByThisPress_ = false;
};

// A caption without its "&" markers.
std::string MenuCaptionText(const std::string& caption);

}  // namespace pelo
