#include "nc/ui/nc_settings_form_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "nc/nc_settings_form.h"
#include "platform/drawing.h"
#include "platform/message_texts.h"
#include "platform/session_state.h"
#include "platform/view_state.h"
#include "platform/window_state.h"
#include "tests/nc/nc_test_support.h"
#include "tests/support/dialog_script.h"
#include "tests/support/dialog_test_support.h"

namespace pelo {
namespace {

// The form driven by scripted clicks on the headless screen, its clock
// moved by the waits of the program.
class NcSettingsForm : public ::testing::Test {
 protected:
  NcSettingsForm() : script(screen) {
    OpenMessageTextFile();
    ViewRect = {1, 0, 51, ScreenMaxX, ScreenMaxY};
    l = NcSettingsFormLayOut();
  }
  ~NcSettingsForm() override {
    EXPECT_EQ(script.overruns, 0);
    CloseMessageTextFile();
  }

  void Store(int dialect, int numbering = 4) {
    ParNcOutput rec = test::GetNcSettings();
    rec.Dialect = static_cast<std::int16_t>(dialect);
    rec.BlockNumbering = static_cast<std::int16_t>(numbering);
    test::PutNcSettings(rec);
  }
  std::int16_t Run() {
    std::int16_t result = -2;
    NcOutputSettingsForm(result);
    return result;
  }

  std::pair<int, int> Row(int j) const { return {l.listX1 + 20, l.firstRowY + 16 * j + 8}; }
  std::pair<int, int> RowDown() const { return {l.listX2 - 9, l.listBottom - 9}; }
  std::pair<int, int> PageDown() const { return {l.listX2 - 9, l.listBottom - 27}; }
  std::pair<int, int> Line(int n) const { return {8 * l.valueCol + 20, 16 * l.lineRow(n) + 10}; }
  int buttonY() const { return (l.buttonY1 + l.buttonY2) / 2; }
  std::pair<int, int> Parameter() const { return {l.parameterX + 50, buttonY()}; }
  std::pair<int, int> Ok() const { return {l.okX + 50, buttonY()}; }
  std::pair<int, int> Esc() const { return {l.escX + 50, buttonY()}; }

  // The pixel a colour code gives on the screen (palette entries are
  // looked up when drawn): drawn in the bottom left corner and read back.
  ColorRef Shown(ColorCode colour) {
    FillBoxRGB(0, ScreenMaxY, 0, ScreenMaxY, ColorCodeToRGB(colour));
    return screen.pixel(0, ScreenMaxY);
  }
  // Pixels of a colour in row j of the list.
  int RowPixels(int j, ColorCode colour) {
    const ColorRef rgb = Shown(colour);
    int n = 0;
    for (int y = l.firstRowY + 16 * j; y < l.firstRowY + 16 * j + 16; ++y)
      for (int x = l.listX1 + 2; x < l.listX2 - 20; ++x) n += screen.pixel(x, y) == rgb;
    return n;
  }
  // The row whose bar is filled in the selected controller's colour.
  int BarRow(ColorCode colour) {
    const ColorRef rgb = Shown(colour);
    for (int j = 0; j < kNcListRows; ++j)
      if (screen.pixel(l.listX1 + 2, l.firstRowY + 16 * j + 1) == rgb) return j;
    return -1;
  }

  test::NcTestEnvironment env;
  test::HeadlessScreen screen{640, 480};
  test::InputScript script;
  NcSettingsFormLayout l;
};

TEST(NcSettingsFormRules, ListOpeningScrollingAndPages) {
  test::NcTestEnvironment env;
  EXPECT_EQ(NcListOpeningRow(20), 20);
  EXPECT_EQ(NcListOpeningRow(15), 15);
  EXPECT_EQ(NcListOpeningRow(14), 0);
  EXPECT_EQ(NcListOpeningRow(-1), 0);
  EXPECT_EQ(NcListOpeningRow(200), 0);
  struct Case {
    int first;
    NcListScroll how;
    int moved;
  } cases[] = {
      {0, NcListScroll::RowUp, 0},      {98, NcListScroll::RowDown, 98},
      {97, NcListScroll::RowDown, 98},  {15, NcListScroll::PageUp, 0},
      {16, NcListScroll::PageUp, 1},    {82, NcListScroll::PageDown, 97},
      {83, NcListScroll::PageDown, 98}, {110, NcListScroll::RowDown, 98},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NcListScrolled(c.first, c.how), c.moved) << c.first << " " << int(c.how);

  ParNcOutput rec = test::GetNcSettings();
  EXPECT_EQ(NcParameterPageOf(rec, 74), NcParameterPage::None);
  EXPECT_EQ(NcParameterPageOf(rec, 103), NcParameterPage::None);
  EXPECT_EQ(NcParameterPageOf(rec, 39), NcParameterPage::MultiAxis);
  EXPECT_EQ(NcParameterPageOf(rec, 108), NcParameterPage::MultiAxis);
  EXPECT_EQ(NcParameterPageOf(rec, 100), NcParameterPage::Lathe);
  EXPECT_EQ(NcParameterPageOf(rec, 9), NcParameterPage::Dialect);
  EXPECT_EQ(NcListColour(rec, 39), 1);
  EXPECT_EQ(NcListColour(rec, 108), 1);
  EXPECT_EQ(NcListColour(rec, 40), 274);
  EXPECT_FLOAT_EQ(NcAxisSign(0), 1);
  EXPECT_FLOAT_EQ(NcAxisSign(-0.001f), -1);

  // The wrap diameter's label colour, and the values it leaves.
  rec.Dialect = 0;
  rec.WrapDiameter = 0.0004f;
  EXPECT_EQ(NcWrapLabelColour(rec), 274);
  EXPECT_EQ(rec.WrapDiameter, 0.0f);
  rec.WrapDiameter = 40;
  EXPECT_EQ(NcWrapLabelColour(rec), 5);
  EXPECT_EQ(rec.WrapDiameter, 40.0f);
  rec.Dialect = 39;
  EXPECT_EQ(NcWrapLabelColour(rec), 7);
  EXPECT_EQ(rec.WrapDiameter, 0.0f);
}

TEST_F(NcSettingsForm, ListOpensAtTheStoredControllerInItsColours) {
  // Palette entry 1 gets a blue of its own while the case runs.
  ASSERT_NE(LogPalette, nullptr);
  const PaletteEntry kept = LogPalette->entries[1];
  const std::uint8_t blue[3] = {0, 0, 200}, old[3] = {kept.red, kept.green, kept.blue};
  PaletteSetRGB(blue, 1, 1);
  ASSERT_NE(Shown(1), Shown(kColorBlack));
  struct Case {
    int dialect, barRow;
  } cases[] = {{20, 0}, {14, 14}, {100, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialect);
    Store(c.dialect);
    int bar = -1, multiAxisInRow8 = 0, blackInRow8 = 0, multiAxisInRow7 = 0, blackInRow7 = 0;
    script.then([&] {
      bar = BarRow(kColorBlack);
      multiAxisInRow8 = RowPixels(8, 1);
      blackInRow8 = RowPixels(8, kColorBlack);
      multiAxisInRow7 = RowPixels(7, 1);
      blackInRow7 = RowPixels(7, kColorBlack);
    });
    script.click(Esc().first, Esc().second);
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(bar, c.barRow);
    if (c.dialect == 100) {
      // Controller 108 is multi-axis, 107 is not.
      EXPECT_GT(multiAxisInRow8, 20);
      EXPECT_EQ(blackInRow8, 0);
      EXPECT_EQ(multiAxisInRow7, 0);
      EXPECT_GT(blackInRow7, 20);
    }
  }
  // A multi-axis controller stands on a bar of its own colour.
  Store(39);
  int bar = -1;
  script.then([&] { bar = BarRow(1); }).click(Esc().first, Esc().second);
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(bar, 0);
  PaletteSetRGB(old, 1, 1);
}

TEST_F(NcSettingsForm, ScrollingDownStopsWithControllerNinetyEightOnTop) {
  Store(0);
  int filledRow13 = 0, filledRow14 = -1;
  const auto [px, py] = PageDown();
  for (int i = 0; i < 8; ++i) script.click(px, py).idle();
  script.then([&] {
    filledRow13 = RowPixels(13, kColorBlack);
    filledRow14 = RowPixels(14, kColorBlack);
  });
  // The top row chosen, then OK: the top row is controller 98.
  script.click(Row(0).first, Row(0).second).idle().click(Ok().first, Ok().second);
  EXPECT_EQ(Run(), 98);
  EXPECT_GT(filledRow13, 20);  // controller 111
  EXPECT_EQ(filledRow14, 0);   // the last page shows 14 controllers
  EXPECT_EQ(+test::GetNcSettings().Dialect, 98);
}

TEST_F(NcSettingsForm, HeldRowDownStepsOncePausesThenRepeats) {
  struct Case {
    int holdMs, min, max;
  } cases[] = {{300, 1, 1}, {430, 2, 2}, {700, 7, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holdMs);
    Store(0);
    const auto [x, y] = RowDown();
    script.hold(x, y, c.holdMs).idle();
    script.click(Row(0).first, Row(0).second).idle().click(Ok().first, Ok().second);
    const int top = Run();
    EXPECT_GE(top, c.min);
    EXPECT_LE(top, c.max);
  }
}

TEST_F(NcSettingsForm, EscKeepsTheChoiceAndTheEditedValuesButReturnsMinusOne) {
  Store(0);
  script.click(Row(5).first, Row(5).second).idle();
  script.click(Line(1).first, Line(1).second).text("123.5").keys({test::kEnter});
  script.keys({test::kEsc}).idle();
  script.click(Esc().first, Esc().second);
  EXPECT_EQ(Run(), -1);
  const ParNcOutput rec = test::GetNcSettings();
  EXPECT_EQ(+rec.Dialect, 5);
  EXPECT_FLOAT_EQ(rec.ToolChangeX, 123.5f);
  EXPECT_EQ(CursorType, 0);

  // A right click leaves the form as well; a click on OK ends a line's
  // editing and is taken as OK.
  script.click(Line(7).first, Line(7).second).text("12").click(Ok().first, Ok().second);
  EXPECT_EQ(Run(), 5);
  EXPECT_FLOAT_EQ(test::GetNcSettings().SafeZ, 12.0f);
  script.click(Row(2).first, Row(2).second, 4);
  EXPECT_EQ(Run(), -1);
}

TEST_F(NcSettingsForm, ClosingPutsBackEveryPixelUnderThePanel) {
  // A screen of a colour the form never draws, so that any pixel of its
  // frame left behind shows.
  FillBoxRGB(0, 0, ScreenMaxX, ScreenMaxY, MakeRgb(1, 2, 3));
  script.click(Esc().first, Esc().second);
  EXPECT_EQ(Run(), -1);
  int left = 0;
  for (int y = 0; y <= ScreenMaxY; ++y)
    for (int x = 0; x <= ScreenMaxX; ++x) left += screen.pixel(x, y) != MakeRgb(1, 2, 3);
  EXPECT_EQ(left, 0);
}

TEST_F(NcSettingsForm, ControllerTwoNumbersItsBlocksOneByOne) {
  struct Case {
    int numbering, stored;
    bool notice;
  } cases[] = {{4, 1, true}, {0, 1, true}, {3, 3, false}, {1, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.numbering);
    Store(2, c.numbering);
    env.boxes.boxes.clear();
    script.click(Ok().first, Ok().second);
    EXPECT_EQ(Run(), 2);
    EXPECT_EQ(+test::GetNcSettings().BlockNumbering, +c.stored);
    if (c.notice) {
      ASSERT_EQ(env.boxes.texts().size(), 1u);
      EXPECT_FALSE(GetMessageText(3313, -40).empty());
      EXPECT_EQ(env.boxes.texts()[0],
                GetMessageText(3313, -40) + "\r\n" + GetMessageText(3314, -40));
    } else {
      EXPECT_TRUE(env.boxes.boxes.empty());
    }
  }
}

TEST_F(NcSettingsForm, ParameterDoesNothingForControllersWithoutAPage) {
  Store(74);
  std::vector<ColorRef> before, after;
  test::DialogScript snap(screen);
  script.then([&] { before = snap.Snapshot(); })
      .click(Parameter().first, Parameter().second)
      .idle()
      .then([&] { after = snap.Snapshot(); })
      .click(Ok().first, Ok().second);
  EXPECT_EQ(Run(), 74);
  EXPECT_EQ(test::DiffCount(before, after), 0);
}

TEST_F(NcSettingsForm, MultiAxisPageStoresSignsAndLineThreeIsPassedOver) {
  ParNcOutput rec = test::GetNcSettings();
  rec.Dialect = 39;
  rec.WrapDiameter = 25;
  rec.CoolantOn = 1;
  rec.DialectSettings[39].BAxisSign = 1;
  rec.DialectSettings[39].CAxisSign = -1;
  test::PutNcSettings(rec);
  std::uint16_t commandWhileOpen = 0;
  CommandNumber = 1234;
  // The page: the tool-change line left with Tab, then the two signs.
  script.click(Parameter().first, Parameter().second)
      .keys({test::kTab})
      .then([&] { commandWhileOpen = CommandNumber; })
      .text("-0.3")
      .keys({test::kEnter})
      .text("0")
      .keys({test::kEnter})
      .idle();
  // A click on line 3 edits line 4: N switches the coolant off.
  script.click(Line(3).first, Line(3).second).keys({'N'}).keys({test::kEsc}).idle();
  script.click(Ok().first, Ok().second);
  EXPECT_EQ(Run(), 39);
  EXPECT_EQ(commandWhileOpen, 7805);
  EXPECT_EQ(CommandNumber, 1234);
  rec = test::GetNcSettings();
  EXPECT_FLOAT_EQ(rec.DialectSettings[39].BAxisSign, -1.0f);
  EXPECT_FLOAT_EQ(rec.DialectSettings[39].CAxisSign, 1.0f);
  EXPECT_EQ(rec.WrapDiameter, 0.0f);
  EXPECT_EQ(rec.CoolantOn, 0);
  CommandNumber = 0;
}

TEST_F(NcSettingsForm, IselRotaryScaleIsEditedInThousandths) {
  ParNcOutput rec = test::GetNcSettings();
  rec.IselRotaryScale = 1.5f;
  rec.Dialect = 9;
  // Outside the line's choices; left as it was, it is kept as stored.
  rec.DialectSettings[9].RotaryAxis = 0;
  test::PutNcSettings(rec);
  NcParameterPageForm page;
  BuildDialectParameterPage(rec, 9, page);
  ASSERT_EQ(page.count, 4);
  EXPECT_FLOAT_EQ(page.items[3].value, 1500.0f);
  EXPECT_EQ(page.items[3].decimals, 0);
  for (int n = 0; n < page.count; ++n)
    if (page.items[n].kind == 'A') FreeChoiceList(page.items[n].choices);

  // Tab over the three choices, then the scale: stored at once.
  std::int16_t command = -1;
  script.click(Parameter().first, Parameter().second)
      .keys({test::kTab})
      .keys({test::kTab})
      .keys({test::kTab})
      .text("2500")
      .keys({test::kEnter})
      .idle()
      .then([&] { command = static_cast<std::int16_t>(CommandNumber); });
  script.click(Esc().first, Esc().second);
  EXPECT_EQ(Run(), -1);
  EXPECT_FLOAT_EQ(test::GetNcSettings().IselRotaryScale, 2.5f);
  EXPECT_EQ(test::GetNcSettings().DialectSettings[9].RotaryAxis, 0);
  EXPECT_EQ(command, 0);
}

// The pages of the other controllers: their further lines and the values
// they start with.
TEST_F(NcSettingsForm, PagesCarryTheLinesOfTheirController) {
  ParNcOutput rec = test::GetNcSettings();
  rec.DialectSettings[4].WrappedAxis = 0;
  rec.Km2060Head = 0;
  struct Case {
    int dialect, count;
    std::string kinds;
  } cases[] = {{0, 8, "AAAATATT"}, {5, 6, "AAASSA"},   {25, 4, "AAAA"}, {55, 7, "AAAIABB"},
               {57, 5, "AAABB"},   {77, 7, "AAAAAAA"}, {97, 4, "AAAI"}, {4, 3, "AAA"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialect);
    NcParameterPageForm page;
    BuildDialectParameterPage(rec, c.dialect, page);
    ASSERT_EQ(page.count, c.count);
    std::string kinds;
    for (int n = 0; n < page.count; ++n) kinds += page.items[n].kind;
    EXPECT_EQ(kinds, c.kinds);
    for (int n = 0; n < page.count; ++n)
      if (page.items[n].kind == 'A') FreeChoiceList(page.items[n].choices);
  }
  // A stored 0 of the wrapped axis and of the head starts as their first
  // real choice.
  EXPECT_EQ(rec.DialectSettings[4].WrappedAxis, 2);
  EXPECT_EQ(rec.Km2060Head, 1);
  NcParameterPageForm page;
  BuildDialectParameterPage(rec, 25, page);
  // Choice texts stand right-aligned in 8 characters.
  const std::string manual = GetMessageText(1580, -8);
  ASSERT_FALSE(manual.empty());
  EXPECT_EQ(page.items[0].choices->entries[1].str(), std::string(8 - manual.size(), ' ') + manual);
  EXPECT_EQ(page.items[0].max, 2.0f);
  for (int n = 0; n < page.count; ++n)
    if (page.items[n].kind == 'A') FreeChoiceList(page.items[n].choices);
}

}  // namespace
}  // namespace pelo
