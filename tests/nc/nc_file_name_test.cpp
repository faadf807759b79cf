/*
 * Runs ChooseNcFileName against a scripted file dialog and checks the name it returns, the message
 * boxes and the stored settings. The fixture stores a known export folder and last file first, so
 * each test can tell an accepted name, which replaces both, from a refused or cancelled one, which
 * leaves them alone and returns an empty name.
 */
#include "nc/nc_file_name.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/message_texts.h"
#include "platform/path_sections.h"
#include "tests/nc/nc_test_support.h"

namespace pelo {
namespace {

// What the scripted file dialog returns, and what it was asked.
std::string DialogAnswer;
// ScriptedDialog is a plain function without access to the fixture, so the answer and the recorded
// questions pass through these globals.
std::string DialogFolder, DialogExtension;

void ScriptedDialog(const std::string& folder, const std::string& extension, std::int16_t type,
                    std::uint8_t mode, std::string& name) {
  DialogFolder = folder;
  DialogExtension = extension;
  EXPECT_EQ(type, 10);
  EXPECT_EQ(mode, 1);
  name = DialogAnswer;
}

class NcFileName : public ::testing::Test {
 protected:
  // The member env is constructed before this body runs, so the settings written here land in the
  // test's own environment.
  NcFileName() {
    NcUi().selectFileName = ScriptedDialog;
    PString<255> folder{};
    folder.set("/nc/");
    ParPut(kParExportFolderSection, &folder, sizeof folder);
    ParNcOutput rec = test::GetNcSettings();
    rec.LastNcFile.set("/nc/OLD.NC");
    test::PutNcSettings(rec);
  }
  std::string Folder() {
    PString<255> folder{};
    ParGet(kParExportFolderSection, &folder, sizeof folder);
    return folder.str();
  }
  std::string Choose(int dialect, const std::string& answer) {
    DialogAnswer = answer;
    // The old content shows that a refused name is cleared and not just left unset.
    std::string name = "left over";
    ChooseNcFileName(name, 255, static_cast<std::uint8_t>(dialect));
    return name;
  }
  test::NcTestEnvironment env;
};

TEST_F(NcFileName, NamingRulesOfTheControllers) {
  const std::string rule = GetMessageText(382, -39);
  const std::string warning = GetMessageText(1505, -39) + "\r\n" + rule + "\r\n\"O1234\"";
  struct Case {
    int dialect;
    std::string answer;
    bool accepted;
    std::string box;  // empty: no message box
  };
  // Dialect 14 takes digits only and refuses other names, even an empty stem. Dialect 62 merely
  // warns: O12345 with its five digits and P1 are accepted with a box, while o123 passes without
  // one.
  const std::vector<Case> cases = {
      {14, "/daten/12345678", true, ""},
      {14, "/daten/A123.NC", false, rule + "\r\n12345678  !"},
      {14, "/daten/.NC", false, rule + "\r\n12345678  !"},
      {32, "/daten/7.PRG", true, ""},
      {62, "/daten/O12345.NC", true, warning},
      {62, "/daten/o123.NC", true, ""},
      {62, "/daten/P1.NC", true, warning},
      {0, "/daten/ANY thing.NC", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    env.boxes.boxes.clear();
    const std::string name = Choose(c.dialect, c.answer);
    EXPECT_EQ(name, c.accepted ? c.answer : "");
    EXPECT_EQ(env.boxes.texts(),
              c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
    EXPECT_EQ(Folder(), c.accepted ? "/daten/" : "/nc/");
    EXPECT_EQ(test::GetNcSettings().LastNcFile.str(), c.accepted ? c.answer : "/nc/OLD.NC");
    // Put the old state back for the next case.
    PString<255> folder{};
    folder.set("/nc/");
    ParPut(kParExportFolderSection, &folder, sizeof folder);
    ParNcOutput rec = test::GetNcSettings();
    rec.LastNcFile.set("/nc/OLD.NC");
    test::PutNcSettings(rec);
  }
}

TEST_F(NcFileName, DialogOpensInTheNcFolderWithTheControllersExtension) {
  // An empty answer stands for a cancelled dialog.
  Choose(14, "");
  EXPECT_EQ(DialogFolder, "/nc/");
  std::string ext;
  DefaultNcExtension(14, ext);
  EXPECT_EQ(DialogExtension, ext);
  EXPECT_EQ(Folder(), "/nc/");
}

// A name longer than the record holds is refused, never cut to another
// file's name.
TEST_F(NcFileName, OverlongNameIsRefusedWithAMessage) {
  // 7 + 250 + 3 characters make 260, more than the 255 that fit. The last check uses 245 letters
  // and reaches exactly 255, which is still accepted.
  const std::string longName = "/daten/" + std::string(250, 'A') + ".NC";
  EXPECT_EQ(Choose(0, longName), "");
  ASSERT_EQ(env.boxes.texts().size(), 1u);
  EXPECT_EQ(env.boxes.texts()[0], GetMessageText(3027, -39));
  EXPECT_EQ(Folder(), "/nc/");
  EXPECT_EQ(test::GetNcSettings().LastNcFile.str(), "/nc/OLD.NC");
  EXPECT_EQ(Choose(0, "/daten/" + std::string(245, 'A') + ".NC").size(), 255u);
}

}  // namespace
}  // namespace pelo
