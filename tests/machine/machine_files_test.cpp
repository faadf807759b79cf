// The machine type list and what each choice does to the record, and the
// machine files page: .PAM files of the record's exact size, the defaults,
// and loaded files taken as outside input.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/selection_list.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/machine_types.h"
#include "machine/module_init.h"
#include "machine/ui/machine_files_dialog.h"
#include "machine/ui/machine_files_state.h"
#include "machine/ui/machine_type_dialog.h"
#include "machine/ui/setup_screen_state.h"
#include "machine/vhf_state.h"
#include "platform/bitmap_library.h"
#include "platform/message_texts.h"
#include "platform/path_sections.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/view_state.h"
#include "platform/window_state.h"
#include "tests/machine/program_folder_fixture.h"
#include "tests/support/dialog_script.h"
#include "tests/support/list_contrast.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

// The menu functions set in SetUp capture nothing and write here, so tests can compare the menu
// calls in order.
std::vector<std::string> MenuCalls;

// The record in settings section 22, as bytes.
std::string StoredBytes() {
  // The string is sized first because ParGet fills it in place. Zero bytes in the record count
  // like others, since the length is given and not searched for.
  std::string bytes(sizeof(ParMachine), '\0');
  ParGet(kMachineSection, bytes.data(), sizeof(ParMachine));
  return bytes;
}

// Comparing whole images also catches a change in a field that a test does not name.
std::string Bytes(const ParMachine& m) {
  return std::string(reinterpret_cast<const char*>(&m), sizeof m);
}

class MachineFilesTest : public test::MachineModuleTest {
 protected:
  void SetUp() override {
    MachineModuleTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // set-up would go on without its program folder.
    if (HasFatalFailure()) return;
    // The working copy starts equal to section 22. Tests that change it must store it themselves
    // when both are to agree.
    ParGet(kMachineSection, &machine, sizeof machine);
    // The menu functions and the file chooser are global, so both are saved here and put back in
    // TearDown, before the base class takes down its own part.
    savedMenus = MachineSetupMenus;
    MenuCalls.clear();
    MachineSetupMenus.menuSwitchTo = [](int b) {
      MenuCalls.push_back("block " + std::to_string(b));
    };
    MachineSetupMenus.setSideMenuItemValue = [](int i, const std::string& t) {
      MenuCalls.push_back("item " + std::to_string(i) + " " + t);
    };
    MachineSetupMenus.setSideMenuItemEnabled = [](int i, int on) {
      MenuCalls.push_back("enable " + std::to_string(i) + " " + std::to_string(on));
    };
    savedChooser = MachineFilesSelectFileName;
  }
  void TearDown() override {
    MachineFilesSelectFileName = savedChooser;
    MachineSetupMenus = savedMenus;
    MachineModuleTest::TearDown();
  }

  test::HeadlessScreen screen{640, 480};
  test::InputScript script{screen};
  test::MessageBoxCapture boxes;
  ParMachine machine;
  SetupScreenMenuSlots savedMenus;
  MachineFileChooser savedChooser = nullptr;
};

TEST_F(MachineFilesTest, ResetGivesTheMachineDefaults) {
  EXPECT_EQ(machine.MachineType, 2);
  // The unary plus hands the check a copy of the value. The record is 4075 bytes long, an odd
  // size, so its floats need not be aligned and must not be bound to a reference.
  EXPECT_EQ(+machine.WorkAreaX, 480.0f);
  EXPECT_EQ(+machine.WorkAreaY, 300.0f);
  EXPECT_EQ(+machine.WorkAreaZ, 60.0f);
  const SerialSettings& s = machine.Serial;
  EXPECT_EQ(std::vector<int>(
                {s.Port, s.Baud, s.Parity, s.StopBits, s.DataBits, s.Handshake, s.CharDelay}),
            std::vector<int>({1, 9600, 'E', 1, 7, 1, 0}));
  for (const MachineToolStation& t : machine.Stations) EXPECT_EQ(+t.ToolLength, 1.0f);
  for (const MachineClampDevice& c : machine.ClampDevices) {
    EXPECT_EQ(+c.OriginX, 0.0f);
    EXPECT_EQ(+c.OriginY, 0.0f);
    EXPECT_EQ(+c.OriginZ, 1.5f);
    EXPECT_EQ(c.Name.len, 0);
  }
  EXPECT_EQ(+machine.CircleProbePoints[0][3], 30.0f);
  EXPECT_EQ(+machine.CircleProbePoints[1][3], 150.0f);
  EXPECT_EQ(+machine.CircleProbePoints[2][3], -90.0f);
}

TEST_F(MachineFilesTest, FileOfAnotherSizeIsRefusedAndTheRecordStoredUnchanged) {
  // With the working copy unlike section 22, the test can tell which of the two survives. A
  // refused file leaves the working copy alone, yet that copy is still written to section 22.
  machine.WorkAreaX = 777;  // a working copy that differs from section 22
  const ParMachine before = machine;
  // One byte less and one byte more than the 4075 bytes of a record, so the size must match
  // exactly.
  for (std::size_t size : {4074u, 4076u}) {
    SCOPED_TRACE(size);
    test::writeFileBytes(folder.path() / "WRONG.PAM", std::string(size, '\x05'));
    // Each round expects exactly one box, so the one from the round before has to go.
    boxes.boxes.clear();
    LoadMachineFile(machine, "WRONG.PAM");
    EXPECT_TRUE(Bytes(machine) == Bytes(before));
    EXPECT_TRUE(StoredBytes() == Bytes(before));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, Msg(2955) + "\r\n" + Msg(1256) + "\r\n" + Msg(2463));
  }
}

TEST_F(MachineFilesTest, FileOfTheRecordSizeReplacesSection22ByteForByte) {
  // The changed fields lie in different parts of the record, among them a nested structure and a
  // text inside an array, so a partial copy would show.
  ParMachine other = machine;
  other.MachineType = 9;
  other.WorkAreaX = 407;
  other.Serial.Baud = 19200;
  other.ClampDevices[4].Name.set("Schraubstock");
  test::writeFileBytes(folder.path() / "ROLAND.PAM", Bytes(other));
  LoadMachineFile(machine, "ROLAND.PAM");
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_TRUE(StoredBytes() == Bytes(other));
  EXPECT_TRUE(Bytes(machine) == Bytes(other));
}

TEST_F(MachineFilesTest, LoadedFileCannotOverrunTextsOrNameAnOutputFolder) {
  struct Case {
    const char* name;
    const char* expected;
  };
  // A plain file name is kept. A name with a slash or a backslash, or an empty one, is replaced by
  // the default name.
  const Case cases[] = {{"PROG.NC", "PROG.NC"},
                        {"../../etc/passwd", "AUSGABE.TXT"},
                        {"/tmp/out.nc", "AUSGABE.TXT"},
                        {"sub\\out.nc", "AUSGABE.TXT"},
                        {"", "AUSGABE.TXT"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built from the record as the previous round left it. The name and both length bytes are set
    // again, so the rounds do not depend on each other.
    ParMachine file = machine;
    file.OutputFileName.set(c.name);
    // The length bytes claim more than the texts can hold. Loading cuts them to the capacity, 200
    // to 15 here and 255 to 37 on the next line, while the size of the file itself is right.
    file.KuhlmannParams.len = 200;
    file.ClampDevices[19].Name.len = 255;
    test::writeFileBytes(folder.path() / "BAD.PAM", Bytes(file));
    LoadMachineFile(machine, "BAD.PAM");
    EXPECT_EQ(machine.OutputFileName.str(), c.expected);
    EXPECT_EQ(machine.KuhlmannParams.len, 15);
    EXPECT_EQ(machine.ClampDevices[19].Name.len, 37);
  }
}

TEST_F(MachineFilesTest, SaveAsFromThePageWritesTheRecordAndKeepsTheFolder) {
  machine.WorkAreaY = 123;
  // Takes the place of the file selection and returns a full path in a subfolder. The checks
  // inside show what the page asks for when saving: the extension .PAM and mode 1.
  MachineFilesSelectFileName = [](const std::string&, const std::string& extension, std::int16_t,
                                  std::uint8_t mode, std::string& name) {
    EXPECT_EQ(extension, ".PAM");
    EXPECT_EQ(mode, 1);
    name = std::filesystem::current_path().string() + "/sub/MASCH.PAM";
  };
  // The folder has to exist before the page writes the file into it.
  std::filesystem::create_directory(folder.path() / "sub");
  SelectionList list;
  BuildMachineFilesList(list, 2);
  // The test lays out the same list as the page to find the entry to click. The layout arguments
  // must match those of the page, or the click lands elsewhere.
  const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
  const ClickArea& a = l.entryAreas[1];
  script.click((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2);
  MachineFilesDialog(machine, 2);
  EXPECT_EQ(script.overruns, 0);
  const std::string file = test::readFileBytes(folder.path() / "sub" / "MASCH.PAM");
  EXPECT_EQ(file.size(), 4075u);
  EXPECT_TRUE(file == Bytes(machine));
  // Saving to a file also stores the working copy: WorkAreaY was changed to 123 only in memory,
  // and section 22 now has it.
  EXPECT_TRUE(StoredBytes() == Bytes(machine));
  // Only the folder part of the chosen path is remembered, with its closing slash and without
  // MASCH.PAM.
  EXPECT_EQ(ParGetRecord<ParPathSection>(kParExportFolderSection).Path.str(),
            folder.dir() + "sub/");
}

TEST_F(MachineFilesTest, DefaultsAreLoadedOnlyWhenConfirmed) {
  machine.WorkAreaX = 999;
  // Both copies hold 999 before the page opens, so a return to 480 must come from loading the
  // defaults.
  ParPut(kMachineSection, &machine, sizeof machine);
  // Confirmed, section 22 and the working copy go back to the defaults.
  MachineFilesSelectFileName = nullptr;
  SelectionList list;
  BuildMachineFilesList(list, 2);
  const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
  const ClickArea& a = l.entryAreas[2];
  script.click((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2);
  // The question is declined first: the value stays 999 and the question is the only box shown.
  boxes.answers = {false};
  MachineFilesDialog(machine, 2);
  EXPECT_EQ(+machine.WorkAreaX, 999.0f);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Msg(1256) + "\r\n" + Msg(1019));

  script.click((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2);
  boxes.answers = {true};
  MachineFilesDialog(machine, 2);
  EXPECT_EQ(+machine.WorkAreaX, 480.0f);
  EXPECT_TRUE(StoredBytes() == Bytes(machine));
}

TEST_F(MachineFilesTest, KuhlmannStringOfAnotherLengthIsKeptAndReported) {
  SelectionList list;
  // The list is built for Kuhlmann because its entry at index 3 edits the parameter string, which
  // the test types into.
  BuildMachineFilesList(list, kMachineKuhlmann);
  const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
  const ClickArea& a = l.entryAreas[3];
  const int x = (a.x1 + a.x2) / 2, y = (a.y1 + a.y2) / 2;

  // Esc leaves the string as it was.
  script.click(x, y).text("22").keys({test::kEsc});
  MachineFilesDialog(machine, 5);
  // The default string has 15 characters, the full capacity of the field. The typed "22" is
  // dropped with Esc, and the length is not reported either.
  EXPECT_EQ(machine.KuhlmannParams.str(), "111111111111111");
  EXPECT_TRUE(boxes.boxes.empty());

  // Entered, a shorter string is kept and reported.
  script.click(x, y).text("12345").keys({test::kEnter});
  MachineFilesDialog(machine, 5);
  EXPECT_EQ(script.overruns, 0);
  // Five characters instead of 15 bring up the message, but the message does not undo the input.
  EXPECT_EQ(machine.KuhlmannParams.str(), "12345");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, Msg(1610));
}

// --- The type list -----------------------------------------------------------

TEST_F(MachineFilesTest, TypeNamesOfTheRecord) {
  // The position in this array is the type number. Types 1 and 11 have no name of their own and
  // read "undef", as does a number far outside the list such as 200.
  const char* names[] = {"MIMAKI",  "undef",    "LANG MCG",   "DIN/ISO",   "vhf cnc750", "Kuhlmann",
                         "PC - NC", "isel CPM", "Gravograph", "Roland 3D", "Roland 2D",  "undef"};
  for (int t = 0; t <= 11; ++t) EXPECT_EQ(MachineTypeName(static_cast<std::uint8_t>(t)), names[t]);
  EXPECT_EQ(MachineTypeName(200), "undef");
}

TEST_F(MachineFilesTest, Roland3DFromLangMcgStoresItsDefaults) {
  std::uint8_t screenType = 2;
  // Both values differ from what the new type brings, so the checks for 0.01 and 'J' below prove
  // that they were overwritten.
  machine.StepA = 0.5f;
  machine.ParkAfterJob = 'N';
  // The last argument is a position in the type list and not a type number: position 6 gives type
  // 9. The call changes the working copy, stores it, updates the screen type and refreshes the
  // side menu.
  EXPECT_TRUE(ApplyMachineTypeChoice(machine, screenType, 6));
  ParMachine stored;
  ParGet(kMachineSection, &stored, sizeof stored);
  EXPECT_TRUE(Bytes(stored) == Bytes(machine));
  EXPECT_EQ(stored.MachineType, 9);
  EXPECT_EQ(screenType, 9);
  EXPECT_EQ(+stored.WorkAreaX, 407.0f);
  EXPECT_EQ(+stored.WorkAreaY, 305.0f);
  EXPECT_EQ(+stored.WorkAreaZ, 42.5f);
  EXPECT_EQ(+stored.MaximumSpeed, 6.0f);
  EXPECT_EQ(+stored.SpindleMax, 30000.0f);
  EXPECT_EQ(+stored.SpindleMin, 8000.0f);
  for (float step : {stored.StepX, stored.StepY, stored.StepZ, stored.StepA})
    EXPECT_EQ(step, 0.01f);
  EXPECT_EQ(stored.ParkAfterJob, 'J');
  EXPECT_EQ(+stored.Serial.Baud, 19200);
  // The side menu shows the new type, its tool items disabled.
  EXPECT_EQ(MenuCalls, (std::vector<std::string>{"block 27", "item 0 Roland 3D", "enable 2 0",
                                                 "enable 4 0", "enable 10 0"}));
}

TEST_F(MachineFilesTest, ChoosingTheSameTypeStoresNothing) {
  const std::string before = StoredBytes();
  // Screen type and record both hold 9 already, the type at position 6, so the call returns false
  // and leaves section 22 and the menu alone.
  std::uint8_t screenType = 9;
  machine.MachineType = 9;
  EXPECT_FALSE(ApplyMachineTypeChoice(machine, screenType, 6));
  EXPECT_TRUE(StoredBytes() == before);
  EXPECT_TRUE(MenuCalls.empty());

  // vhf again: the working copy still gets the baud rate and tool lengths,
  // and the controller its set-up file, but nothing is stored.
  screenType = 4;
  machine.MachineType = 4;
  machine.Serial.Baud = 9600;
  for (MachineToolStation& s : machine.Stations) s.ToolLength = 7;
  // The flag is global. It is cleared before the call so that true can only come from it, and the
  // old value is put back before later tests run.
  const bool pending = VhfInitPending;
  VhfInitPending = false;
  EXPECT_FALSE(ApplyMachineTypeChoice(machine, screenType, 3));
  EXPECT_TRUE(VhfInitPending);
  VhfInitPending = pending;
  EXPECT_EQ(+machine.Serial.Baud, 19200);
  for (const MachineToolStation& s : machine.Stations) EXPECT_EQ(+s.ToolLength, 1.0f);
  EXPECT_TRUE(StoredBytes() == before);
  EXPECT_EQ(boxes.boxes.size(), 1u);  // the vhf set-up notes
}

TEST_F(MachineFilesTest, VhfFromAnotherTypeNegatesMachineYAndFinerSteps) {
  std::uint8_t screenType = 2;
  // The 7 marks the lengths. Choosing vhf again in the test above turned 7 into 1, while coming
  // from type 2 it stays 7.
  for (MachineToolStation& s : machine.Stations) s.ToolLength = 7;
  EXPECT_TRUE(ApplyMachineTypeChoice(machine, screenType, 3));
  EXPECT_EQ(machine.AxisY, 'y');
  for (float step : {machine.StepX, machine.StepY, machine.StepZ, machine.StepA})
    EXPECT_EQ(step, 0.001f);
  // From LANG MCG the tool lengths keep their values.
  EXPECT_EQ(+machine.Stations[0].ToolLength, 7.0f);
  EXPECT_TRUE(StoredBytes() == Bytes(machine));
}

TEST_F(MachineFilesTest, FixupsFollowTheTypeTheScreenHadBefore) {
  // A DIN/ISO record from a machine file: the change away from it still
  // applies the corrections of type 3.
  std::uint8_t screenType = 3;
  machine.MachineType = 3;
  machine.ReferenceHeight = 5;
  machine.ClampDevices[0].OriginZ = 4;
  // The height goes from 5 to 1 and the origin of the first clamp device from 4 to 0.
  EXPECT_TRUE(ApplyMachineTypeChoice(machine, screenType, 2));
  EXPECT_EQ(+machine.ReferenceHeight, 1.0f);
  EXPECT_EQ(+machine.ClampDevices[0].OriginZ, 0.0f);

  // From LANG MCG to Gravograph nothing of that.
  machine.ReferenceHeight = 5;
  // The call before has moved the screen type on from 3, so this change starts from another type
  // and the height set to 5 again stays 5.
  EXPECT_TRUE(ApplyMachineTypeChoice(machine, screenType, 4));
  EXPECT_EQ(+machine.ReferenceHeight, 5.0f);
}

// The type list and the files page list read at a contrast of at least
// 4.5 : 1 as they are drawn.
TEST_F(MachineFilesTest, TypeAndFilesListsRead) {
  SelectionList list;
  BuildMachineTypeList(list);
  // The lowest contrast of all captions is taken, so a single unreadable entry fails the test.
  EXPECT_GE(test::LowestCaptionContrast(screen, list), 4.5);
  BuildMachineFilesList(list, kMachineVhf);
  EXPECT_GE(test::LowestCaptionContrast(screen, list), 4.5);
}

TEST_F(MachineFilesTest, TypeListChoiceByClick) {
  // The cross position is global. It is fixed before the layout is computed, so that layout and
  // dialog work with the same one, and put back at the end.
  const std::int16_t savedX = CrossX, savedY = CrossY;
  CrossX = 100;
  CrossY = 150;
  SelectionList list;
  BuildMachineTypeList(list);
  const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
  const ClickArea& a = l.entryAreas[4];
  script.click((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2);
  std::uint8_t screenType = 2;
  MachineTypeDialog(machine, screenType);
  EXPECT_EQ(script.overruns, 0);
  // The entry at index 4 of the layout leads to type 10, so here too the place in the list is not
  // the type number.
  EXPECT_EQ(screenType, 10);
  ParMachine stored;
  ParGet(kMachineSection, &stored, sizeof stored);
  EXPECT_EQ(stored.MachineType, 10);
  EXPECT_EQ(+stored.WorkAreaX, 305.0f);
  EXPECT_EQ(+stored.WorkAreaZ, 60.0f);  // Z kept
  EXPECT_EQ(+stored.Serial.Baud, 9600);

  // Left without a choice, nothing changes.
  const std::string before = StoredBytes();
  // Esc closes the list without a choice. Record and screen type keep the Roland 2D values stored
  // by the first pass.
  script.keys({test::kEsc});
  MachineTypeDialog(machine, screenType);
  EXPECT_TRUE(StoredBytes() == before);
  EXPECT_EQ(screenType, 10);
  CrossX = savedX;
  CrossY = savedY;
}

}  // namespace
}  // namespace pelo
