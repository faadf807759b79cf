#include "dialogs/form_controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/messages.h"
#include "platform/input.h"
#include "tests/support/dialog_script.h"
#include "tests/support/dialog_test_support.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

using test::DialogScript;
using test::HeadlessScreen;
using test::InputScript;
using test::kEnter;
using test::kEsc;
using test::kTab;

// A form with two edit fields, a check box and OK and cancel buttons.
struct EditForm : Form {
  EditForm() {
    Caption = "Test";
    ClientWidth = 300;
    ClientHeight = 160;
    first.SetBounds(10, 10, 200, 21);
    second.SetBounds(10, 40, 200, 21);
    check.SetBounds(10, 70, 150, 20);
    check.Caption = "Option";
    ok.SetBounds(10, 120, 80, 25);
    ok.Caption = "OK";
    ok.ModalResult = kMrOk;
    ok.Default = true;
    cancel.SetBounds(100, 120, 80, 25);
    cancel.Caption = "Abbrechen";
    cancel.ModalResult = kMrCancel;
    cancel.Cancel = true;
  }
  FormEdit& first = Add<FormEdit>();
  FormEdit& second = Add<FormEdit>();
  FormCheckBox& check = Add<FormCheckBox>();
  FormButton& ok = Add<FormButton>();
  FormButton& cancel = Add<FormButton>();
};

TEST(FormControls, TypingTabAndEnterFillTheFieldsAndAnswerOk) {
  HeadlessScreen screen(800, 600);
  InputScript script(screen);
  EditForm form;
  script.text("abc").keys({kTab}).text("xy").extended(71).text("Z").extended(79).keys({8});
  script.keys({kTab, ' ', kEnter});
  EXPECT_EQ(form.ShowModal(), kMrOk);
  EXPECT_EQ(form.first.Text, "abc");
  EXPECT_EQ(form.second.Text, "Zx");
  EXPECT_TRUE(form.check.Checked);
  EXPECT_EQ(script.overruns, 0);
}

TEST(FormControls, EditKeysMoveTheCaretAndDelete) {
  HeadlessScreen screen(800, 600);
  InputScript script(screen);
  EditForm form;
  form.first.SetText("hello");
  // Home, Delete, right, right, Backspace, End, left, typed character.
  script.extended(71).extended(83).extended(77).extended(77).keys({8}).extended(79);
  script.extended(75).text("!").keys({kEnter});
  EXPECT_EQ(form.ShowModal(), kMrOk);
  EXPECT_EQ(form.first.Text, "el!o");
}

TEST(FormControls, EscCloseBoxAndCloseQueryDecideHowTheFormCloses) {
  HeadlessScreen screen(800, 600);
  {
    InputScript script(screen);
    EditForm form;
    script.text("abc").keys({kEsc});
    EXPECT_EQ(form.ShowModal(), kMrCancel);
  }
  {
    InputScript script(screen);
    EditForm form;
    const FormRect box = form.CloseBoxRect();
    script.click(box.CentreX(), box.CentreY());
    EXPECT_EQ(form.ShowModal(), kMrCancel);
    EXPECT_EQ(script.overruns, 0);
  }
  {
    // A form without a cancel button still closes on Esc.
    InputScript script(screen);
    Form form;
    form.Add<FormEdit>().SetBounds(5, 5, 100, 21);
    script.keys({kEsc});
    EXPECT_EQ(form.ShowModal(), kMrCancel);
  }
  {
    struct Refusing : EditForm {
      std::vector<int> asked;
      bool CloseQuery(int result) override {
        asked.push_back(result);
        return asked.size() > 1;
      }
    } form;
    InputScript script(screen);
    script.keys({kEnter}).keys({kEsc});
    EXPECT_EQ(form.ShowModal(), kMrCancel);
    EXPECT_EQ(form.asked, (std::vector<int>{kMrOk, kMrCancel}));
  }
}

TEST(FormControls, ShiftTabMovesTheFocusBack) {
  HeadlessScreen screen(800, 600);
  InputScript script(screen);
  EditForm form;
  // Shift held over a Tab from the window system: the focus goes back from
  // the second field to the first.
  screen.window().QueueMessage(WM_KEYDOWN, VK_SHIFT,
                               MakeKeyLParam(1, 42, false, false, false, false));
  screen.window().QueueMessage(WM_CHAR, 9, 1);
  screen.window().QueueMessage(WM_KEYUP, VK_SHIFT, MakeKeyLParam(1, 42, false, false, true, true));
  script.text("b").keys({kTab}).text("c").keys({kEnter});
  form.SetFocus(form.second);
  EXPECT_EQ(form.ShowModal(), kMrOk);
  EXPECT_EQ(form.first.Text, "b");
  EXPECT_EQ(form.second.Text, "c");
}

TEST(FormControls, ClicksFocusToggleAndPressButtons) {
  HeadlessScreen screen(800, 600);
  InputScript script(screen);
  EditForm form;
  int clicks = 0;
  form.ok.OnClick = [&] { ++clicks; };
  const FormRect second = form.second.ScreenRect();
  const FormRect check = form.check.ScreenRect();
  const FormRect ok = form.ok.ScreenRect();
  script.click(second.x1 + 20, second.CentreY()).text("q");
  script.click(check.x1 + 5, check.CentreY());
  script.click(ok.CentreX(), ok.CentreY());
  EXPECT_EQ(form.ShowModal(), kMrOk);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form.second.Text, "q");
  EXPECT_TRUE(form.check.Checked);
  EXPECT_EQ(script.overruns, 0);
}

TEST(FormControls, DisabledAndHiddenControlsTakeNeitherClicksNorFocus) {
  HeadlessScreen screen(800, 600);
  InputScript script(screen);
  EditForm form;
  form.first.Enabled = false;
  form.check.Visible = false;
  const FormRect first = form.first.ScreenRect();
  script.click(first.CentreX(), first.CentreY()).text("z").keys({kTab}).keys({' '});
  // The focus starts in the second field; Tab skips the hidden check box to OK,
  // whose Space closes the form.
  EXPECT_EQ(form.ShowModal(), kMrOk);
  EXPECT_EQ(form.first.Text, "");
  EXPECT_EQ(form.second.Text, "z");
  EXPECT_FALSE(form.check.Checked);
}

TEST(FormControls, ScreenUnderTheFormIsPutBackAndAnIdleLoopBlocks) {
  HeadlessScreen screen(800, 600);
  DialogScript::PaintPattern();
  DialogScript probe(screen);
  const std::vector<ColorRef> before = probe.Snapshot();
  InputScript script(screen);
  EditForm form;
  for (int i = 0; i < 5; ++i) script.idle();
  const std::uint64_t start = screen.clock().NowMs();
  // No answer queued: the script's Esc ends the form after the idle waits.
  EXPECT_EQ(form.ShowModal(), kMrCancel);
  EXPECT_EQ(script.overruns, 1);
  EXPECT_GE(screen.clock().NowMs() - start, 50u);
  EXPECT_EQ(test::DiffCount(before, probe.Snapshot()), 0);
}

TEST(FormControls, AScreenRebuildUnderTheFormShowsItAgainAndIsPutBack) {
  // The whole window and then only its left part are rebuilt while the form
  // is open: the form stays on top, and what it puts back is the rebuilt
  // screen where it was rebuilt and the old screen elsewhere.
  for (const bool whole : {true, false}) {
    HeadlessScreen screen(800, 600);
    DialogScript::PaintPattern();
    DialogScript probe(screen);
    const std::vector<ColorRef> before = probe.Snapshot();
    constexpr ColorRef kRebuilt = MakeRgb(255, 0, 0);
    RepaintHook = [] {
      FillBoxRGB(PaintUpdateRect.left, PaintUpdateRect.top, PaintUpdateRect.right - 1,
                 PaintUpdateRect.bottom - 1, kRebuilt);
      ViewState = 2;
    };
    Form form;
    const FormRect w = form.WindowRect(), c = form.ClientRect();
    const int split = w.x1 + 40;
    int step = 0;
    ColorRef leftAfter = 0, rightAfter = 0;
    screen.window().onIdle = [&](HeadlessWindow& win) {
      if (step == 0) {
        if (whole)
          win.Invalidate();
        else
          win.Invalidate(HostRect{0, 0, split, 600});
      } else if (step == 1) {
        leftAfter = screen.pixel(c.x1 + 5, c.y1 + 5);
        rightAfter = screen.pixel(c.x2 - 5, c.y2 - 5);
      }
      if (step++ >= 1) KeyBufferPut(kEsc);
    };
    EXPECT_EQ(form.ShowModal(), kMrCancel);
    RepaintHook = nullptr;
    screen.window().onIdle = nullptr;
    EXPECT_EQ(leftAfter, kFormFaceRGB) << whole;
    EXPECT_EQ(rightAfter, kFormFaceRGB) << whole;
    const std::vector<ColorRef> after = probe.Snapshot();
    int wrong = 0;
    for (int y = w.y1; y <= w.y2; ++y)
      for (int x = w.x1; x <= w.x2; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * 800 + static_cast<std::size_t>(x);
        const ColorRef expected = (whole || x < split) ? kRebuilt : before[i];
        wrong += after[i] != expected;
      }
    EXPECT_EQ(wrong, 0) << whole;
  }
}

TEST(FormControls, PanelsPlaceTheirChildrenAndPaintBoxesDrawClipped) {
  HeadlessScreen screen(800, 600);
  struct Checking : Form {
    std::function<void()> shown;
    void OnShow() override { shown(); }
  } form;
  form.ClientWidth = 400;
  form.ClientHeight = 300;
  FormPanel& panel = form.Add<FormPanel>();
  panel.SetBounds(20, 30, 200, 150);
  panel.BorderSingle = true;
  FormPaintBox& box = form.AddTo<FormPaintBox>(panel);
  box.SetBounds(10, 10, 50, 40);
  box.Id = 77;
  FormRect painted;
  box.OnPaint = [&](DeviceContext& dc, const FormRect& r) {
    painted = r;
    // Larger than the box: the clip keeps it inside.
    dc.SelectPen({PenStyle::Solid, 1, MakeRgb(255, 0, 0), 0xFFFF});
    dc.SelectBrush({BrushStyle::Solid, MakeRgb(255, 0, 0), kHatchBDiagonal});
    dc.Rectangle(r.x1 - 5, r.y1 - 5, r.x2 + 5, r.y2 + 5);
  };
  ColorRef inside = 0, outside = 0;
  // The pointer is the arrow while the form is open.
  screen.window().SetPointer(PointerShape::Hidden);
  PointerShape pointerShown = PointerShape::Hidden;
  form.shown = [&] {
    pointerShown = screen.window().Pointer();
    inside = screen.pixel(painted.x1, painted.y1);
    outside = screen.pixel(painted.x1 - 2, painted.y1 - 2);
    form.Close(kMrOk);
  };
  EXPECT_EQ(form.ShowModal(), kMrOk);
  const FormRect client = form.ClientRect();
  EXPECT_EQ(painted.x1, client.x1 + 20 + 1 + 10);
  EXPECT_EQ(painted.y1, client.y1 + 30 + 1 + 10);
  EXPECT_EQ(painted.Width(), 50);
  EXPECT_EQ(painted.Height(), 40);
  EXPECT_EQ(inside, MakeRgb(255, 0, 0));
  EXPECT_NE(outside, MakeRgb(255, 0, 0));
  EXPECT_EQ(pointerShown, PointerShape::Arrow);
  EXPECT_EQ(screen.window().Pointer(), PointerShape::Hidden);
  EXPECT_EQ(form.ControlById(77), &box);
  EXPECT_EQ(form.ControlById(5), nullptr);
}

TEST(FormControls, WithoutAWindowTheFormAnswersCancel) {
  Form form;
  EXPECT_EQ(form.ShowModal(), kMrCancel);
}

// A form with one control of the kind under test and an OK button.
template <class T>
struct OneControl : Form {
  OneControl() {
    ClientWidth = 420;
    ClientHeight = 260;
    control.SetBounds(10, 10, 300, 120);
    ok.SetBounds(10, 200, 80, 25);
    ok.ModalResult = kMrOk;
    ok.Default = true;
  }
  T& control = Add<T>();
  FormButton& ok = Add<FormButton>();
};

TEST(FormMemo, TextAndLinesConvertBothWays) {
  struct Case {
    std::string in;
    std::vector<std::string> lines;
    std::string out;
  };
  const Case cases[] = {
      {"", {}, ""},
      {"a\r\nb", {"a", "b"}, "a\r\nb"},
      {"a\nb\rc", {"a", "b", "c"}, "a\r\nb\r\nc"},
      {"a\r\n\r\n", {"a", "", ""}, "a\r\n\r\n"},
  };
  for (const Case& c : cases) {
    FormMemo memo;
    memo.SetText(c.in);
    EXPECT_EQ(memo.Lines, c.lines) << c.in;
    EXPECT_EQ(memo.Text(), c.out) << c.in;
  }
  // Cleared and filled line by line, as the file dialog fills it with a note.
  FormMemo memo;
  memo.SetText("old");
  memo.Clear();
  EXPECT_TRUE(memo.Lines.empty());
  for (const char* line : {"one", "", "", ""}) memo.AddLine(line);
  EXPECT_EQ(memo.Text(), "one\r\n\r\n\r\n");
}

TEST(FormMemo, EnterSplitsBackspaceJoinsAndArrowsMove) {
  HeadlessScreen screen(800, 600);
  InputScript script(screen);
  OneControl<FormMemo> form;
  form.control.ScrollBars = FormScrollBars::Both;
  form.control.SetText("abcd\r\nxyz");
  // Enter inside the memo splits the line instead of pressing OK.
  script.extended(77).extended(77).keys({kEnter}).text("1");
  // Down to "xyz", Home, Backspace joins it to "1cd".
  script.extended(80).extended(71).keys({8});
  // Up and End, then Delete at the end of "ab" joins the next line.
  script.extended(72).extended(79).extended(83).keys({kTab, kEnter});
  EXPECT_EQ(form.ShowModal(), kMrOk);
  EXPECT_EQ(form.control.Lines, (std::vector<std::string>{"ab1cdxyz"}));
}

TEST(FormMemo, ScrollBarsAndWheelScrollLongTexts) {
  HeadlessScreen screen(800, 600);
  InputScript script(screen);
  OneControl<FormMemo> form;
  form.control.ScrollBars = FormScrollBars::Vertical;
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\r\n";
  form.control.SetText(text);
  const FormRect bar = form.control.VerticalBarRect();
  int top = -1;
  script.click(bar.CentreX(), bar.y2 - 3);  // the down arrow
  script.click(bar.CentreX(), bar.y2 - 3);
  script.idle();
  EXPECT_GT(bar.Height(), 0);
  form.ok.OnClick = [&] { top = form.control.TopLine; };
  script.keys({kTab, kEnter});
  EXPECT_EQ(form.ShowModal(), kMrOk);
  EXPECT_EQ(top, 2);
  // Ctrl+End puts the caret on the last line and scrolls it into view.
  InputScript again(screen);
  again.extended(255).keys({kTab, kEnter});
  form.ok.OnClick = [&] { top = form.control.TopLine; };
  form.SetFocus(form.control);
  EXPECT_EQ(form.ShowModal(), kMrOk);
  EXPECT_EQ(form.control.CaretLine, 30);
  EXPECT_GT(top, 20);
}

TEST(FormListBox, ClicksArrowsAndDoubleClicksSelectEntries) {
  HeadlessScreen screen(800, 600);
  InputScript script(screen);
  OneControl<FormListBox> form;
  for (int i = 0; i < 20; ++i) form.control.Items.push_back("entry " + std::to_string(i));
  std::vector<int> selected;
  int doubles = 0;
  form.control.OnSelect = [&] { selected.push_back(form.control.ItemIndex); };
  form.control.OnDoubleClick = [&] { ++doubles; };
  const FormRect third = form.control.ItemRect(2);
  ASSERT_GT(third.Height(), 0);
  script.click(third.x1 + 10, third.CentreY());
  script.extended(80).extended(80);
  script.click(third.x1 + 10, third.CentreY()).click(third.x1 + 10, third.CentreY());
  script.extended(79);  // End scrolls the last entry into view
  script.keys({kEnter});
  EXPECT_EQ(form.ShowModal(), kMrOk);
  EXPECT_EQ(selected, (std::vector<int>{2, 3, 4, 2, 19}));
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(form.control.TopIndex + form.control.VisibleItems(), 20);
}

TEST(FormListBox, WheelScrollsAndEnterGoesToTheListWhenItAsks) {
  HeadlessScreen screen(800, 600);
  InputScript script(screen);
  OneControl<FormListBox> form;
  for (int i = 0; i < 40; ++i) form.control.Items.push_back(std::to_string(i));
  int enters = 0;
  // The list keeps the first Enter; the second goes on to the OK button.
  form.control.OnEnterKey = [&] { return ++enters == 1; };
  screen.window().QueueMessage(WM_MOUSEWHEEL, static_cast<std::uintptr_t>(0xFF88) << 16, 0);
  script.keys({kEnter}).keys({kEnter});
  form.SetFocus(form.control);
  EXPECT_EQ(form.ShowModal(), kMrOk);
  EXPECT_EQ(enters, 2);
  EXPECT_EQ(form.control.TopIndex, 3);
  EXPECT_EQ(script.overruns, 0);

  // The thumb, dragged past the end of the bar, shows the last entries.
  InputScript drag(screen);
  const FormRect bar = form.control.VerticalBarRect();
  form.control.TopIndex = 0;
  drag.drag(bar.CentreX(), bar.y1 + 18, bar.CentreX(), bar.y2 + 60).keys({kTab, kEnter});
  EXPECT_EQ(form.ShowModal(), kMrOk);
  EXPECT_EQ(form.control.TopIndex, 40 - form.control.VisibleItems());
  EXPECT_EQ(form.control.ItemIndex, -1);
}

TEST(FormComboBox, TheListOpensAndAChosenEntryChangesIt) {
  HeadlessScreen screen(800, 600);
  InputScript script(screen);
  OneControl<FormComboBox> form;
  form.control.SetBounds(10, 10, 200, 21);
  form.control.Items = {"SLD", "LG1", "DXF"};
  form.control.ItemIndex = 0;
  std::vector<int> changes;
  form.control.OnChange = [&] { changes.push_back(form.control.ItemIndex); };
  const FormRect r = form.control.ScreenRect();
  const FormRect third = form.control.DropItemRect(2);
  ASSERT_GT(third.Height(), 0);
  EXPECT_GT(third.y1, r.y2);
  // Open and pick the third entry; open and close with Esc; an arrow key
  // steps back one entry; Enter then presses OK.
  script.click(r.CentreX(), r.CentreY()).click(third.CentreX(), third.CentreY());
  script.click(r.CentreX(), r.CentreY()).keys({kEsc});
  script.extended(72).keys({kEnter});
  EXPECT_EQ(form.ShowModal(), kMrOk);
  EXPECT_EQ(changes, (std::vector<int>{2, 1}));
  EXPECT_FALSE(form.control.DroppedDown());
  EXPECT_EQ(script.overruns, 0);
}

}  // namespace
}  // namespace pelo
