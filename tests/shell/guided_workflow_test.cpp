/*
 * Drives the guided relief workflow through WorkflowChoose and through scripted clicks in
 * GuidedNavigation, with the dialogs behind its steps replaced by lambdas whose results the tests
 * pick. WorkflowStep, a global running here from 0 to 4, carries the state from one choice to the
 * next, so the fixture sets it to 0 before and after a test. Other tests cover the file kinds by
 * extension, the milling defaults and the picture folder; the last two work on records in the
 * settings image, which has to be allocated first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialogs/selection_list.h"
#include "platform/general_options.h"
#include "platform/path_sections.h"
#include "platform/session_state.h"
#include "platform/settings_image.h"
#include "reliefmill/relief_mill_settings.h"
#include "shell/command_loop.h"
#include "shell/command_loop_state.h"
#include "shell/guided_workflow.h"
#include "shell/menu_state.h"
#include "shell/relief_milling_step.h"
#include "tests/support/dialog_script.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;

// Counts the calls of the replaced import, which shows that a choice reached it even when the step
// stays the same.
int imports = 0;
bool importResult = false;

class GuidedWorkflowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.copyFromProgramDir("PELO.TX0"));
    ParImageAllocate();
    WorkflowStep = 0;
    imports = 0;
    importResult = false;
    // A reference to shared callbacks that outlive a test. One test replaces reliefHasData midway
    // and relies on this set-up to put it back for the next.
    auto& ui = WorkflowUi();
    ui.openReliefSource = [](bool) {
      ++imports;
      return importResult;
    };
    ui.reliefHasData = [] { return true; };
    ui.filterMenu = [] {};
    ui.mirrorMenu = [] {};
    ui.millingStep = [](bool) { return true; };
    // Reports failure, so that choosing the export at step 4 leads back to step 3.
    ui.exportPaths = [] { return false; };
  }
  void TearDown() override {
    WorkflowStep = 0;
    ParImageFree();
  }
  // Gives the point to click for entry n, counted from 1, so entry 1 is entryAreas[0]. The layout
  // arguments have to match those the navigation uses for itself, or the scripted clicks miss
  // their entries.
  static std::pair<int, int> EntryCentre(int n) {
    SelectionList list;
    FillNavigationList(list);
    const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
    const ClickArea& a = l.entryAreas[n - 1];
    return {(a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2};
  }

  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_{1024, 768};
};

TEST_F(GuidedWorkflowTest, NextAndBackWalkTheStepsAndBeepAtTheEnds) {
  for (int i = 1; i <= 4; ++i) {
    EXPECT_TRUE(WorkflowChoose(kEntryNext, false, 6002));
    EXPECT_EQ(WorkflowStep, i);
  }
  // The beeps are compared with this count because the four moves before it are not checked for
  // sound.
  const int beeps = screen_.beeps();
  WorkflowChoose(kEntryNext, false, 6002);
  EXPECT_EQ(WorkflowStep, 4);
  EXPECT_EQ(screen_.beeps(), beeps + 1);
  WorkflowStep = 0;
  WorkflowChoose(kEntryBack, false, 6002);
  EXPECT_EQ(WorkflowStep, 0);
  EXPECT_EQ(screen_.beeps(), beeps + 2);
}

TEST_F(GuidedWorkflowTest, OnlyTheButtonOfTheStepActs) {
  WorkflowChoose(kEntryFilter, false, 6002);
  EXPECT_EQ(WorkflowStep, 0) << "filter at step 0 does nothing";
  WorkflowChoose(kEntryImport, false, 6002);
  EXPECT_EQ(imports, 1);
  EXPECT_EQ(WorkflowStep, 0) << "a cancelled import keeps step 0";
  // The import leaves its command number behind although it was cancelled.
  EXPECT_EQ(CommandNumber, 3306);
  importResult = true;
  WorkflowChoose(kEntryImport, false, 6002);
  EXPECT_EQ(WorkflowStep, 1);
  // Filter, mirror and milling take the step from 1 to 4, one each, as every one is chosen at the
  // step it belongs to.
  WorkflowChoose(kEntryFilter, false, 6002);
  WorkflowChoose(kEntryMirror, false, 6002);
  WorkflowChoose(kEntryMilling, false, 6002);
  EXPECT_EQ(WorkflowStep, 4);
  WorkflowChoose(kEntryExport, false, 6002);
  EXPECT_EQ(WorkflowStep, 3) << "a failed export goes back to the milling step";
  WorkflowUi().reliefHasData = [] { return false; };
  WorkflowChoose(kEntryMilling, false, 6002);
  EXPECT_EQ(WorkflowStep, 0) << "no relief: back to the import";
  EXPECT_FALSE(WorkflowChoose(kEntryEnd, false, 6002));
}

TEST_F(GuidedWorkflowTest, FilesOpenByTheirExtension) {
  const std::pair<const char*, ReliefSourceKind> cases[] = {
      {".JPEG", ReliefSourceKind::Picture}, {".JPG", ReliefSourceKind::Picture},
      {".PCX", ReliefSourceKind::Picture},  {".STL", ReliefSourceKind::Stl},
      {".HRP", ReliefSourceKind::Hrp},      {".HRS", ReliefSourceKind::Hrs},
      {".TXT", ReliefSourceKind::Unknown},
  };
  for (const auto& [ext, kind] : cases) EXPECT_EQ(ReliefSourceKindOf(ext), kind) << ext;
}

TEST_F(GuidedWorkflowTest, ScriptedClicksWalkTheNavigation) {
  test::InputScript script{screen_};
  const auto next = EntryCentre(kEntryNext);
  const auto back = EntryCentre(kEntryBack);
  const auto end = EntryCentre(kEntryEnd);
  // No step has this value, so a script that never reaches its note fails the check for 2.
  int seen = -1;
  // Next twice makes step 2, which is noted before the clicks on back and end. End sets the step
  // to 0, and afterwards nothing of the walk would be left to check.
  script.idle()
      .click(next.first, next.second)
      .click(next.first, next.second)
      .then([&] { seen = WorkflowStep; })
      .click(back.first, back.second)
      .click(end.first, end.second);
  MenuStateFlags = 4;  // the start: the menu bar waits for the navigation
  GuidedNavigation(false, 6002);
  EXPECT_EQ(MenuStateFlags & 1, 1) << "closed, the navigation leaves the menu bar live";
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(WorkflowStep, 0) << "end resets the step";
  EXPECT_EQ(script.overruns, 0);
  const auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  EXPECT_EQ(general.SelectionFlags & 4, 4);
}

TEST_F(GuidedWorkflowTest, MillingDefaultsOnlyWithoutAnyChosenTool) {
  ParReliefMilling s{};
  s.Roughing.ToolNumber = -1;
  s.PreFinishing.ToolNumber = -1;
  s.Finishing.ToolNumber = -1;
  ParPutRecord(kReliefMillingSection, s);
  InitReliefMillingDefaults();
  // The section is read back as raw bytes, so the checks hold the stored layout as well as the
  // values: a field that moves within the record fails here.
  std::uint8_t bytes[87];
  ParGet(kReliefMillingSection, bytes, sizeof bytes);
  EXPECT_EQ(bytes[58], 8);
  EXPECT_EQ(bytes[61], 'H');
  EXPECT_EQ(bytes[63], 50);
  EXPECT_EQ(bytes[86], 1);
  EXPECT_EQ(bytes[56], 1);
  // A chosen tool leaves the section alone.
  s.Roughing.ToolNumber = 2;
  ParPutRecord(kReliefMillingSection, s);
  InitReliefMillingDefaults();
  ParGet(kReliefMillingSection, bytes, sizeof bytes);
  // The record was zeroed, so 0xff at this offset is part of a tool number still at -1. The
  // defaults would have put 8 here, as above.
  EXPECT_EQ(bytes[58], 0xff);
}

TEST_F(GuidedWorkflowTest, AFirstRunPointsThePictureFolderToTheExamples) {
  const std::string programFolder = folder_.dir();
  ParPathSection section{};
  section.Path.set(programFolder);
  // The picture folder equals the program folder, which is the state SetExamplesFolder may change.
  ParPutRecord(kParPictureFolderSection, section);
  SetExamplesFolder();
  EXPECT_EQ(ParGetRecord<ParPathSection>(kParPictureFolderSection).Path.str(), programFolder)
      << "no examples folder: unchanged";
  fs::create_directory(folder_.path() / kExamplesFolderName);
  SetExamplesFolder();
  EXPECT_EQ(ParGetRecord<ParPathSection>(kParPictureFolderSection).Path.str(),
            programFolder + kExamplesFolderName + "/");
  // A folder chosen by the user stays.
  SetExamplesFolder();
  // The folder now differs from the program folder, so the second call keeps it. Appending again
  // would give the examples name twice.
  EXPECT_EQ(ParGetRecord<ParPathSection>(kParPictureFolderSection).Path.str(),
            programFolder + kExamplesFolderName + "/");
}

}  // namespace
}  // namespace pelo
