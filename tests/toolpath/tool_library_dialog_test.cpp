/*
 * Drives the tool library dialog with scripted keys and clicks on a headless screen, then checks
 * the index it hands back, the tool table it edits and the beeps it gives. Input is queued before
 * run() starts the dialog, because the dialog takes it from the script while it runs. run() takes
 * a start index, a highest index and a mode; it returns true when F1 accepts and false when Esc
 * cancels. The last tests reach the same dialog through an input form and through
 * EditPathFileTools, which takes the tools out of a path file's blocks and puts them back there.
 */
#include "toolpath/ui/tool_library_dialog.h"

#include <gtest/gtest.h>

#include <cstring>

#include "dialogs/input_form.h"
#include "host/color.h"
#include "platform/file_slots.h"
#include "platform/message_boxes.h"
#include "tests/support/path_record_files.h"
#include "tests/toolpath/tool_dialog_fixture.h"
#include "toolpath/tool_blocks.h"
#include "toolpath/tool_header_records.h"
#include "toolpath/ui/module_init.h"

namespace pelo {
namespace {

using test::kEnter;
using test::kEsc;
using test::kScanDown;
using test::kScanF1;
using test::kScanF2;
using test::kScanPgDn;

class ToolLibraryDialogTest : public test::ToolDialogTest {
 protected:
  // Enter from the name field on to a field.
  void enterTo(int field) {
    // Each Enter moves on by one field, so field minus kFirstToolField of them are queued. The
    // count is right only when the dialog opens on the name field.
    for (int f = kFirstToolField; f < field; ++f) script.keys({kEnter});
  }
};

TEST_F(ToolLibraryDialogTest, TheStartIndexIsBroughtIntoTheTable) {
  // F1 comes straight away, so the index handed back is the start index after it was limited: 250
  // becomes 199 and -3 becomes 0.
  script.extended(kScanF1);
  EXPECT_TRUE(run(250));
  EXPECT_EQ(index, 199);
  script.extended(kScanF1);
  EXPECT_TRUE(run(-3));
  EXPECT_EQ(index, 0);
}

TEST_F(ToolLibraryDialogTest, CancelGivesBackTheStartIndex) {
  // The two page-down keys move away from tool 5 first, so getting 5 back shows that Esc restores
  // the start index.
  script.extended(kScanPgDn).extended(kScanPgDn).keys({kEsc});
  EXPECT_FALSE(run(5));
  EXPECT_EQ(index, 5);
  // OK keeps the tool moved to; moving past the highest index beeps.
  const int beeps = screen.beeps();
  // With 5 as the highest index, the first key goes from 4 to 5 and the second finds no further
  // tool: it beeps once and the index stays 5.
  script.extended(kScanPgDn).extended(kScanPgDn).extended(kScanF1);
  EXPECT_TRUE(run(4, 5));
  EXPECT_EQ(index, 5);
  EXPECT_EQ(screen.beeps(), beeps + 1);
}

TEST_F(ToolLibraryDialogTest, EnterOnTheLastFieldChecksTheToolDownDoesNot) {
  // A feed of 0 makes the tool incomplete. Enter on field 20, the last one in this mode, then
  // beeps and stays on tool 0, yet F1 still accepts the dialog.
  table.tools[0].FeedXY = 0;
  enterTo(20);
  script.keys({kEnter});
  script.extended(kScanF1);
  const int beeps = screen.beeps();
  EXPECT_TRUE(run(0));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(screen.beeps(), beeps + 1);

  enterTo(20);
  // The same incomplete tool is left with Down, which moves to tool 1 without the check, so the
  // beep count stays where the first run left it.
  script.extended(kScanDown).extended(kScanF1);
  EXPECT_TRUE(run(0));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(screen.beeps(), beeps + 1);

  // A complete tool goes on to the next one and its name.
  ToolRecord& t = table.tools[0];
  t.FeedXY = 2;
  t.ChangeStation = 3;
  t.TipRadius = 1;  // a plunge depth of 0 alone is not missing
  enterTo(20);
  script.keys({kEnter}).text("Zweites").keys({kEnter}).extended(kScanF1);
  EXPECT_TRUE(run(0));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(table.tools[1].Name.str(), "Zweites");
}

TEST_F(ToolLibraryDialogTest, ADeepFlatCutterTurnsTheTitleRed) {
  ToolRecord& t = table.tools[1];
  t.TipRadius = 0.5f;
  t.FlankAngle = 0;
  t.PlungeDepth = 2;
  int redAtStart = -1, redOnTool = -1, beepsOnTool = -1;
  const int beeps = screen.beeps();
  // The callbacks run between the scripted keys, while the dialog is still open, so they see the
  // title as it stands for the tool shown at that moment. Reading the pixel after run() would tell
  // nothing about the single steps.
  script.then([&] { redAtStart = RedOf(screen.pixel(5, 20)); });
  script.extended(kScanPgDn);
  script.then([&] {
    redOnTool = RedOf(screen.pixel(5, 20));
    beepsOnTool = screen.beeps() - beeps;
  });
  script.keys({kEsc});
  EXPECT_FALSE(run(0));
  EXPECT_LT(redAtStart, 100);
  EXPECT_EQ(redOnTool, 255);
  EXPECT_EQ(beepsOnTool, 1);
  EXPECT_TRUE(ToolNeedsDepthWarning(t));
  // With a flat flank and a tip radius of 0.5, a depth of 2 warns, while a depth of 1, equal to
  // the tip's diameter, does not.
  t.PlungeDepth = 1;
  EXPECT_FALSE(ToolNeedsDepthWarning(t));
}

TEST_F(ToolLibraryDialogTest, TheTipRadiusStaysWithinTheShank) {
  const int beeps = screen.beeps();
  enterTo(11);
  // The 5 is too large for the shank and costs the one beep expected. The 1 entered after it is
  // the radius the tool must end with.
  script.text("5").keys({kEnter}).text("1").keys({kEnter}).extended(kScanF1);
  EXPECT_TRUE(run(0));
  // The unary plus hands the macro a copy of the value instead of a reference to the record's
  // member.
  EXPECT_EQ(+table.tools[0].TipRadius, 1.0f);
  EXPECT_EQ(screen.beeps(), beeps + 1);
}

TEST_F(ToolLibraryDialogTest, APassDepthCannotLieBelowThePassBefore) {
  ToolRecord& t = table.tools[0];
  // The passes start as 1, 2, 3, 4 and 5, so the third one has a lower limit of 2.
  for (int k = 0; k < 5; ++k) t.PassDepths[k] = static_cast<float>(k + 1);
  const int beeps = screen.beeps();
  // Fields 21, 23 and 25 are the first three passes, 22 and 24 their flags.
  enterTo(22);
  // The c sets the flag of the first pass, seen later as PassFlags 1, and does not leave the
  // field. Three Enters then lead from field 22 to 25, the third pass. There 1 is refused with a
  // beep because the second pass is 2, the cursor stays, and 2.5 is taken.
  script.text("c");
  for (int f = 22; f < 25; ++f) script.keys({kEnter});
  script.text("1").keys({kEnter}).text("2.5").keys({kEnter}).extended(kScanF1);
  EXPECT_TRUE(run(0, 199, 1));
  EXPECT_EQ(+t.PassDepths[2], 2.5f);
  EXPECT_EQ(+t.PassDepths[1], 2.0f);
  EXPECT_EQ(+t.PassFlags, 1);
  EXPECT_EQ(screen.beeps(), beeps + 1);
}

TEST_F(ToolLibraryDialogTest, ModeWithBitSevenStartsOnThePlungeDepth) {
  table.tools[0].Name.set("Alt");
  // No Enter goes before the 7, so it lands in whatever field the dialog opens on. An unchanged
  // name and a plunge depth of 7 show which one that is.
  script.text("7").keys({kEnter}).extended(kScanF1);
  EXPECT_TRUE(run(0, 0, 128));
  EXPECT_EQ(+table.tools[0].PlungeDepth, 7.0f);
  EXPECT_EQ(table.tools[0].Name.str(), "Alt");
}

TEST_F(ToolLibraryDialogTest, AClickChoosesTheToolAndTheField) {
  // With start index 10, row 3 of the list is tool 13, and field 15 is its fly height. Button 2
  // then steps on by one tool, which makes the final index 14.
  script.click(kDetailX, ListY(3)).click(kDetailX, FieldY(15));
  script.text("3").keys({kEnter}).click(kButtonX, ButtonY(2)).extended(kScanF1);
  EXPECT_TRUE(run(10));
  EXPECT_EQ(+table.tools[13].FlyHeight, 3.0f);
  EXPECT_EQ(index, 14);
}

TEST_F(ToolLibraryDialogTest, PagingByFives) {
  struct Case {
    int start, highest, button;
    int expected;
  };
  // Buttons: 0 a page up, 3 a page down.
  const Case cases[] = {{7, 199, 0, 5},  {10, 199, 0, 5},    {3, 199, 0, 0},
                        {7, 199, 3, 10}, {196, 199, 3, 199}, {2, 3, 3, 3}};
  for (const Case& c : cases) {
    script.click(kButtonX, ButtonY(c.button)).extended(kScanF1);
    EXPECT_TRUE(run(static_cast<std::int16_t>(c.start), c.highest));
    EXPECT_EQ(index, c.expected) << c.start << " " << c.button;
  }
}

TEST_F(ToolLibraryDialogTest, AToolFieldOfTheInputFormOpensTheDialog) {
  // The slot is a global function pointer that outlives the test, so its value is kept here and
  // put back at the end.
  void (*saved)() = ToolChooserSlot;
  InitToolpathUiModule();
  InputFormItems items{};
  items[0].label.set("Werkzeug");
  items[0].kind = 'I';
  items[0].value = 3;
  items[0].max = 199;
  items[0].min = 0;
  items[0].flags = 0x01;
  // F2 opens the tool dialog from the form's field with its value 3 as the start. Two page-down
  // keys and F1 bring back 5, and the Enter after that is read by the form and accepts it.
  script.extended(kScanF2);
  script.extended(kScanPgDn).extended(kScanPgDn).extended(kScanF1);
  script.keys({kEnter});
  std::uint8_t result = 0;
  InputFormEngine("Form", items, 1, 0, result);
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(result, kFormAccepted);
  EXPECT_EQ(items[0].value, 5.0f);

  // With an empty slot F2 ends the form as in any other line.
  ToolChooserSlot = nullptr;
  items[0].flags = 0x01;
  script.extended(kScanF2);
  InputFormEngine("Form", items, 1, 0, result);
  EXPECT_EQ(result, kFormF2);
  ToolChooserSlot = saved;
}

TEST_F(ToolLibraryDialogTest, APathFileWithoutToolBlocksIsLeftAlone) {
  std::vector<PathRecord> records(3);
  for (int i = 0; i < 3; ++i) {
    // Types 11 and 10 make a path without any tool record.
    records[i].type = i == 0 ? 11 : 10;
    records[i].x = static_cast<float>(i);
  }
  test::WritePathRecords("Bahn.TMP", records);
  const std::string before = test::readFileBytes(folder.path() / "Bahn.TMP");
  // Nothing is scripted, so a dialog opened here would find no input. The message box with text 42
  // has to be the only reaction, and the file must keep its bytes.
  EditPathFileTools("Bahn.TMP");
  EXPECT_EQ(script.overruns, 0);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.texts()[0], ErrorNoText(42));
  EXPECT_EQ(test::readFileBytes(folder.path() / "Bahn.TMP"), before);
}

// One tool block of a path file: header records, the tool, a draw and the
// end record.
std::vector<PathRecord> Block(const std::string& name) {
  std::vector<PathRecord> r = {{kPathBoundsMin, 0, 0, 0},
                               {kPathBoundsMax, 9, 9, 0},
                               {kPathHeader6, 0, 0, 0},
                               {kPathHeader7, 0, 0, 0}};
  PathRecord tools[8] = {};
  // One tool is spread over eight records of consecutive types, from kPathTool150 to kPathTool150
  // + 7.
  for (int n = 0; n < 8; ++n) tools[n].type = static_cast<std::uint8_t>(kPathTool150 + n);
  ToolRecord t{};
  // The defaults come first, since setting them later would overwrite the name and the radius.
  InitToolRecord(t, 1);
  t.Name.set(name);
  t.TipRadius = 0.5f;
  ToolToHeaderToolRecords(t, tools);
  r.insert(r.end(), tools, tools + 8);
  r.push_back({kPathDraw, 1, 2, 0});
  r.push_back({kPathBlockEnd, 0, 0, 0});
  return r;
}

std::vector<std::string> ToolNames(const std::string& file) {
  static ToolRecord tools[kToolCount];
  static std::int32_t positions[kToolCount];
  // The arrays are static because the tools alone take 28000 bytes. They keep their content
  // between calls, so every record is reset before the file is read.
  for (ToolRecord& t : tools) InitToolRecord(t, 0);
  std::int16_t slot = 0;
  DatOpen(file, kDatPathOpen, slot, 0);
  std::uint16_t count = 0;
  ReadToolsFromElementFile(tools, positions, count, slot);
  DatClose(slot);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(tools[i].Name.str());
  return names;
}

TEST_F(ToolLibraryDialogTest, TheToolsOfAPathFileAreWrittenBackIntoTheirBlocks) {
  std::vector<PathRecord> records = Block("Erster");
  const std::vector<PathRecord> second = Block("Zweiter");
  records.insert(records.end(), second.begin(), second.end());
  test::WritePathRecords("Bahn.TMP", records);
  const std::string before = test::readFileBytes(folder.path() / "Bahn.TMP");

  // Cancel writes nothing; the second block cannot be passed.
  const int beeps = screen.beeps();
  script.extended(kScanPgDn).extended(kScanPgDn).keys({kEsc});
  EditPathFileTools("Bahn.TMP");
  EXPECT_EQ(screen.beeps(), beeps + 1);
  EXPECT_EQ(test::readFileBytes(folder.path() / "Bahn.TMP"), before);

  // The dialog moves to the second block's tool with the cursor behind its name. Three backspaces
  // cut Zweiter to Zwei, and the typed text makes it ZweiNeu.
  script.extended(kScanPgDn).keys({test::kBackspace, test::kBackspace, test::kBackspace});
  script.text("Neu").keys({kEnter}).extended(kScanF1);
  EditPathFileTools("Bahn.TMP");
  EXPECT_EQ(script.overruns, 0);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(ToolNames("Bahn.TMP"), (std::vector<std::string>{"Erster", "ZweiNeu"}));
  // An equal size shows that the tools replaced their old records and that nothing was added to
  // the file.
  EXPECT_EQ(test::readFileBytes(folder.path() / "Bahn.TMP").size(), before.size());
}

}  // namespace
}  // namespace pelo
