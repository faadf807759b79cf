/*
 * Runs the help menu's functions against a temporary program folder and checks what they leave in
 * files, in the settings image and in captured message boxes. The fixture points ProgramFolder at
 * that folder and replaces HostOpenDocument with a recorder, so a page or link that would be
 * opened ends up as a string in a list. Both are globals, as is LanguageCode, so the fixture saves
 * them before a test and puts them back afterwards. Tests that reach a dialog feed it scripted
 * keys or a preset answer.
 */
#include "shell/program_help_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/process.h"
#include "platform/general_options.h"
#include "platform/program_folder.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "shell/language_selection.h"
#include "shell/menu_text.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"
#include "tests/support/text_editor_capture.h"

namespace pelo {
namespace {

// Lives outside the fixture because HostOpenDocument is a plain function pointer: the lambda
// assigned to it can capture nothing, not even the fixture. It therefore outlives each test and is
// cleared in SetUp.
std::vector<std::string> opened;

class ProgramHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.copyFromProgramDir("PELO.TX0"));
    ASSERT_TRUE(folder_.copyFromProgramDir("PELO.TXT"));
    savedProgramFolder_ = ProgramFolder;
    ProgramFolder = folder_.dir();
    ParImageAllocate();
    savedOpen_ = HostOpenDocument;
    opened.clear();
    HostOpenDocument = [](const std::string& target) {
      opened.push_back(target);
      return true;
    };
    savedLanguage_ = LanguageCode;
  }
  void TearDown() override {
    HostOpenDocument = savedOpen_;
    LanguageCode = savedLanguage_;
    ProgramFolder = savedProgramFolder_;
    // The fixture's members are destroyed only after TearDown, so the menu text file is closed
    // while its folder still exists.
    CloseMenuTextFile();
    ParImageFree();
  }
  void write(const std::string& name, const std::string& bytes) {
    test::writeFileBytes(folder_.path() / name, bytes);
  }
  std::string read(const std::string& name) { return test::readFileBytes(folder_.path() / name); }

  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_{800, 600};
  std::string savedProgramFolder_;
  bool (*savedOpen_)(const std::string&) = nullptr;
  std::int16_t savedLanguage_ = 0;
};

TEST_F(ProgramHelpTest, TheEventLogOpensInTheTextEditorEvenBeforeItExists) {
  test::TextEditorCapture editor;
  ShowEventLog();
  ASSERT_EQ(editor.files.size(), 1u);
  EXPECT_EQ(editor.files[0], folder_.dir() + "MENUREC.TXT");
  EXPECT_TRUE(std::filesystem::exists(folder_.path() / "MENUREC.TXT"));
}

TEST_F(ProgramHelpTest, SelectionModeToggleAndText) {
  const auto before = ParGetRecord<ParGeneralOptions>(kParGeneralSection).SelectionFlags;
  ToggleSelectionMode(2);
  // Only the bit of value 2 may change; the exclusive or shows that the other flags stay as they
  // were, and a second toggle restores the first value.
  EXPECT_EQ(ParGetRecord<ParGeneralOptions>(kParGeneralSection).SelectionFlags, before ^ 2);
  ToggleSelectionMode(2);
  EXPECT_EQ(ParGetRecord<ParGeneralOptions>(kParGeneralSection).SelectionFlags, before);
  EXPECT_EQ(SelectionModeText(true), "ein.");
  EXPECT_EQ(SelectionModeText(false), "aus.");
}

TEST_F(ProgramHelpTest, HelpPageOpensWhenPresentAndOtherwiseSaysWhereItBelongs) {
  test::MessageBoxCapture boxes;
  OpenHelpPage("fehlt.htm");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  const std::string text = boxes.texts()[0];
  // The last line of the message is the folder where the page belongs, so the text after the final
  // line break must equal it exactly.
  EXPECT_EQ(text.substr(text.rfind('\n') + 1), folder_.dir() + "help/");
  EXPECT_TRUE(opened.empty());

  std::filesystem::create_directory(folder_.path() / "help");
  write("help/de.htm", "<html></html>");
  write("help/en.htm", "<html></html>");
  LanguageCode = 1;
  OpenHelpPageLang("de.htm", "en.htm");
  LanguageCode = 2;
  OpenHelpPageLang("de.htm", "en.htm");
  EXPECT_EQ(opened, (std::vector<std::string>{folder_.dir() + "help/de.htm",
                                              folder_.dir() + "help/en.htm"}));
  // Still the one box from the missing page: the two pages that exist raised no further message.
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(ProgramHelpTest, InternetLinkIsTheFirstLineAndAnEmptyOneOpensNothing) {
  OpenInternetLink();
  // The first line is empty and the address stands on the second, which must not be used instead.
  write(kInfoLinkFile, "\r\nhttps://example.org/\r\n");
  OpenInternetLink();
  EXPECT_TRUE(opened.empty());
  write(kInfoLinkFile, "https://example.org/info; rm -rf x\r\nzweite\r\n");
  OpenInternetLink();
  // Handed over whole as one argument, never to a shell.
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/info; rm -rf x"});
}

TEST_F(ProgramHelpTest, ResetAskedNoKeepsEverySetting) {
  // Moves the settings away from what the fixture started with before saving, so that the file and
  // the image have a known state to be compared after the refusal.
  ToggleSelectionMode(2);
  ParSave();
  const std::string stored = read("PELO.PAR");
  const std::vector<std::uint8_t> image(ParImageBytes(), ParImageBytes() + stored.size());
  test::MessageBoxCapture boxes(false);
  EXPECT_FALSE(ResetSettingsToDefaults());
  EXPECT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(read("PELO.PAR"), stored);
  EXPECT_EQ(std::vector<std::uint8_t>(ParImageBytes(), ParImageBytes() + stored.size()), image);
}

TEST_F(ProgramHelpTest, ResetAskedYesRebuildsTheImageFromTheDefaults) {
  auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  // Differs from the default of 2, so the final check can only pass if the record was really
  // rebuilt.
  general.SelectionFlags = 0;
  ParPutRecord(kParGeneralSection, general);
  ParSave();
  write(kResetScratchFile, "scratch");
  test::MessageBoxCapture boxes(true);
  EXPECT_TRUE(ResetSettingsToDefaults());
  // The default is the normal selection mode.
  EXPECT_EQ(ParGetRecord<ParGeneralOptions>(kParGeneralSection).SelectionFlags, 2);
  EXPECT_EQ(read(kResetScratchFile), "");
}

TEST_F(ProgramHelpTest, LeavingTheMenuAtOnceAsksForNoRebuild) {
  test::InputScript script(screen_);
  script.keys({test::kEsc});
  EXPECT_FALSE(ShowProgramHelpMenu());
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(ProgramHelpTest, LanguageFilesAreCopiedWhenPresentAndAboveTenBytes) {
  const std::string messages = read("PELO.TX0");
  const std::string menus = read("PELO.TXT");
  EXPECT_FALSE(LanguageAvailable("EN"));
  // Exactly ten bytes is still too small, as the size must be above ten.
  write("PELO_EN.TX0", std::string(10, 'x'));
  EXPECT_FALSE(LanguageAvailable("EN"));
  // A message file of several copy blocks, and a help file of 10 bytes
  // that is not used.
  std::string english = messages;
  while (english.size() < 140000) english += messages;
  write("PELO_EN.TX0", english);
  write("V4IRADEN.TXT", std::string(10, 'h'));
  EXPECT_TRUE(LanguageAvailable("EN"));
  SwitchLanguageFiles("EN");
  EXPECT_EQ(read("PELO.TX0"), english);
  // No English menu file was written, so the existing menu texts have to survive the switch.
  EXPECT_EQ(read("PELO.TXT"), menus);
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "V4IRAD.TXT"));

  SetLanguageCode(2);
  EXPECT_EQ(LanguageCode, 2);
  // The language is kept twice, in the global and in the settings record, and both must follow the
  // call.
  EXPECT_EQ(ParGetRecord<ParGeneralOptions>(kParGeneralSection).LanguageNumber, 2);
}

TEST_F(ProgramHelpTest, LanguageListIsNotShownForTheSecondaryLanguagesAlone) {
  // Two message files with secondary codes and a lone help file: none of them is enough to bring
  // up the list.
  for (const char* name : {"PELO_E1.TX0", "PELO_Pt.TX0", "V4IRADES.TXT"})
    write(name, std::string(40, 'x'));
  test::InputScript script(screen_);
  ChooseLanguage();
  EXPECT_EQ(script.overruns, 0);  // no list waited for input
}

TEST_F(ProgramHelpTest, MenuVariantsNeedTheirFilesAndPreferTheDashFile) {
  test::MessageBoxCapture boxes;
  ChooseMenuTextVariant();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.texts()[0].find("Keine weiteren"), std::string::npos);

  const std::string menus = read("PELO.TXT");
  // The two variants end differently, so the content of PELO.TXT afterwards tells which one was
  // copied.
  write("PELO-S.TXT", menus + "dash");
  write("PELO_S.TXT", menus + "underscore");
  SwitchMenuTextVariant("-S");
  EXPECT_EQ(read("PELO.TXT"), menus + "dash");
}

}  // namespace
}  // namespace pelo
