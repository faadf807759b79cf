#include "nc/ui/nc_header_lines_dialog.h"

#include "nc/nc_program_head.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/dialog_test_support.h"
#include "tests/nc/nc_test_support.h"

namespace pelo {
namespace {

// The panel stands at the top left, 52 text columns wide; its OK and cancel
// buttons sit in its top right corner.
constexpr int kPanelRight = 8 * 52;
constexpr int kButtonY = 15;
constexpr int kOkX = kPanelRight - 37;
constexpr int kCancelX = kPanelRight - 15;

class NcHeaderLinesDialog : public ::testing::Test {
 protected:
  NcHeaderLinesDialog() : script(screen) {
    ParNcUserText stored{};
    stored.Lines[0].set("alt");
    stored.Lines[3].set("vier");
    ParPut(kParNcUserTextSection, &stored, sizeof stored);
  }
  // Types on line 1, Enter, types on line 2, then clicks at x.
  ParNcUserText Edit(int clickX) {
    std::uint64_t at = script.now() + 50;
    for (char c : std::string("ABC\rX")) {
      script.Char(at, c);
      at += 20;
    }
    script.Click(at + 100, clickX, kButtonY);
    ParNcUserText lines{};
    EditNcHeaderLines("DIN / ISO", lines);
    return lines;
  }
  ParNcUserText Stored() {
    ParNcUserText lines{};
    ParGet(kParNcUserTextSection, &lines, sizeof lines);
    return lines;
  }

  test::NcTestEnvironment env;
  test::HeadlessScreen screen;
  test::DialogScript script;
};

TEST_F(NcHeaderLinesDialog, OkStoresTheEditedLines) {
  const ParNcUserText lines = Edit(kOkX);
  EXPECT_EQ(lines.Lines[0].str(), "altABC");
  EXPECT_EQ(lines.Lines[1].str(), "X");
  EXPECT_EQ(lines.Lines[3].str(), "vier");
  EXPECT_EQ(Stored().Lines[0].str(), "altABC");
  EXPECT_EQ(Stored().Lines[1].str(), "X");
}

TEST_F(NcHeaderLinesDialog, CancelKeepsTheStoredLinesButHandsBackTheEditedOnes) {
  const ParNcUserText lines = Edit(kCancelX);
  EXPECT_EQ(lines.Lines[0].str(), "altABC");
  EXPECT_EQ(lines.Lines[1].str(), "X");
  EXPECT_EQ(Stored().Lines[0].str(), "alt");
  EXPECT_EQ(Stored().Lines[1].str(), "");
}

// The program of the controller that carries the header lines gets them as
// edited, also when the editor is left with cancel.
TEST_F(NcHeaderLinesDialog, ProgramCarriesTheEditedLines) {
  NcUi().editHeaderLines = EditNcHeaderLines;
  std::uint64_t at = script.now() + 50;
  for (char c : std::string("ABC")) {
    script.Char(at, c);
    at += 20;
  }
  script.Click(at + 100, kCancelX, kButtonY);
  NcWriterState st;
  test::PrepareState(st, 35);
  WriteNcProgramStart(st);
  EXPECT_EQ(test::Buffered(st), "%\r\naltABC\r\nvier\r\n");
  EXPECT_EQ(Stored().Lines[0].str(), "alt");
}

}  // namespace
}  // namespace pelo
