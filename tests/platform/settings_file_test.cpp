/*
 * Loads, saves and applies the settings file PELO.PAR, which is held in memory as one image of
 * 63913 bytes. ParCheck reads the file, or falls back to defaults when it is missing, of the wrong
 * size or a folder; ParSave writes the image to PELOBak.PAR first and keeps the previous file as
 * PELOAlt.PAR. Records are copied out of the image, changed and put back, and reach the program's
 * globals when ApplyStoredSettings runs. The image, the message texts and the box presenter are
 * global, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/error_state.h"
#include "platform/guide_lines.h"
#include "platform/layer_files.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/nc_output_record.h"
#include "platform/plane_geometry.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/view_settings.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;
using test::readFileBytes;
using test::writeFileBytes;

std::vector<MessageBoxRequest> shownBoxes;

// Stands in for the real message box: it keeps the request for the checks and answers true at
// once, so no test waits for a user.
bool RecordBox(const MessageBoxRequest& request) {
  shownBoxes.push_back(request);
  return true;
}

std::string ImageAsString() {
  return std::string(reinterpret_cast<const char*>(ParImageBytes()), kParTotalSize);
}

// The search resumes one character after each hit, so overlapping hits would count as well.
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ErrorState = 0;
    shownBoxes.clear();
    MessageBoxPresenter = RecordBox;
    // Each test has a folder of its own, so a text file still open from an earlier test must not
    // be used.
    CloseMessageTextFile();
    writeFileBytes(folder_.path() / "MENUREC.TXT", "");
  }
  void TearDown() override {
    ParImageFree();
    CloseMessageTextFile();
    MessageBoxPresenter = nullptr;
  }
  fs::path file(const char* name) const { return folder_.path() / name; }
  test::TempProgramFolder folder_;
};

TEST_F(SettingsFileTest, FirstStartCreatesAnEmptyFileThatTheSavesRotate) {
  // Without a file, ParCheck creates one of 0 bytes and serves the defaults from memory. The first
  // full-size file comes from ParSave.
  ParCheck();
  ASSERT_TRUE(fs::exists(file("PELO.PAR")));
  EXPECT_EQ(fs::file_size(file("PELO.PAR")), 0u);
  EXPECT_EQ(ParGetPathExportMode(), 1);

  ASSERT_TRUE(ParSave());
  const std::string first = readFileBytes(file("PELO.PAR"));
  EXPECT_EQ(first.size(), 63913u);
  EXPECT_EQ(first, ImageAsString());
  EXPECT_FALSE(fs::exists(file("PELOBak.PAR")));
  EXPECT_EQ(readFileBytes(file("PELOAlt.PAR")), "");  // the empty file it replaced

  ParSetPathExportMode(2);
  ASSERT_TRUE(ParSave());
  EXPECT_EQ(readFileBytes(file("PELOAlt.PAR")), first);
  EXPECT_EQ(readFileBytes(file("PELO.PAR")), ImageAsString());
  EXPECT_FALSE(fs::exists(file("PELOBak.PAR")));
  EXPECT_EQ(ErrorState, 0);

  // The stored file is what the next start loads.
  ParLoadOrSave(0);
  // The image must be gone here, otherwise the next ParCheck could answer from memory and prove
  // nothing about the file.
  EXPECT_FALSE(ParImageLoaded());
  ParCheck();
  EXPECT_EQ(ParGetPathExportMode(), 2);
}

TEST_F(SettingsFileTest, OnlyAFileOfTheExactSizeIsTakenAsItStands) {
  // One byte too short, one too long and the exact size: a difference of a single byte is enough
  // for a rejection.
  for (std::size_t size : {63912u, 63914u, 63913u}) {
    SCOPED_TRACE(size);
    const std::string stored(size, '\x07');
    writeFileBytes(file("PELO.PAR"), stored);
    // Removes what the previous round left, so that a PELO.BAD found below belongs to this round.
    fs::remove(file("PELO.BAD"));
    ParCheck();
    if (size == 63913) {
      EXPECT_EQ(ImageAsString(), stored);
      EXPECT_FALSE(fs::exists(file("PELO.BAD")));
      EXPECT_EQ(ArcPointsMin, 2.6043537f);  // quality level 7 from the stored byte
    } else {
      EXPECT_EQ(fs::file_size(file("PELO.PAR")), 0u);
      EXPECT_EQ(readFileBytes(file("PELO.BAD")), stored);  // kept aside, not lost
      EXPECT_EQ(ParGetPathExportMode(), 1);
      EXPECT_EQ(ArcPointsMax, 8.8147354f);  // quality level 10 of the defaults
    }
  }
}

TEST_F(SettingsFileTest, SecondRejectedFileKeepsTheFirstUnderANumberedName) {
  // Five rejections: the newest is PELO.BAD, three earlier ones are
  // numbered, the first is dropped.
  for (char c = '1'; c <= '5'; ++c) {
    writeFileBytes(file("PELO.PAR"), std::string(100, c));
    ParCheck();
    // Drops the image so that the next round reads its new file instead of keeping the settings
    // already loaded.
    ParImageFree();
  }
  EXPECT_EQ(readFileBytes(file("PELO.BAD")), std::string(100, '5'));
  EXPECT_EQ(readFileBytes(file("PELO1.BAD")), std::string(100, '4'));
  EXPECT_EQ(readFileBytes(file("PELO2.BAD")), std::string(100, '3'));
  EXPECT_EQ(readFileBytes(file("PELO3.BAD")), std::string(100, '2'));
  EXPECT_FALSE(fs::exists(file("PELO4.BAD")));
  EXPECT_EQ(fs::file_size(file("PELO.PAR")), 0u);

  // When the kept copy cannot make room, the rejected file stays in place.
  fs::remove(file("PELO1.BAD"));
  fs::create_directory(file("PELO1.BAD"));
  writeFileBytes(file("PELO.PAR"), std::string(100, '6'));
  // The defaults are used in memory, but the rejected file of '6' is neither emptied nor moved,
  // since the copy of '5' has nowhere to go.
  ParCheck();
  EXPECT_EQ(readFileBytes(file("PELO.BAD")), std::string(100, '5'));
  EXPECT_EQ(readFileBytes(file("PELO.PAR")), std::string(100, '6'));
  EXPECT_EQ(ParGetPathExportMode(), 1);
}

TEST_F(SettingsFileTest, AFolderNamedLikeTheSettingsFileIsLeftAlone) {
  fs::create_directory(file("PELO.PAR"));
  ParCheck();
  EXPECT_TRUE(fs::is_directory(file("PELO.PAR")));
  EXPECT_FALSE(fs::exists(file("PELO.BAD")));
  EXPECT_EQ(ParGetPathExportMode(), 1);
  EXPECT_FALSE(ParSave());
}

// A settings folder that cannot be written: as root, permissions do not
// stop writing, so a folder in place of the work file blocks it instead.
TEST_F(SettingsFileTest, FailedSaveKeepsTheOldFileLogsEveryStepAndTellsTheUser) {
  // The text file is a table of 42-byte entries padded with blanks. Entries 3129 and 3130, counted
  // from 0, get texts of 17 characters each, and the box must show them without the padding.
  std::string texts(3131 * 42, ' ');
  std::memcpy(&texts[3129 * 42], "Nicht gespeichert", 17);
  std::memcpy(&texts[3130 * 42], "Alte Datei bleibt", 17);
  writeFileBytes(file("PELO.TX0"), texts);
  // A file of the exact size is accepted, so a real earlier state exists that the failed save must
  // keep.
  const std::string old(63913, '\x01');
  writeFileBytes(file("PELO.PAR"), old);
  ParCheck();
  ParSetPathExportMode(2);

  const bool root = ::geteuid() == 0;
  if (root)
    fs::create_directory(file("PELOBak.PAR"));
  else
    ::chmod(folder_.path().c_str(), 0555);
  EXPECT_FALSE(ParSave());
  // Write permission comes back before the checks, because the folder has to be removable when the
  // test ends.
  if (!root) ::chmod(folder_.path().c_str(), 0755);

  EXPECT_EQ(readFileBytes(file("PELO.PAR")), old);
  EXPECT_FALSE(fs::exists(file("PELOAlt.PAR")));
  ASSERT_EQ(shownBoxes.size(), 1u);
  EXPECT_EQ(shownBoxes[0].caption, "PELO");
  EXPECT_EQ(shownBoxes[0].text, "Nicht gespeichert\r\nAlte Datei bleibt");
  const std::string log = readFileBytes(file("MENUREC.TXT"));
  EXPECT_EQ(Count(log, "-> Rewrite()"), 3) << log;
  EXPECT_EQ(Count(log, "-> BlockWrite()"), 3) << log;
  EXPECT_NE(ErrorState, 0);
}

TEST_F(SettingsFileTest, StoredSettingsReachTheirGlobals) {
  ParCheck();
  // The record is a copy: changing it has no effect until ParPutRecord writes it into the image,
  // and the globals still keep their old values then.
  auto view = ParGetRecord<ParViewSettings>(kParViewSection);
  view.ViewOptions = 0xFF;
  view.GridStepY = 2.5f;
  ParPutRecord(kParViewSection, view);
  auto guides = ParGetRecord<ParGuideLines>(kParGuideLinesSection);
  guides.Shown = 1;
  ParPutRecord(kParGuideLinesSection, guides);
  auto nc = ParGetRecord<ParNcOutput>(kNcOutputSection);
  nc.WrapDiameter = 40;
  ParPutRecord(kNcOutputSection, nc);
  // Set to 1 beforehand, so the 0 found below shows that applying the settings switches the grid
  // off.
  GridShown = 1;

  ApplyStoredSettings();
  EXPECT_EQ(GridStepY, 2.5f);
  EXPECT_EQ(GridShown, 0);
  // Two bits of the stored 0xFF, together 0x30, are not taken over, which leaves 0xCF.
  EXPECT_EQ(ViewOptions, 0xCF);
  EXPECT_EQ(ArcSmoothness, 26);
  EXPECT_EQ(+WorkArea.max.x, 100.0f);
  EXPECT_EQ(FrameSettings.flags, 7);
  EXPECT_EQ(+FrameSettings.right, 10.0f);
  EXPECT_EQ(ScratchLayerNumber, 15);
  EXPECT_EQ(PenMaxIndex, 31);     // 32 layers
  EXPECT_EQ(GuideSnapActive, 0);  // only one of the two bytes is set
  EXPECT_EQ(FastDrawLimit, 16000);
  EXPECT_EQ(EvaluatorAngleDiameter, 40.0f);

  // With both Shown and SnapSwitch set, snapping becomes active after the settings are applied
  // again.
  guides.SnapSwitch = 1;
  ParPutRecord(kParGuideLinesSection, guides);
  ApplyStoredSettings();
  EXPECT_EQ(GuideSnapActive, 1);
}

// The layer count comes from the file; the layer tables hold 50 layers.
TEST_F(SettingsFileTest, StoredLayerCountStaysWithinTheLayerTables) {
  ParCheck();
  struct Case {
    std::uint8_t stored, highest;
  };
  // The highest index is the count less one, held between 0 and 49: a count of 0 still gives index
  // 0, and 51 or 255 gives 49.
  for (Case c : {Case{0, 0}, Case{1, 0}, Case{50, 49}, Case{51, 49}, Case{255, 49}}) {
    auto view = ParGetRecord<ParViewSettings>(kParViewSection);
    view.LayerCount = c.stored;
    ParPutRecord(kParViewSection, view);
    ApplyStoredSettings();
    EXPECT_EQ(PenMaxIndex, c.highest) << int(c.stored);
  }
}

}  // namespace
}  // namespace pelo
