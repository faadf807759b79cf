/*
 * Runs the character chooser page on a simulated screen with scripted keys and clicks, and checks
 * its result number, the code it hands back and the pixels it draws. The fixture's font has a
 * glyph for A alone, so a cell with a glyph can be told from one without. Codes 32 to 255 lie in
 * rows of 75 cells, so up and down move by 75. The page call returns only once the input ends it,
 * so checks on the open page sit in the script's then steps, queued before the call.
 */
#include "vector/ui/character_chooser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/message_texts.h"
#include "platform/window_state.h"
#include "tests/support/dialog_script.h"
#include "tests/support/dialog_test_support.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "tests/vector/font_fixture.h"
#include "vector/hze_font.h"
#include "vector/zei_file.h"

namespace pelo {
namespace {

// The font and the ZEI set are held in global state, so the constructor resets the font state
// before selecting its own file and the destructor frees both. The destructor body runs before the
// members go, while the folder object still exists.
class CharacterChooserTest : public ::testing::Test {
 protected:
  CharacterChooserTest() : screen_(1024, 768) {
    folder_.copyFromProgramDir(kMessageTextFileName);
    HzeFontStateInit();
    HzeFontHeaderReset();
    test::FontBuilder font;
    font.Glyph('A', 5, test::FontBuilder::Ops({{11, 0, 0}, {10, 500, 1000}, {10, 1000, 0}}));
    font.Write(folder_.path() / "A1.HZE");
    HzeFontSelect("A1.HZE");
  }
  ~CharacterChooserTest() override {
    ZeiFree();
    HzeFontFree();
  }

  // The pixels of the text cell in the colour.
  int CellCount(int col, int row, ColorRef colour) {
    int n = 0;
    // Samples the lower 12 of the cell's 16 pixel lines, 96 pixels in all. Row 1, column 34 covers
    // x 272 to 279 and y 20 to 31.
    for (int y = 16 * row + 4; y <= 16 * row + 15; ++y)
      for (int x = 8 * col; x < 8 * col + 8; ++x) n += screen_.pixel(x, y) == colour;
    return n;
  }
  bool CellHas(int col, int row, ColorRef colour) { return CellCount(col, row, colour) > 0; }
  // A marked cell is inverse: mostly black, whatever character it shows.
  bool Marked(int col, int row) {
    // Pixels of other colours count for neither side, and a tie is not marked.
    return CellCount(col, row, MakeRgb(0, 0, 0)) > CellCount(col, row, MakeRgb(255, 255, 255));
  }

  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_;
};

// A step that would leave 32 to 255 stops at the nearer end: page up from 106 would give 31 and
// yields 32. A key that is no cursor key, such as F1, leaves the code as it is.
TEST(CharacterChooserStepTest, CursorKeysStayWithinTheCodes) {
  struct Case {
    int code;
    std::uint8_t scan;
    int next;
  } cases[] = {
      {65, kScanRight, 66},  {255, kScanRight, 255}, {65, kScanLeft, 64},  {32, kScanLeft, 32},
      {107, kScanUp, 32},    {108, kScanUp, 33},     {106, kScanPgUp, 32}, {200, kScanPgUp, 125},
      {179, kScanDown, 254}, {180, kScanDown, 255},  {32, kScanPgDn, 107}, {65, kScanHome, 32},
      {65, kScanEnd, 255},   {65, kScanF1, 65},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CharacterChooserStep(c.code, c.scan), c.next) << c.code << " scan " << int(c.scan);
}

// Results are 2 for Enter or the left button, 1 for the middle button, and 3 for Esc, the right
// button or a pending redraw. With 3 the code comes back as 0, otherwise as the current character.
// A start outside the range is pulled in first, so 5 gives 32 and 300 gives 255.
TEST_F(CharacterChooserTest, KeysAndButtonsGiveTheResultAndTheCode) {
  const std::uint8_t keptViewState = ViewState;
  struct Case {
    const char* what;
    int start;
    std::function<void(test::InputScript&)> input;
    int result, code;
  } cases[] = {
      {"Enter", 65, [](test::InputScript& s) { s.keys({kEnter}); }, 2, 65},
      {"Esc", 65, [](test::InputScript& s) { s.keys({kEsc}); }, 3, 0},
      {"steps", 65,
       [](test::InputScript& s) {
         // Two steps right take 65 to 67, and one row down adds 75, which makes 142.
         s.extended(kScanRight).extended(kScanRight).extended(kScanDown).keys({kEnter});
       },
       2, 142},
      {"letters are characters, not answers", 65,
       [](test::InputScript& s) { s.text("J").idle().text("z").keys({kEnter}); }, 2, 'z'},
      {"control characters are ignored", 65,
       [](test::InputScript& s) {
         s.keys({9, 1, kEnter});
       },
       2, 65},
      {"start below the codes", 5, [](test::InputScript& s) { s.keys({kEnter}); }, 2, 32},
      {"start above the codes", 300, [](test::InputScript& s) { s.keys({kEnter}); }, 2, 255},
      {"left button", 70, [](test::InputScript& s) { s.click(300, 400, 2); }, 2, 70},
      {"middle button", 70, [](test::InputScript& s) { s.click(300, 400, 1); }, 1, 70},
      {"right button", 70, [](test::InputScript& s) { s.click(300, 400, 4); }, 3, 0},
      {"pending redraw", 70, [](test::InputScript& s) { s.then([] { ViewState = 1; }); }, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The redraw case sets this global to 1, so each case starts from 0 and the value found at the
    // start is put back after the loop.
    ViewState = 0;
    test::InputScript script(screen_);
    c.input(script);
    int code = c.start;
    EXPECT_EQ(CharacterChooserPage(kChooseFontCharacter, "A1.HZE", code), c.result);
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(script.overruns, 0);
  }
  ViewState = keptViewState;
}

TEST_F(CharacterChooserTest, ShowsTheFontsCharactersMarksTheCurrentAndRestoresTheScreen) {
  test::DialogScript::PaintPattern();
  test::DialogScript shots(screen_);
  // Taken over a painted pattern, so that anything the page fails to restore shows up as a
  // difference at the end.
  const std::vector<ColorRef> before = shots.Snapshot();
  const ColorRef white = MakeRgb(255, 255, 255), black = MakeRgb(0, 0, 0);
  int colA = 0, rowA = 0, colB = 0, rowB = 0, colC = 0, rowC = 0;
  CharacterChooserCell('A', colA, rowA);
  CharacterChooserCell('B', colB, rowB);
  CharacterChooserCell(131, colC, rowC);
  EXPECT_EQ(rowA, 1);
  // Column 34, as the first code of a row stands in column 1.
  EXPECT_EQ(colA, 1 + 'A' - 32);
  EXPECT_EQ(rowC, 2);
  // 131 is 99 codes after 32; less the 75 of the first row that leaves 24, so column 25.
  EXPECT_EQ(colC, 1 + 131 - 32 - 75);

  bool checked = false;
  test::InputScript script(screen_);
  script
      .then([&] {
        // The panel is white inside its frame; "A" has a glyph and is drawn,
        // "B" has none and stays blank.
        EXPECT_EQ(screen_.pixel(300, 40), white);
        // The font's description follows in quotes at column 26.
        EXPECT_TRUE(CellHas(26, 0, black));
        EXPECT_TRUE(CellHas(colA, rowA, black));
        EXPECT_FALSE(CellHas(colB, rowB, black));
        // The current character is marked: its cell is inverse.
        int col = 0, row = 0;
        CharacterChooserCell('C', col, row);
        EXPECT_TRUE(Marked(col, row));
        EXPECT_FALSE(Marked(colA, rowA));
        // The preview of "C", which the font lacks, shows nothing.
        EXPECT_TRUE(test::ReadPathRecords("VekAR2.TMP").empty());
        // Shows that the step ran at all; without it a page that ended early would skip these
        // checks unnoticed.
        checked = true;
      })
      .extended(kScanLeft)
      .extended(kScanLeft)
      .then([&] {
        // Now "A": marked, and its preview rendered and drawn in the button.
        EXPECT_TRUE(Marked(colA, rowA));
        // In an inverse cell the glyph itself is white, so white pixels show that A is still drawn
        // under the mark.
        EXPECT_TRUE(CellHas(colA, rowA, white));
        // The same move and two draws that the fixture's glyph was built from.
        EXPECT_EQ(test::PathTypes(test::ReadPathRecords("VekAR2.TMP")), "11 10 10 ");
        int dark = 0;
        for (int y = 3; y < 63; ++y)
          for (int x = 619; x < 702; ++x) dark += screen_.pixel(x, y) == black;
        // A low bound on black pixels in the preview area, not an exact picture, so small changes
        // in line drawing do not break the test.
        EXPECT_GT(dark, 20);
      })
      .keys({kEnter});
  // Starts at C so that two steps left end on A.
  int code = 'C';
  EXPECT_EQ(CharacterChooserPage(kChooseFontCharacter, "A1.HZE", code), 2);
  EXPECT_EQ(code, 'A');
  EXPECT_TRUE(checked);
  EXPECT_EQ(test::DiffCount(before, shots.Snapshot()), 0);
}

TEST_F(CharacterChooserTest, AZeiSetShowsItsGlyphsFromCode32On) {
  // Glyph 33 of the set is the character "A".
  test::WritePathRecords("SRC.TMP", {{kPathMove, 0, 0, 0}, {kPathDraw, 5, 5, 0}});
  std::uint8_t part = 1, stop = 0;
  ZeiExportDrawing("SRC.TMP", "SET", part, stop, 0);
  ZeiLoad("SET01.ZEI");
  // 65 less 32 is 33. Stopping here keeps a glyph missing from the set from looking like a drawing
  // error of the page.
  ASSERT_TRUE(ZeiGlyphPresent(33));
  int colA = 0, rowA = 0, colB = 0, rowB = 0;
  CharacterChooserCell('A', colA, rowA);
  CharacterChooserCell('B', colB, rowB);
  test::InputScript script(screen_);
  script
      .then([&] {
        EXPECT_TRUE(CellHas(colA, rowA, MakeRgb(0, 0, 0)));
        EXPECT_FALSE(CellHas(colB, rowB, MakeRgb(0, 0, 0)));
        // A ZEI set has no description.
        EXPECT_FALSE(CellHas(26, 0, MakeRgb(0, 0, 0)));
      })
      .keys({kEsc});
  int code = 'Z';
  EXPECT_EQ(CharacterChooserPage(kChooseZeiCharacter, "SET01.ZEI", code), 3);
  // Esc clears the code even though the page was opened on Z.
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace pelo
