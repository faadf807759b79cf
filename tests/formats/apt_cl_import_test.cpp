#include "formats/apt_cl_import.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "formats/import_source.h"
#include "formats/ui/import_export_dispatch.h"
#include "formats/ui/nc_program_import.h"
#include "platform/cancel.h"
#include "platform/path_sections.h"
#include "platform/settings_image.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

void ExpectRecord(const PathRecord& r, int type, float x, float y, float z) {
  EXPECT_EQ(r.type, type);
  EXPECT_FLOAT_EQ(r.x, x);
  EXPECT_FLOAT_EQ(r.y, y);
  EXPECT_FLOAT_EQ(r.z, z);
}

class AptImportTest : public ::testing::Test {
 protected:
  AptImportTest() {
    if (!ParImageLoaded()) {
      ParImageAllocate();
      ownImage_ = true;
    }
    test::WritePathRecords("TARGET.TMP", {{kPathMove, 1, 1, 0}});
  }
  ~AptImportTest() override {
    if (ownImage_) ParImageFree();
  }
  AptReadResult Import(const std::string& text) {
    test::writeFileBytes(folder.path() / "JOB.APT", text);
    return ReadAptFile("JOB.APT", "TARGET.TMP");
  }
  test::TempProgramFolder folder;
  bool ownImage_ = false;
};

TEST_F(AptImportTest, PointsFromTheFromHeight) {
  const auto r = Import(
      "PARTNO TEST\r\nFROM/0,0,50\r\nGOTO/99,99,99\r\ngoto/10,10,50\r\nGOTO/10,10,45\r\n"
      "GOTO  /30,30,50\r\nGOTO/20,20,50\r\nGOTO/20,20,50\r\nFEDRAT/ 800\r\nFEDRAT/1200\r\nSPINDL/ "
      "18000\r\n"
      "FINI\r\n");
  EXPECT_TRUE(r.ran);
  EXPECT_EQ(r.stop, kAptStopNone);
  const auto t = test::ReadPathRecords("TARGET.TMP");
  // The old record, the header, FROM's move and four GOTOs (the one after
  // FROM/ is skipped; "GOTO  /" keeps one blank and is no GOTO/), the end
  // record.
  ASSERT_EQ(t.size(), 1u + 12 + 1 + 4 + 1);
  ExpectRecord(t[13], kPathMove, 0, 0, 0);
  ExpectRecord(t[14], kPathMove, 10, 10, 0);
  ExpectRecord(t[15], kPathDraw3D, 10, 10, 5);  // 5 deep, as the DIN/ISO import counts
  ExpectRecord(t[16], kPathDraw3D, 20, 20, 0);
  ExpectRecord(t[17], kPathMove, 20, 20, 0);
  EXPECT_EQ(t[18].type, kPathBlockEnd);
  // The header rewritten with the bounds, feed and spindle found.
  ExpectRecord(t[1], kPathBoundsMin, 0, 0, 0);
  ExpectRecord(t[2], kPathBoundsMax, 20, 20, 1);
  EXPECT_EQ(t[4].zInt(), 1);
  EXPECT_FLOAT_EQ(t[5].x, 2.0f);
  EXPECT_EQ(t[6].zInt(), 0x800000);
  const auto* piece = reinterpret_cast<const std::uint8_t*>(&t[8]);
  EXPECT_EQ(piece[1], 11);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(piece) + 2, 11), "       QZS ");
  EXPECT_FLOAT_EQ(t[10].z, 0.8f);
  EXPECT_FLOAT_EQ(t[11].x, 0.8f);
  EXPECT_FLOAT_EQ(t[12].x, 18000.0f);
  EXPECT_FLOAT_EQ(t[12].z, 1.0f);
}

TEST_F(AptImportTest, DrawsBackAtTheFromHeightAndFeedLimits) {
  auto r = Import("FROM/0,0,50\nX\nGOTO/10,10,45\nGOTO/20,20,50\nGOTO/20,20,50\nFEDRAT/20000\n");
  auto t = test::ReadPathRecords("TARGET.TMP");
  ASSERT_EQ(t.size(), 18u);
  ExpectRecord(t[14], kPathDraw3D, 10, 10, 5);
  ExpectRecord(t[15], kPathDraw3D, 20, 20, 0);
  ExpectRecord(t[16], kPathMove, 20, 20, 0);
  EXPECT_FLOAT_EQ(r.feed, 10.0f);
  EXPECT_FLOAT_EQ(t[11].x, 10.0f);
}

// CIRCLE/ before a GOTO/ makes it an arc: a quarter turn of radius 10
// about (20, 10), counter-clockwise for an axis up, clockwise for one down,
// its points on the circle within 0.001 mm and the depth running along.
TEST_F(AptImportTest, ACircleBeforeAGotoIsReadAsItsArc) {
  for (const int axis : {1, -1}) {
    SCOPED_TRACE(axis);
    test::WritePathRecords("TARGET.TMP", {});
    const std::string end = axis > 0 ? "30,10,44" : "10,10,44";
    Import("FROM/0,0,50\r\nSKIPPED\r\nGOTO/20,0,45\r\nCIRCLE/20,10,45,0,0," + std::to_string(axis) +
           ",10\r\nGOTO/" + end + "\r\nGOTO/40,0,45\r\n");
    const auto t = test::ReadPathRecords("TARGET.TMP");
    // The header, FROM's move, the start, the arc's points, its end, one more.
    ASSERT_GT(t.size(), 12u + 1 + 1 + 10 + 2);
    ExpectRecord(t[13], kPathDraw3D, 20, 0, 5);
    const std::size_t last = t.size() - 3;
    ExpectRecord(t[last], kPathDraw3D, axis > 0 ? 30 : 10, 10, 6);
    for (std::size_t i = 14; i < last; ++i) {
      EXPECT_NEAR(std::hypot(t[i].x - 20, t[i].y - 10), 10, 1e-3) << i;
      EXPECT_EQ(t[i].x > 20, axis > 0) << i;  // the side the sense gives
      EXPECT_GT(+t[i].z, 5.0f);
      EXPECT_LT(+t[i].z, 6.0f);
    }
    ExpectRecord(t[last + 1], kPathDraw3D, 40, 0, 5);
  }
}

// An empty file, a folder of the name or no file gives no path at all, not
// even its header block, and a box says why.
TEST_F(AptImportTest, NothingToReadWritesNothing) {
  const auto before = test::ReadPathRecords("TARGET.TMP");
  test::writeFileBytes(folder.path() / "EMPTY.APT", "");
  std::filesystem::create_directory(folder.path() / "FOLDER.APT");
  for (const char* name : {"EMPTY.APT", "FOLDER.APT", "MISSING.APT"}) {
    SCOPED_TRACE(name);
    test::MessageBoxCapture boxes;
    EXPECT_FALSE(ReadAptFile(name, "TARGET.TMP").ran);
    EXPECT_EQ(test::ReadPathRecords("TARGET.TMP").size(), before.size());
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], ImportSourceRefusal(name, std::string(name) == "EMPTY.APT"));
  }
}

TEST_F(AptImportTest, OnlyTwentyTwoCommentsAreShown) {
  std::string text;
  for (int i = 0; i < 15; ++i) text += "CUTTER/ 6.0\n$$ comment\n";
  text += "GOTO/1,2,3\n";
  EXPECT_EQ(Import(text).commentsShown, 22);
}

TEST_F(AptImportTest, EscEndsTheBlockLikeTheEndOfTheFile) {
  ScopedEscAbortCheck esc([] { return true; });
  const auto r = Import("FROM/0,0,50\nX\nGOTO/10,10,40\nGOTO/12,10,40\n");
  EXPECT_EQ(r.stop, kAptStopEsc);
  const auto t = test::ReadPathRecords("TARGET.TMP");
  // Stopped after FROM/: its move, then the end record; the header final.
  ASSERT_EQ(t.size(), 1u + 12 + 1 + 1);
  EXPECT_EQ(t.back().type, kPathBlockEnd);
  ExpectRecord(t[2], kPathBoundsMax, 0, 0, 1);
}

TEST_F(AptImportTest, HostileFilesEndCleanly) {
  const std::string sound[] = {"GOTO/1,2,3", "FROM/1,1,1"};
  for (const std::string& c : sound) {
    test::WritePathRecords("TARGET.TMP", {{kPathMove, 1, 1, 0}});
    const auto r = Import(c);
    EXPECT_TRUE(r.ran);
    const auto t = test::ReadPathRecords("TARGET.TMP");
    ASSERT_GE(t.size(), 14u);
    EXPECT_EQ(t.back().type, kPathBlockEnd);
    for (const PathRecord& p : t) {
      if (p.type == kPathMove || p.type == kPathDraw3D) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
      }
    }
  }
}

// A file that is no APT (no point in it), or whose point numbers are no
// numbers or beyond any drawing (a "nan" or an exponent shifts the fields
// after it), is refused with the damaged-file message, and the target
// stays as it was.
TEST_F(AptImportTest, DamagedOrForeignFilesAreRefusedAndWriteNothing) {
  const std::string cases[] = {
      "FROM/0,0,50\nGOTO/nan,10,45\n",
      "FROM/0,0,50\nGOTO/1e30,10,45\n",
      "hello\n",
      std::string("\x8f\x03\xa0\x11\xfe\x7f\x00\x42", 8),
      "GOTO/" + std::string(300, '1') + "\n",
      std::string(5000, '9'),
      "GOTO/1e999,--,+.\nFROM/",
      std::string("\0\0GOTO/\xff\x01,5", 12),
      "FROM/0,0,-" + std::string(38, '3') + "\nX\nGOTO/1,1," + std::string(38, '3') + "\n",
  };
  for (const std::string& c : cases) {
    SCOPED_TRACE(c.substr(0, 24));
    test::WritePathRecords("TARGET.TMP", {{kPathMove, 1, 1, 0}});
    test::MessageBoxCapture boxes;
    const auto r = Import(c);
    EXPECT_EQ(r.stop, kAptStopDamaged);
    EXPECT_FALSE(r.ran);
    EXPECT_EQ(test::ReadPathRecords("TARGET.TMP").size(), 1u);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text.rfind("Die APT-Datei ist besch\xE4"
                                        "digt",
                                        0),
              0u)
        << boxes.boxes[0].text;
  }
  // A target that cannot be opened: nothing happens.
  test::writeFileBytes(folder.path() / "JOB.APT", "GOTO/1,2,3\n");
  EXPECT_FALSE(ReadAptFile("JOB.APT", "MISSING/NONE.TMP").ran);
}

std::string Picked;
std::string AskedExtension;

TEST_F(AptImportTest, CommandAsksForAnAptFile) {
  const auto kept = NcImportSelectFileName;
  const auto keptFolder = ParGetRecord<ParPathSection>(kParImportFolderSection);
  NcImportSelectFileName = [](const std::string&, const std::string& extension, std::int16_t,
                              std::uint8_t, std::string& name) {
    AskedExtension = extension;
    name = Picked;
  };
  test::writeFileBytes(folder.path() / "JOB.APT", "GOTO/1,2,3\n");
  Picked = "";
  ImportExportRoutineTable().importAptCl("TARGET.TMP", 0);
  EXPECT_EQ(AskedExtension, ".APT");
  EXPECT_EQ(test::ReadPathRecords("TARGET.TMP").size(), 1u);
  Picked = folder.dir() + "JOB.APT";
  ImportExportRoutineTable().importAptCl("TARGET.TMP", 0);
  EXPECT_EQ(test::ReadPathRecords("TARGET.TMP").size(), 1u + 12 + 1 + 1);
  NcImportSelectFileName = kept;
  ParPutRecord(kParImportFolderSection, keptFolder);
}

}  // namespace
}  // namespace pelo
