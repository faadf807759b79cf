#include "dialogs/input_form.h"

#include <gtest/gtest.h>

#include <vector>

#include "dialogs/buttons.h"
#include "dialogs/form_lines.h"
#include "dialogs/message_area.h"
#include "platform/error_state.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "tests/support/dialog_script.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

class InputFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    OpenMessageTextFile();
    ViewRect = {1, 0, 51, ScreenMaxX, ScreenMaxY};
    Fill();
  }
  void TearDown() override { CloseMessageTextFile(); }

  // S 0..10, I 0..100, B, T, A of three entries.
  void Fill() {
    items = {};
    SetFormLine(items[0], "Tiefe", RealRow(0, 10, 3), 5);
    SetFormLine(items[1], "Anzahl", IntegerRow(0, 100), 7);
    SetFormLine(items[2], "Mit Rand", kYesNoRow, FormYesNo(true));
    SetFormText(items[3], "Name", "ABC", 12);
    SetFormLine(items[4], "Art", ChoiceRow(3), 1);
    SetFormChoices(items[4], {"Eins", "Zwei", "Drei"});
  }
  std::uint8_t run(int count = 5) {
    std::uint8_t result = 0;
    InputFormEngine("Parameter", items, count, 1, result);
    EXPECT_EQ(script.overruns, 0);
    return result;
  }

  test::TempProgramFolder folder;
  test::HeadlessScreen screen{640, 480};
  test::InputScript script{screen};
  InputFormItems items;
};

TEST_F(InputFormTest, F2InLineThreeEndsWithNineThere) {
  script.keys({test::kEnter, test::kEnter}).extended(test::kScanF2);
  EXPECT_EQ(run(), kFormF2);
  EXPECT_EQ(FormResult(items), 9);
  EXPECT_EQ(FormLastLine(items), 3);
  EXPECT_EQ(items[2].decimals, 9);
  EXPECT_EQ(items[0].decimals, 0);  // S lines lose their decimals after a run
  EXPECT_EQ(items[4].choices, nullptr);
}

TEST_F(InputFormTest, OutOfRangeThenEscCancelsAndRestores) {
  script.text("12").keys({test::kEnter}).keys({test::kEsc});
  EXPECT_EQ(run(), kFormCancelled);
  EXPECT_FLOAT_EQ(items[0].value, 5);
  EXPECT_FALSE(FormChanged(items));
}

// The rows of the message area, to compare what a form wrote there.
std::vector<ColorRef> MessageAreaPixels(const test::HeadlessScreen& screen) {
  std::vector<ColorRef> px;
  for (int y = 17; y < WorkTop; ++y)
    for (int x = 0; x < 400; ++x) px.push_back(screen.pixel(x, y));
  return px;
}

TEST_F(InputFormTest, OutOfRangeNamesTheRangeAndCancelOrEscKeepTheOldValue) {
  std::vector<ColorRef> shown;
  script.text("999").keys({test::kEnter}).then([&] { shown = MessageAreaPixels(screen); });
  script.keys({test::kEsc});
  EXPECT_EQ(run(), kFormCancelled);
  EXPECT_FLOAT_EQ(items[0].value, 5);
  ShowMessageLine(-1, "Erlaubter Bereich: 0 bis 10", kColorWhite, kColorBlack);
  EXPECT_EQ(shown, MessageAreaPixels(screen));

  // The cancel button leaves a line that cannot be taken; the integer line
  // names its range too.
  Fill();
  const InputFormLayout l = LayOutInputForm("Parameter", items, 5);
  script.keys({test::kEnter}).text("-3").keys({test::kEnter}).then([&] {
    shown = MessageAreaPixels(screen);
  });
  script.click(l.panel.x2 - 15, l.panel.y1 + 12);
  EXPECT_EQ(run(), kFormCancelled);
  EXPECT_FLOAT_EQ(items[1].value, 7);
  ShowMessageLine(-1, "Erlaubter Bereich: 0 bis 100", kColorWhite, kColorBlack);
  EXPECT_EQ(shown, MessageAreaPixels(screen));

  // Once the value is valid the note goes and the form goes on.
  Fill();
  script.text("999").keys({test::kEnter}).text("7").keys({test::kEnter}).extended(test::kScanF1);
  EXPECT_EQ(run(), kFormOk);
  EXPECT_FLOAT_EQ(items[0].value, 7);
  EXPECT_EQ(FormLastLine(items), 2);
}

TEST_F(InputFormTest, EscInAnOpenListClosesOnlyTheList) {
  // Down to the list line, which drops down; Down there, then Esc: the list
  // closes with its old entry and the form is still open for F1 (OK).
  script.keys({test::kEnter, test::kEnter, test::kEnter, test::kEnter})
      .extended(test::kScanDown)
      .keys({test::kEsc})
      .extended(test::kScanF1);
  EXPECT_EQ(run(), kFormOk);
  EXPECT_FLOAT_EQ(items[4].value, 1);
  EXPECT_EQ(FormLastLine(items), 5);
  EXPECT_EQ(ErrorState, 0);
}

TEST_F(InputFormTest, AcceptedPastTheLastLineWithChangesMarked) {
  // Up on the first line stays there; then every line in turn.
  script.extended(test::kScanUp)
      .text("2,5")
      .keys({test::kEnter})
      .text("42")
      .keys({test::kTab})
      .keys({'n', test::kEnter})
      .keys({test::kBackspace, 'X', test::kEnter})
      .extended(test::kScanDown)
      .keys({test::kEnter});
  EXPECT_EQ(run(), kFormAccepted);
  EXPECT_FLOAT_EQ(items[0].value, 2.5f);
  EXPECT_FLOAT_EQ(items[1].value, 42);
  EXPECT_FLOAT_EQ(items[2].value, 0);
  EXPECT_EQ(items[3].text.str(), "ABX");
  EXPECT_FLOAT_EQ(items[4].value, 2);
  EXPECT_TRUE(FormChanged(items));
}

TEST_F(InputFormTest, UnchangedAcceptIsNotMarkedAndButtonsAndClicksWork) {
  script.keys({test::kEnter, test::kEnter, test::kEnter, test::kEnter, test::kEnter});
  EXPECT_EQ(run(), kFormAccepted);
  EXPECT_FALSE(FormChanged(items));

  // A click on the label of line 4 moves there; OK ends with 8.
  Fill();
  const InputFormLayout l = LayOutInputForm("Parameter", items, 5);
  script.click(8 * l.labelCol + 4, 16 * l.row(4) + 8)
      .keys({'Q'})
      .click(l.panel.x2 - 40, l.panel.y1 + 12);
  EXPECT_EQ(run(), kFormOk);
  EXPECT_EQ(FormLastLine(items), 4);
  EXPECT_EQ(items[3].text.str(), "ABCQ");

  Fill();
  script.click(l.panel.x2 - 15, l.panel.y1 + 12);
  EXPECT_EQ(run(), kFormCancelled);

  Fill();
  script.keys({test::kEnter}).extended(test::kScanF3);
  EXPECT_EQ(run(), kFormF3);
  EXPECT_EQ(items[1].decimals, 10);
  Fill();
  script.extended(test::kScanF1);
  EXPECT_EQ(run(), kFormOk);
}

TEST_F(InputFormTest, LayoutWidensForLongTitlesAndCountZeroShowsNothing) {
  const InputFormLayout narrow = LayOutInputForm("Kurz", items, 5);
  EXPECT_EQ(narrow.labelWidth, 15);
  EXPECT_EQ(narrow.valueWidth, 12);
  const InputFormLayout wide =
      LayOutInputForm("Ein sehr langer Titel fuer dieses Formular", items, 5);
  EXPECT_EQ(wide.labelWidth, 42 - 12);
  EXPECT_EQ(wide.panel.x2 - wide.panel.x1, (30 + 12) * 8 + 24);

  items[19].decimals = 77;
  std::uint8_t result = 0;
  InputFormEngine("Leer", items, 0, 1, result);
  EXPECT_EQ(result, kFormCancelled);
  EXPECT_EQ(items[19].decimals, 77);
  FreeChoiceList(items[4].choices);
}

TEST_F(InputFormTest, FourValueFormCopiesBack) {
  float a = 1, b = 2, c = 3, d = 4;
  std::uint8_t result = 0;
  FreeChoiceList(items[4].choices);
  script.text("9").keys({test::kEnter, test::kEnter});
  RunFourValueForm("Werte", "A", a, "B", b, "C", c, "D", d, 2, result);
  EXPECT_EQ(result, kFormAccepted);
  EXPECT_FLOAT_EQ(a, 9);
  EXPECT_FLOAT_EQ(b, 2);
  EXPECT_FLOAT_EQ(c, 3);
}

TEST_F(InputFormTest, DraggedFormEditsItsLinesAtTheNewPlace) {
  FreeChoiceList(items[4].choices);
  const InputFormLayout l = LayOutInputForm("Parameter", items, 2);
  // The cells of the first line's field before the drag.
  const int fx = 8 * l.fieldCol(8), fy = 16 * l.row(1) + 4;
  auto fieldPixels = [&] {
    std::vector<ColorRef> p;
    for (int y = fy; y < fy + 12; ++y)
      for (int x = fx; x < fx + 64; ++x) p.push_back(screen.pixel(x, y));
    return p;
  };
  const std::vector<ColorRef> before = fieldPixels();
  const int dx = 8 - l.panel.x1;  // to the left edge of the screen
  script.drag(l.panel.x1 + 20, l.panel.y1 + 10, l.panel.x1 + 20 + dx, l.panel.y1 + 10)
      .text("3")
      .keys({test::kEnter, test::kEnter});
  EXPECT_EQ(run(2), kFormAccepted);
  EXPECT_FLOAT_EQ(items[0].value, 3);
  // Nothing of the form is left where its first field stood before.
  EXPECT_TRUE(fieldPixels() == before);
}

TEST_F(InputFormTest, EveryFieldBoxKeepsItsWholeLowerEdgeUnderItsValue) {
  FreeChoiceList(items[4].choices);
  const InputFormLayout l = LayOutInputForm("Parameter", items, 4);
  // The dark lower edge of each field box, from its left end to the form's
  // right margin: the value's cells, shorter than the box, stand above it
  // and cut none of it away.
  std::vector<int> gaps;
  script
      .then([&] {
        for (int n = 1; n <= 4; ++n) {
          const int y = 16 * l.row(n);
          int gap = 0;
          for (int x = 8 * l.valueCol; x < l.panel.x2 - 8; ++x)
            gap += screen.pixel(x, y + 15) != kFrameShadowRGB &&
                   screen.pixel(x, y + 16) != kFrameShadowRGB;
          gaps.push_back(gap);
        }
      })
      .keys({test::kEsc});
  run(4);
  EXPECT_EQ(gaps, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(InputFormTest, NonModalRunEndsOnAClickOutside) {
  FreeChoiceList(items[4].choices);
  script.click(2, 470);
  EXPECT_EQ(run(2 | kFormNonModal), kFormAccepted);
  EXPECT_FLOAT_EQ(items[0].value, 5);
}

TEST_F(InputFormTest, MessagePanelGrowsByItsTextsAndPutsTheScreenBack) {
  FreeChoiceList(items[4].choices);
  const ColorRef before = screen.pixel(110, 110);
  Panel panel;
  DrawMessagePanel(100, 100, "PRINTER", panel, "unten", "", 32, 32);
  EXPECT_EQ(panel.x2 - panel.x1, 60);
  EXPECT_EQ(panel.y2 - panel.y1, 60 + 16);
  EXPECT_NE(screen.pixel(110, 110), before);
  PanelClose(panel);
  EXPECT_EQ(screen.pixel(110, 110), before);
  DrawMessagePanel(100, 100, "PRINTER", panel, "unten", "oben", 32, 32);
  EXPECT_EQ(panel.y2 - panel.y1, 60 + 32);
  PanelClose(panel);
}

}  // namespace
}  // namespace pelo

namespace pelo {
namespace {

TEST_F(InputFormTest, ARepaintDuringALineRedrawsTheFormWhereItReachedItAndKeepsTheEntries) {
  constexpr ColorRef kRebuilt = MakeRgb(255, 0, 0);
  RepaintHook = [] {
    FillBoxRGB(PaintUpdateRect.left, PaintUpdateRect.top, PaintUpdateRect.right - 1,
               PaintUpdateRect.bottom - 1, kRebuilt);
    ViewState = 2;
  };
  const Panel p = LayOutInputForm("Parameter", items, 5).panel;
  const int cy = p.y1 + 10;
  // The whole form, only its right edge column and a corner far from it.
  const HostRect areas[] = {
      {p.x1, p.y1, p.x2 + 1, p.y2 + 1}, {p.x2, p.y1, p.x2 + 10, p.y2 + 1}, {0, 0, 20, 20}};
  for (const HostRect& area : areas) {
    SCOPED_TRACE(area.left);
    // The set-up filled the lines for the first run; a run releases their
    // choice list.
    if (&area != &areas[0]) Fill();
    ColorRef edgeAfterPaint = 0;
    // The paint ends the editor of line 1, which is then edited again;
    // what is typed afterwards goes into the lines as usual.
    script.then([&] { screen.window().Invalidate(area); })
        .idle()
        .then([&] { edgeAfterPaint = screen.pixel(p.x2, cy); })
        .text("3")
        .keys({test::kEnter})
        .text("9")
        .keys({test::kEnter})
        .extended(test::kScanF3);
    EXPECT_NE(run(), kFormCancelled);
    EXPECT_NE(edgeAfterPaint, kRebuilt) << "the form is on top again";
    EXPECT_FLOAT_EQ(items[0].value, 3);
    EXPECT_FLOAT_EQ(items[1].value, 9);
  }
  RepaintHook = nullptr;
}

// A choice list holds eleven entries; more are dropped, not written past
// its end, and every entry and label is cut to what its field holds.
TEST(FormLines, ChoicesAndLabelsStayWithinTheirFields) {
  InputFormItem item;
  const std::vector<std::string> many(14, std::string(25, 'x'));
  SetFormLine(item, std::string(45, 'L'), ChoiceRow(14), 3);
  SetFormChoices(item, many);
  ASSERT_NE(item.choices, nullptr);
  EXPECT_EQ(item.label.str().size(), 39u);
  for (const auto& entry : item.choices->entries) EXPECT_EQ(entry.str(), std::string(20, 'x'));
  EXPECT_EQ(item.kind, 'A');
  EXPECT_EQ(item.max, 14);
  FreeChoiceList(item.choices);
}

}  // namespace
}  // namespace pelo
