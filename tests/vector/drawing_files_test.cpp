/*
 * Tests saving, reading and inserting SLD drawings, loading vector files, the list of recent
 * drawings and the property texts. The drawing lives in layer files of 13-byte records in a
 * temporary folder: a test fills them, saves or loads, and reads the files back. Saving goes
 * through a replacement file, so a failed save leaves the old drawing. PenMaxIndex, WorkArea,
 * SldHeader and the settings image are globals that outlive a test, so the fixture resets them
 * after each one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/message_texts.h"
#include "platform/path_file_ops.h"
#include "platform/path_record.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/view_settings.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "tests/support/writer_faults.h"
#include "vector/document_state.h"
#include "vector/property_file.h"
#include "vector/recent_drawings.h"
#include "vector/sld_file.h"
#include "vector/sld_header.h"
#include "vector/vector_loader.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;
using test::ReadPathRecords;
using test::WritePathRecords;

PathRecord R(std::uint8_t t, float x, float y, float z = 0) {
  return PathRecord{t, x, y, z};
}

std::int32_t Int32At(const std::string& bytes, std::size_t at) {
  // Copied as bytes because the header's offsets stand at odd positions such as 77. The caller
  // must make sure that the string holds four bytes from there on.
  std::int32_t v = 0;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

class DrawingFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedWorkArea_ = WorkArea;
    ParImageAllocate();
    for (int layer = 0; layer <= PenMaxIndex; ++layer) WritePathRecords(LayerFileName(layer), {});
  }
  void TearDown() override {
    // Tests set this to 9 and the loader raises it to as much as 49; the next SetUp goes by it
    // when it makes the layer files.
    PenMaxIndex = 15;
    CurrentLayer = 0;
    WorkArea = savedWorkArea_;
    std::memset(&SldHeader, 0, sizeof SldHeader);
    ParImageFree();
  }
  std::int64_t Size(const std::string& name) { return fs::file_size(folder_.path() / name); }

  test::TempProgramFolder folder_;
  PathBounds2D savedWorkArea_{};
};

TEST_F(DrawingFilesTest, AMoveAndADrawSaveWithTheSectionOffsetsAndReadBack) {
  WritePathRecords("Layer0.TMP", {R(11, 0, 0), R(10, 5, 5)});
  ASSERT_TRUE(WriteSldFile("", "A.SLD", kSldWholeDrawing));
  const std::string bytes = test::readFileBytes(folder_.path() / "A.SLD");
  ASSERT_EQ(bytes.size(), 3101u);
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[174]), 9);
  // The vectors start behind the 379 header bytes. A pen record, the move and the draw take 3 * 13
  // = 39 bytes, which gives 418 for the next section. An offset of 3101 equals the file size, so
  // nothing is stored from there on.
  const std::int32_t want[] = {379, 418, 861, 3101, 3101, 3101};
  const std::size_t at[] = {77, 81, 85, 89, 97, 101};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Int32At(bytes, at[i]), want[i]) << "offset " << at[i];
  for (int i = 0; i < 14; ++i) EXPECT_EQ(Int32At(bytes, 105 + 4 * i), 3101);
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[379]), 0x80);

  // A single other record, so that the 26 bytes below show the layer being replaced: left alone it
  // would have 13 bytes, added to it would have 39.
  WritePathRecords("Layer0.TMP", {R(11, 9, 9)});
  ASSERT_TRUE(ReadSldFile("A.SLD", 0));
  EXPECT_EQ(Size("Layer0.TMP"), 26);
  EXPECT_EQ(Size("HS01.TMP"), 379);
}

TEST_F(DrawingFilesTest, CurvesOfTheLayersAreSavedAsLinePointsAndOneRecordGivesNoVectors) {
  WritePathRecords("Layer0.TMP", {R(11, 0, 0)});
  ASSERT_TRUE(WriteSldFile("", "One.SLD", kSldWholeDrawing));
  const std::string one = test::readFileBytes(folder_.path() / "One.SLD");
  EXPECT_EQ(Int32At(one, 77), Int32At(one, 81)) << "fewer than 2 records: empty vectors";

  WritePathRecords("Layer0.TMP", {R(11, 10, 0), R(13, 10, 0, 3.14159f), R(14, 10, 5), R(15, 20, 5),
                                  R(16, 20, 0)});
  ASSERT_TRUE(WriteSldFile("", "C.SLD", kSldWholeDrawing));
  ASSERT_TRUE(ReadSldFile("C.SLD", 0));
  const auto got = ReadPathRecords("Layer0.TMP");
  ASSERT_GT(got.size(), 4u);
  EXPECT_EQ(got[0].type, kPathMove);
  for (std::size_t i = 1; i < got.size(); ++i) EXPECT_EQ(got[i].type, kPathDraw) << i;
  EXPECT_NEAR(got.back().x, 20, 1e-3);
  EXPECT_NEAR(got.back().y, 0, 1e-3);
}

TEST_F(DrawingFilesTest, AFailedSaveKeepsTheOldDrawing) {
  WritePathRecords("Layer0.TMP", {R(11, 0, 0), R(10, 5, 5)});
  test::writeFileBytes(folder_.path() / "Old.SLD", "old drawing");
  // The new drawing cannot be made where a folder of its name stands.
  fs::create_directory(folder_.path() / ReplacementFileName("Old.SLD"));
  test::MessageBoxCapture boxes;
  EXPECT_FALSE(WriteSldFile("", "Old.SLD", kSldWholeDrawing));
  EXPECT_EQ(test::readFileBytes(folder_.path() / "Old.SLD"), "old drawing");
  EXPECT_FALSE(boxes.boxes.empty()) << "message 8";
}

TEST_F(DrawingFilesTest, ABadSldNeitherWipesTheDrawingNorPassesAsWhole) {
  std::vector<PathRecord> records = {R(11, 0, 0)};
  for (int i = 1; i < 52; ++i) records.push_back(R(10, static_cast<float>(i), 1));
  WritePathRecords("Layer0.TMP", records);
  ASSERT_TRUE(WriteSldFile("", "good.sld", kSldWholeDrawing));
  const std::string good = test::readFileBytes(folder_.path() / "good.sld");
  test::MessageBoxCapture boxes;

  // No whole header: the drawing stays as it was.
  test::writeFileBytes(folder_.path() / "trunc.sld", good.substr(0, 200));
  EXPECT_FALSE(ReadSldFile("trunc.sld", 0));
  EXPECT_EQ(ReadPathRecords("Layer0.TMP").size(), 52u);
  EXPECT_TRUE(boxes.boxes.empty());

  // Cut after the pen record and 23 of the 52 records: those are loaded and
  // the file is reported as damaged.
  test::writeFileBytes(folder_.path() / "cut.sld", good.substr(0, 379 + 24 * 13));
  EXPECT_FALSE(ReadSldFile("cut.sld", 0));
  EXPECT_EQ(ReadPathRecords("Layer0.TMP").size(), 23u);
  EXPECT_EQ(boxes.boxes.size(), 1u) << "message 28";
}

TEST_F(DrawingFilesTest, AFullDiskKeepsTheOldDrawingAndIsReported) {
  WritePathRecords("Layer0.TMP", {R(11, 0, 0), R(10, 5, 5)});
  test::writeFileBytes(folder_.path() / "Old.SLD", "old drawing");
  // The same drawing takes 3101 bytes in the first test, so it cannot be written whole under a
  // limit of 2000. The lambda packs both conditions, a false result and exactly one message, into
  // its return value, which is checked as status.
  const int status = test::RunWithFileSizeLimit(2000, [] {
    test::MessageBoxCapture boxes;
    return !WriteSldFile("", "Old.SLD", kSldWholeDrawing) && boxes.boxes.size() == 1 ? 1 : 0;
  });
  EXPECT_EQ(status, 1) << "false, with message 8";
  EXPECT_EQ(test::readFileBytes(folder_.path() / "Old.SLD"), "old drawing");
  EXPECT_FALSE(fs::exists(folder_.path() / ReplacementFileName("Old.SLD")));
}

// Hostile headers: counts and offsets beyond the file are held to it.
TEST_F(DrawingFilesTest, HostileHeadersAreHeldToTheFile) {
  SldHeaderRecord h{};
  h.Version = 9;
  // Of the offsets set here only VectorsOffset is sound. The others lie past the end, below zero
  // or inside the header, and the properties end before they begin.
  h.TextCount = 32000;
  h.VectorsOffset = 379;
  h.GuideLinesOffset = 0x7fffffff;
  h.ToolsOffset = -5;
  h.FrameOffset = 100;
  h.PropertiesOffset = 0x7ffffff0;
  h.PropertiesEnd = -1;
  std::string bytes(reinterpret_cast<const char*>(&h), sizeof h);
  // Pen 3 sends what follows to Layer3.TMP. Of the three points the one with x = 2e7 is left out,
  // and the record after it still loads.
  const PathRecord records[] = {R(128, 3, 0), R(11, 1, 1), R(10, 2e7f, 1), R(10, 2, 2)};
  bytes.append(reinterpret_cast<const char*>(records), sizeof records);
  test::writeFileBytes(folder_.path() / "H.SLD", bytes);
  // A font list that claims more names than it holds.
  test::writeFileBytes(folder_.path() / "PELOHZE.PAR", std::string("\xff\x7f", 2) + "abc");
  EXPECT_TRUE(ReadSldFile("H.SLD", 0));
  const auto got = ReadPathRecords("Layer3.TMP");
  ASSERT_EQ(got.size(), 2u) << "the far draw is dropped";
  EXPECT_EQ(+SldHeader.TextCount, 0);

  test::writeFileBytes(folder_.path() / "Short.SLD", std::string(100, '\x09'));
  EXPECT_FALSE(ReadSldFile("Short.SLD", 0));
}

TEST_F(DrawingFilesTest, LoaderStartsBehindTheHeaderBlocks) {
  struct Case {
    std::vector<std::uint8_t> head;
    std::size_t stored;  // records of the file taken over
  };
  // Each file: the head records, then a move and a draw.
  const Case cases[] = {
      {{1, 5, 6, 7, 1, 5, 6, 7, 150, 151, 152, 153, 9}, 11},
      {{1, 5, 128, 1, 5, 6, 7, 150, 151, 152, 9}, 10},
  };
  for (const auto& c : cases) {
    // The first file has 13 + 2 = 15 records, of which 11 are stored; the second has 11 + 2 = 13,
    // of which 10 are stored. Its pen record carries 0, so Layer0 stays the layer that is counted.
    std::vector<PathRecord> file;
    for (auto t : c.head) file.push_back(R(t, 0, 0));
    file.push_back(R(11, 1, 1));
    file.push_back(R(10, 2, 2));
    WritePathRecords("In.LG1", file);
    ASSERT_TRUE(LoadVectorFile("In.LG1", kLoadNewDrawing | kLoadNoClosingMessage));
    EXPECT_EQ(ReadPathRecords("Layer0.TMP").size(), c.stored);
  }
}

TEST_F(DrawingFilesTest, LoaderRecordRules) {
  test::MessageBoxCapture boxes;
  PenMaxIndex = 9;
  // Pen 57 is held to layer 49, which gets the one draw behind it. Layer 12 gets a move and a
  // draw, and layer 0 the first move and a single type-9 record.
  WritePathRecords("In.LG1", {R(11, 0, 0), R(9, 0, 0), R(9, 0, 0), R(128, 57, 0), R(10, 1, 1),
                              R(128, 12, 0), R(11, 2, 2), R(10, 3, 3), R(128, 11, 0), R(10, 4, 4)});
  ASSERT_TRUE(LoadVectorFile("In.LG1", kLoadNewDrawing | kLoadNoClosingMessage));
  EXPECT_EQ(ReadPathRecords("Layer0.TMP").size(), 2u) << "two type-9 records load as one";
  EXPECT_EQ(ReadPathRecords("Layer49.TMP").size(), 1u);
  EXPECT_EQ(ReadPathRecords("Layer12.TMP").size(), 2u);
  for (int n = 10; n <= 12; ++n) EXPECT_TRUE(fs::exists(folder_.path() / LayerFileName(n)));
  EXPECT_EQ(PenMaxIndex, 49);
  const auto view = ParGetRecord<ParViewSettings>(kParViewSection);
  EXPECT_EQ(+view.LayerCount, 50);
  // Pens 57, 12 and 11 all exceed the PenMaxIndex of 9 but lead to a single message.
  EXPECT_EQ(boxes.boxes.size(), 1u) << "1513/1514 once";
  // The corners come from the draws at (1, 1) and (4, 4); the move at (0, 0), which no draw
  // follows in its layer, does not count.
  EXPECT_EQ(+WorkArea.min.x, 1);
  EXPECT_EQ(+WorkArea.max.x, 4);
}

// A vector file with a point that is no number or lies beyond any drawing
// is refused with a message before the drawing is cleared; a folder of the
// name is no file.
TEST_F(DrawingFilesTest, LoaderRefusesImpossibleCoordinatesAndKeepsTheDrawing) {
  WritePathRecords("Good.LG1", {R(11, 1, 1), R(10, 2, 2)});
  ASSERT_TRUE(LoadVectorFile("Good.LG1", kLoadNewDrawing | kLoadNoClosingMessage));
  WritePathRecords("Nan.LG1", {R(11, 1, 1), R(10, NAN, 2)});
  // 1e34 is a finite float, so a test for NaN and infinity alone would let it pass. These records
  // have no z, unlike those of the LG1 files.
  const PathRecord2D far[] = {{11, 0, 0}, {10, 1e34f, 0}};
  test::writeFileBytes(folder_.path() / "Far.H2R",
                       std::string(reinterpret_cast<const char*>(far), sizeof far));
  fs::create_directory(folder_.path() / "Folder.LG1");
  for (const char* name : {"Nan.LG1", "Far.H2R", "Folder.LG1"}) {
    SCOPED_TRACE(name);
    test::MessageBoxCapture boxes;
    EXPECT_FALSE(LoadVectorFile(name, kLoadNewDrawing | kLoadNoClosingMessage));
    EXPECT_EQ(ReadPathRecords("Layer0.TMP").size(), 2u);
    if (std::string(name) != "Folder.LG1") {
      EXPECT_EQ(boxes.texts(), std::vector<std::string>{
                                   DamagedFileMessage("Vektordatei", kUnsoundCoordinateReason)});
    }
  }
}

TEST_F(DrawingFilesTest, PenTwelveUnderNineRaisesTheCountToThirteen) {
  test::MessageBoxCapture boxes;
  PenMaxIndex = 9;
  WritePathRecords("In.LG1", {R(128, 12, 0), R(11, 2, 2), R(10, 3, 3)});
  ASSERT_TRUE(LoadVectorFile("In.LG1", kLoadNewDrawing | kLoadNoClosingMessage));
  for (int n = 10; n <= 12; ++n) EXPECT_TRUE(fs::exists(folder_.path() / LayerFileName(n)));
  const auto view = ParGetRecord<ParViewSettings>(kParViewSection);
  // Layers count from 0, so pen 12 as the highest makes 13.
  EXPECT_EQ(+view.LayerCount, 13);
  EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(DrawingFilesTest, LoaderCurvesAndEmptyFiles) {
  // The first number of each corner is not x: the checks below expect -5 in min.x and 60 in max.y.
  WorkArea = PathBounds2D{{0, -5, -5}, {0, 50, 60}};
  WritePathRecords("Empty.LG1", {R(11, 1, 1), R(9, 0, 0)});
  ASSERT_TRUE(LoadVectorFile("Empty.LG1", kLoadNewDrawing | kLoadNoClosingMessage));
  EXPECT_EQ(+WorkArea.min.x, -5) << "no points: the work area stays";
  EXPECT_EQ(+WorkArea.max.y, 60);

  WritePathRecords("Curves.LG1",
                   {R(13, 1, 1, 7), R(11, 0, 0), R(14, 0, 5), R(15, 10, 5), R(16, 10, 0)});
  ASSERT_TRUE(LoadVectorFile("Curves.LG1", kLoadNewDrawing | kLoadNoClosingMessage));
  const auto got = ReadPathRecords("Layer0.TMP");
  ASSERT_GT(got.size(), 4u);
  EXPECT_EQ(got[0].type, kPathRapid3D) << "an arc record before any move is a 3D move";
  EXPECT_EQ(got[1].type, kPathMove);
  for (std::size_t i = 2; i < got.size(); ++i) EXPECT_EQ(got[i].type, kPathDraw);
  EXPECT_NEAR(got.back().x, 10, 1e-4);
  // With controls (0, 0), (0, 5), (10, 5) and (10, 0) the middle of the cubic curve lies at y = (0
  // + 3 * 5 + 3 * 5 + 0) / 8 = 3.75. The index only comes close to the middle, hence the
  // tolerance; the controls' own height of 5 is still outside it.
  EXPECT_NEAR(got[got.size() / 2 + 1].y, 3.75, 0.5) << "points on the curve, not its controls";
}

TEST_F(DrawingFilesTest, RecentListHoldsEachNameOnceAndTen) {
  // Eleven names for ten places, newest first, so D0 falls out. Adding D5 again moves it to the
  // front, which leaves D10 to D6 and then D4 to D1 behind it. D7.txt does not enter the list.
  for (int i = 0; i < 11; ++i) RecentDrawingsAdd("D" + std::to_string(i) + ".SLD", false);
  RecentDrawingsAdd("D5.SLD", false);
  RecentDrawingsAdd("D7.txt", false);
  const auto list = ParGetRecord<ParRecentDrawings>(kParRecentDrawingsSection);
  EXPECT_EQ(list.Files[0].str(), "D5.SLD");
  EXPECT_EQ(list.Files[1].str(), "D10.SLD");
  EXPECT_EQ(list.Files[9].str(), "D1.SLD") << "D0 dropped";
  for (int i = 1; i < 10; ++i) EXPECT_NE(list.Files[i].str(), "D5.SLD");
}

TEST_F(DrawingFilesTest, PropertyNumbersAndTheFile) {
  // The number is -z - 1000: -1001 gives 1 and -32999 gives 31999. The two outer cases would give
  // 0 and 32000, which are no valid numbers, and return -1.
  const std::pair<float, int> z[] = {{-1000, -1}, {-1001, 1}, {-32999, 31999}, {-33000, -1}};
  for (const auto& [value, number] : z) EXPECT_EQ(PropertyNumberFromZ(value), number) << value;
  // Short numbers are padded to six digits, as in #000012 below, but a longer one keeps all its
  // digits.
  EXPECT_EQ(PropertyHeaderLine(1234567), "#1234567");

  ASSERT_TRUE(StorePropertyText(12, "abc"));
  EXPECT_EQ(test::readFileBytes(folder_.path() / "EIGENSCH.TMP"), "#000012\r\nabc\r\n");
  ASSERT_TRUE(StorePropertyText(3, ""));
  // A second text for 12 replaces the first where it stands, so 12 stays ahead of 3 in the file.
  ASSERT_TRUE(StorePropertyText(12, "xyz"));
  EXPECT_EQ(test::readFileBytes(folder_.path() / "EIGENSCH.TMP"), "#000012\r\nxyz\r\n#000003\r\n");
  EXPECT_EQ(ReadPropertyText(12), "xyz");
  EXPECT_EQ(ReadPropertyText(3), "");
  EXPECT_EQ(NextPropertyNumber(), 13);
  ASSERT_TRUE(StorePropertyText(4, std::string(300, 'q')));
  EXPECT_EQ(ReadPropertyText(4).size(), 253u);
}

TEST_F(DrawingFilesTest, InsertedPropertiesGetFreeNumbersAndTheirVectorsFollow) {
  // The drawing to insert: property 3 on its move, property 7 twice.
  ASSERT_TRUE(StorePropertyText(3, "inserted"));
  ASSERT_TRUE(StorePropertyText(7, "seven"));
  // A move refers to property n by z = -1000 - n, so -1003 stands for property 3.
  WritePathRecords("Layer0.TMP", {R(11, 0, 0, -1003), R(10, 1, 1), R(11, 2, 2, -1007), R(10, 3, 3),
                                  R(11, 4, 4, -1007), R(10, 5, 5)});
  ASSERT_TRUE(WriteSldFile("", "Ins.SLD", kSldWholeDrawing));
  const std::string bytes = test::readFileBytes(folder_.path() / "Ins.SLD");
  // The property texts begin at the offset stored at 97. substr runs to the end of the file, so
  // this also shows that nothing follows them.
  EXPECT_EQ(bytes.substr(Int32At(bytes, 97)), "#000003\r\ninserted\r\n#000007\r\nseven\r\n");

  // The current drawing holds a text for 3 and 5 already, none for 7.
  fs::remove(folder_.path() / "EIGENSCH.TMP");
  ASSERT_TRUE(StorePropertyText(3, "mine"));
  ASSERT_TRUE(StorePropertyText(5, "five"));
  WritePathRecords("Layer0.TMP", {});
  ASSERT_TRUE(ReadSldFile("Ins.SLD", 1));
  EXPECT_EQ(ReadPropertyText(3), "mine");
  // 3 is taken, so the inserted text gets 6, one above the current drawing's highest number 5,
  // although 4 is free. 7 is not in use and stays.
  EXPECT_EQ(ReadPropertyText(6), "inserted");
  EXPECT_EQ(ReadPropertyText(7), "seven");
  const auto got = ReadPathRecords("Layer0.TMP");
  ASSERT_EQ(got.size(), 6u);
  EXPECT_EQ(+got[0].z, -1006) << "the reference follows the new number";
  EXPECT_EQ(+got[2].z, -1007);
}

}  // namespace
}  // namespace pelo
