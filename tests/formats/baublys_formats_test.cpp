/*
 * Tests export and import of the QZ3, DIG and .3 formats, partly through ImportExportDispatch with
 * a command number, partly by calling the readers and writers directly. Exports turn SRC.TMP into
 * a file in the temporary folder; QZ3 and DIG imports append to a layer file that the test writes
 * first. The fixture replaces the file choosers and the prompt with lambdas that work on the
 * globals Chosen and Prompts, which SetUp empties before each test. Message boxes collect in
 * boxes, where texts() shows what a command reported.
 */
#include "formats/baublys_formats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "dialogs/selection_list.h"
#include "formats/baublys_state.h"
#include "formats/export_state.h"
#include "formats/import_export_state.h"
#include "formats/ui/baublys_commands.h"
#include "formats/ui/import_export_dispatch.h"
#include "platform/error_state.h"
#include "platform/layer_files.h"
#include "platform/message_area_slots.h"
#include "platform/message_texts.h"
#include "platform/os_services.h"
#include "platform/path_sections.h"
#include "platform/session_state.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/view_state.h"
#include "tests/formats/format_command_fixture.h"
#include "tests/support/dialog_script.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "tests/support/writer_faults.h"
#include "vector/undo_store.h"

namespace pelo {
namespace {

std::string Chosen;  // the name the file dialogs answer, empty: cancelled
// Grows during a whole test, so after several exports only the last entry belongs to the latest
// one.
std::vector<std::string> Prompts;

class BaublysTest : public test::FormatCommandTest {
 protected:
  void SetUp() override {
    test::FormatCommandTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function, so the failure has to be
    // asked for here before the rest goes on.
    if (HasFatalFailure()) return;
    keptArea = MessageAreaServices;
    keptPens = PenMaxIndex;
    // The layer number of a QZ3 import wraps after this index. A test may lower it; TearDown puts
    // the earlier value back.
    PenMaxIndex = 15;
    Prompts.clear();
    Chosen.clear();
    // The work file and the layer that an import's undo copy and fitted
    // view look at.
    test::WritePathRecords("VekAR1.TMP", {});
    std::string layer;
    CurrentLayerFileName(layer);
    test::WritePathRecords(layer, {});
    MessageAreaServices.prompt = [](const std::string& t) { Prompts.push_back(t); };
    // The two choosers use Chosen differently: an export adds its extension, an import takes the
    // name whole. A test therefore sets OUT without an extension before an export and the full
    // file name before an import.
    ExportFileChooserSlot = [](const std::string&, const std::string& extension,
                               std::string& name) {
      name = Chosen.empty() ? "" : Chosen + extension;
    };
    ImportFileChooserSlot = [](const std::string&, const std::string&, int, std::string& name) {
      name = Chosen;
    };
  }
  void TearDown() override {
    // The imports' undo copies, made through the dispatcher.
    UndoFree();
    ExportFileChooserSlot = nullptr;
    ImportFileChooserSlot = nullptr;
    // Tests set this query and leave it in place; clearing it keeps a made-up amount of room from
    // the next test.
    ExportFreeSpaceQuery = nullptr;
    MessageAreaServices = keptArea;
    PenMaxIndex = keptPens;
    test::FormatCommandTest::TearDown();
  }

  // Runs the command through the dispatcher on SRC.TMP.
  bool Run(int command, const std::string& file = "SRC.TMP") {
    CommandNumber = static_cast<std::uint16_t>(command);
    return ImportExportDispatch(file, 0);
  }
  std::string Out(const std::string& extension) { return folder.dir() + "OUT" + extension; }

  MessageAreaSlots keptArea;
  std::uint8_t keptPens = 0;
};

// The plain return works because Qz3Record is the same type as PathRecord; a QZ3 file differs in
// its type codes, not in its record layout.
std::vector<Qz3Record> ReadQz3(const std::string& name) {
  return test::ReadPathRecords(name);
}

// A tool block (150 to 157) with station 3 and the moves and draws of a
// triangle.
std::vector<PathRecord> ToolPath() {
  // Eleven records, a count the free-space test multiplies out, so adding one here shifts its
  // limits. The two bounds records hold zeros, so an export that copied them instead of measuring
  // the points would be noticed.
  return {{kPathBoundsMin, 0, 0, 0},   {kPathBoundsMax, 0, 0, 0},   {kPathTool150, 2, 0.1f, 30},
          {kPathTool151, 0.5f, 0, 0},  {kPathTool155, 80, 0, 1.5f}, {kPathTool156, 2, 0.3f, 4},
          {kPathTool157, 12000, 0, 3}, {kPathMove, 5, 6, 0},        {kPathDraw, 20, 6, 0},
          {kPathDraw, 12, 9, 0},       {kPathBlockEnd, 0, 0, 0}};
}

TEST_F(BaublysTest, Qz3OfAToolPathStartsWithTheHeaderAndSwapsMoveAndDrawCodes) {
  test::WritePathRecords("SRC.TMP", ToolPath());
  Chosen = folder.dir() + "OUT";
  EXPECT_TRUE(Run(3126));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{});
  ASSERT_EQ(Prompts.size(), 1u);
  EXPECT_EQ(Prompts[0], GetMessageText(558, -39));
  const std::vector<Qz3Record> q = ReadQz3(Out(".QZ3"));
  // Values change fields on the way: y and z of 150 become x and y of the geometry record, 156
  // does the same for the feeds, and the station 3 moves from z of 157 to x. The bounds 5, 6 to
  // 20, 9 come from the three points. 151, 155 and the block end leave no record.
  const std::vector<Qz3Record> expected = {
      {kQz3Form, 1, 0, 0},         {kQz3BoundsMin, 5, 6, 0}, {kQz3BoundsMax, 20, 9, 0},
      {kQz3Geometry, 0.1f, 30, 0}, {kQz3Feeds, 0.3f, 4, 0},  {kQz3Station, 3, 0, 0},
      {kQz3Move, 5, 6, 0},         {kQz3Draw, 20, 6, 0},     {kQz3Draw, 12, 9, 0}};
  ASSERT_EQ(q.size(), expected.size());
  // Whole records are compared bit for bit, so a stray value in an unused field or a -0 in place
  // of 0 fails too.
  for (std::size_t i = 0; i < q.size(); ++i)
    EXPECT_EQ(std::memcmp(&q[i], &expected[i], sizeof(Qz3Record)), 0) << "record " << i;
  EXPECT_EQ(ParGetRecord<ParPathSection>(kParExportFolderSection).Path.str(), folder.dir());

  // Read back into an empty layer: 150, pen of layer 0 and 156 with x 10,
  // 157, then the moves and draws at z 0.
  test::WritePathRecords("LAYER.TMP", {});
  Chosen = Out(".QZ3");
  EXPECT_TRUE(Run(3024, "LAYER.TMP"));
  const std::vector<PathRecord> back = test::ReadPathRecords("LAYER.TMP");
  // What QZ3 does not carry is lost on the way: the 2 in 150 and the 12000 in 157 come back as 0,
  // and the 2 in 156 as 10.
  const std::vector<PathRecord> read = {{kPathTool150, 0, 0.1f, 30}, {kPathPen, 0, 0, 0},
                                        {kPathTool156, 10, 0.3f, 4}, {kPathTool157, 0, 0, 3},
                                        {kPathMove, 5, 6, 0},        {kPathDraw, 20, 6, 0},
                                        {kPathDraw, 12, 9, 0}};
  ASSERT_EQ(back.size(), read.size());
  for (std::size_t i = 0; i < back.size(); ++i)
    EXPECT_EQ(std::memcmp(&back[i], &read[i], sizeof(PathRecord)), 0) << "record " << i;
  EXPECT_EQ(ParGetRecord<ParPathSection>(kParImportFolderSection).Path.str(), folder.dir());
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{});
}

TEST_F(BaublysTest, Qz3FormStationsAndBounds) {
  // Both cases with tool records expect form 1 and prompt 558, even the one without a move; the
  // plain path gives 0 and 557. A change to the station already set adds no record, so 2, 2 counts
  // once and 1, 4 twice. The bounds include z, from -1 to 0 in the second case, and are zero
  // without points.
  struct Case {
    const char* name;
    std::vector<PathRecord> path;
    float form;
    Qz3Record min, max;
    int stations;
  } cases[] = {
      {"plain 2D path",
       {{kPathMove, 5, 1, 0}, {kPathDraw, 20, -2, 0}, {kPathDraw, 7.5f, 3, 0}},
       0,
       {kQz3BoundsMin, 5, -2, 0},
       {kQz3BoundsMax, 20, 3, 0},
       0},
      {"two changes to one station",
       {{kPathTool157, 0, 0, 2},
        {kPathMove, 0, 0, 0},
        {kPathTool157, 0, 0, 2},
        {kPathDraw, 1, 1, -1}},
       1,
       {kQz3BoundsMin, 0, 0, -1},
       {kQz3BoundsMax, 1, 1, 0},
       1},
      {"tool records only",
       {{kPathTool150, 1, 2, 3}, {kPathTool157, 0, 0, 1}, {kPathTool157, 0, 0, 4}},
       1,
       {kQz3BoundsMin, 0, 0, 0},
       {kQz3BoundsMax, 0, 0, 0},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WritePathRecords("SRC.TMP", c.path);
    Chosen = folder.dir() + "OUT";
    ExportBaublysQz3("SRC.TMP", 2);
    ASSERT_FALSE(Prompts.empty());
    EXPECT_EQ(Prompts.back(), GetMessageText(c.form == 1 ? 558 : 557, -39));
    const std::vector<Qz3Record> q = ReadQz3(Out(".QZ3"));
    ASSERT_GE(q.size(), 3u);
    EXPECT_EQ(+q[0].x, +c.form);
    EXPECT_EQ(std::memcmp(&q[1], &c.min, sizeof(Qz3Record)), 0);
    EXPECT_EQ(std::memcmp(&q[2], &c.max, sizeof(Qz3Record)), 0);
    int stations = 0;
    for (const Qz3Record& r : q) stations += r.type == kQz3Station;
    EXPECT_EQ(stations, c.stations);
  }
}

TEST_F(BaublysTest, TooLittleRoomShowsMessage59AndWritesNothing) {
  test::WritePathRecords("SRC.TMP", ToolPath());
  Chosen = folder.dir() + "OUT";
  static std::string asked;
  ExportFreeSpaceQuery = [](const std::string& file) -> std::int64_t {
    asked = file;
    // Room is judged by the source: 11 records of 13 bytes need 143, and 142 is one byte short.
    // The finished file would hold just 9 records, 117 bytes, and is refused all the same.
    return 13 * 11 - 1;
  };
  ExportBaublysQz3("SRC.TMP", 2);
  EXPECT_EQ(asked, Out(".QZ3"));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{ErrorNoText(59)});
  EXPECT_FALSE(std::filesystem::exists(Out(".QZ3")));
  // The DIG export asks for 30 bytes a record.
  boxes.boxes.clear();
  ExportFreeSpaceQuery = [](const std::string&) -> std::int64_t { return 30 * 11 - 1; };
  ExportBaublysDig("SRC.TMP");
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{ErrorNoText(59)});
  EXPECT_FALSE(std::filesystem::exists(Out(".DIG")));
  // Exactly 330 bytes are enough; only less than that is refused.
  ExportFreeSpaceQuery = [](const std::string&) -> std::int64_t { return 30 * 11; };
  ExportBaublysDig("SRC.TMP");
  EXPECT_TRUE(std::filesystem::exists(Out(".DIG")));
}

TEST(DiskFreeBytesTest, AnswersForTheFileSystemOfTheNamedFile) {
  // On Linux /proc reports no free blocks, so 0 is a real answer, while -1 means that the query
  // failed, here for a missing folder. The file itself need not exist, as an export asks before it
  // writes.
  EXPECT_EQ(DiskFreeBytesForFile("/proc/NEU.QZ3"), 0);
  EXPECT_GT(DiskFreeBytesForFile("NEU.QZ3"), 0);
  EXPECT_EQ(DiskFreeBytesForFile("/no/such/folder/NEU.QZ3"), -1);
}

std::vector<DigRecord> ReadDig(const std::string& name) {
  const std::string bytes = test::readFileBytes(name);
  // The division drops an incomplete record at the end; the remainder check below turns it into a
  // test failure.
  std::vector<DigRecord> r(bytes.size() / sizeof(DigRecord));
  std::memcpy(r.data(), bytes.data(), r.size() * sizeof(DigRecord));
  EXPECT_EQ(bytes.size() % sizeof(DigRecord), 0u);
  return r;
}

TEST_F(BaublysTest, DigStoresHundredthsAndReadsThemBack) {
  // The station record leaves no trace in DIG. The second move and the second draw lie within
  // 0.0005 of the point before them on each axis, so each pair gives one record. Coordinates
  // become rounded hundredths: 1.234 gives 123, and -5.678 gives -568, where cutting off would
  // give -567.
  test::WritePathRecords("SRC.TMP", {{kPathTool157, 0, 0, 1},
                                     {kPathMove, 0, 0, 0},
                                     {kPathMove, 0.0005f, 0.0005f, 0},
                                     {kPathDraw, 1.234f, -5.678f, 0},
                                     {kPathDraw, 1.2345f, -5.678f, 0}});
  Chosen = folder.dir() + "OUT";
  EXPECT_TRUE(Run(3122));
  EXPECT_TRUE(boxes.boxes.empty());
  const std::vector<DigRecord> d = ReadDig(Out(".DIG"));
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].mark, 'G');
  EXPECT_EQ(d[0].move, 1);
  const std::int32_t x = d[1].x, y = d[1].y;
  EXPECT_EQ(x, 123);
  EXPECT_EQ(y, -568);
  EXPECT_EQ(d[1].move, 0);
  EXPECT_EQ(d[2].mark, '#');
  const std::string bytes = test::readFileBytes(Out(".DIG"));
  // Record 1 starts at byte 30, and its 32-bit values follow the mark without a gap, lowest byte
  // first: 7B is 123, C8 FD FF FF is -568. The length 9 is needed because the literal holds zero
  // bytes, where the string would otherwise end.
  EXPECT_EQ(bytes.substr(30, 9), std::string("G\x7B\0\0\0\xC8\xFD\xFF\xFF", 9));

  test::WritePathRecords("LAYER.TMP", {});
  Chosen = Out(".DIG");
  EXPECT_TRUE(Run(3021, "LAYER.TMP"));
  const std::vector<PathRecord> back = test::ReadPathRecords("LAYER.TMP");
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].type, kPathMove);
  EXPECT_EQ(back[1].type, kPathDraw);
  EXPECT_FLOAT_EQ(back[1].x, 1.23f);
  EXPECT_FLOAT_EQ(back[1].y, -5.68f);
  EXPECT_EQ(+back[1].z, 0.0f);
}

TEST_F(BaublysTest, DigOfA3DDrawShowsMessage2485AtTheEnd) {
  test::WritePathRecords("SRC.TMP", {{kPathMove, 0, 0, 0}, {kPathDraw3D, 2, 2, -1}});
  Chosen = folder.dir() + "OUT";
  // The message does not stop the export: the move, the draw and the closing # record are all in
  // the file.
  ExportBaublysDig("SRC.TMP");
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{GetMessageText(2485, -39)});
  EXPECT_EQ(ReadDig(Out(".DIG")).size(), 3u);
}

TEST_F(BaublysTest, DigImportTakesOnlyPointRecords) {
  std::vector<DigRecord> in(4);
  std::memset(in.data(), 0, in.size() * sizeof(DigRecord));
  // A lower-case g is a point too, and 7 in the move field means a move just as 1 does. x is in
  // hundredths, so -100 gives -1.0. The X and # records add nothing, and the layer grows from one
  // record to three.
  in[0].mark = 'g';
  in[0].x = -100;
  in[0].move = 7;
  in[1].mark = 'X';
  in[2].mark = 'G';
  in[2].y = 250;
  in[3].mark = '#';
  std::string bytes(reinterpret_cast<const char*>(in.data()), in.size() * sizeof(DigRecord));
  bytes += "G12";  // a piece of a record at the end is passed over
  test::writeFileBytes(folder.path() / "IN.DIG", bytes);
  test::WritePathRecords("LAYER.TMP", {{kPathMove, 9, 9, 0}});
  EXPECT_EQ(ReadBaublysDig("IN.DIG", "LAYER.TMP"), BaublysResult::kDone);
  const std::vector<PathRecord> back = test::ReadPathRecords("LAYER.TMP");
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[1].type, kPathMove);
  EXPECT_EQ(+back[1].x, -1.0f);
  EXPECT_EQ(back[2].type, kPathDraw);
  EXPECT_EQ(+back[2].y, 2.5f);
  EXPECT_EQ(ReadBaublysDig("MISSING.DIG", "LAYER.TMP"), BaublysResult::kCannotRead);
}

TEST_F(BaublysTest, Qz3ImportPassesOverHeadersAndUnknownKindsAndWrapsTheLayer) {
  // With a highest index of 1 there are just the layers 0 and 1. Each of the three feeds records
  // gives two path records, the first a pen, so pens stand at 0, 2 and 4 with the values 0, 1 and
  // 0. The form record and the unknown 77 add nothing; six and the 3D draw make seven.
  PenMaxIndex = 1;
  const std::vector<Qz3Record> q = {{kQz3Form, 1, 0, 0},  {kQz3Feeds, 1, 2, 0},
                                    {77, 1, 1, 1},        {kQz3Feeds, 1, 2, 0},
                                    {kQz3Feeds, 1, 2, 0}, {kQz3Draw3D, 1, 2, 3}};
  test::WritePathRecords("IN.QZ3", q);
  test::WritePathRecords("LAYER.TMP", {});
  EXPECT_EQ(ReadBaublysQz3("IN.QZ3", "LAYER.TMP"), BaublysResult::kDone);
  const std::vector<PathRecord> back = test::ReadPathRecords("LAYER.TMP");
  ASSERT_EQ(back.size(), 7u);
  EXPECT_EQ(back[0].type, kPathPen);
  EXPECT_EQ(+back[0].x, 0.0f);
  EXPECT_EQ(+back[2].x, 1.0f);
  EXPECT_EQ(+back[4].x, 0.0f) << "the layer wraps after PenMaxIndex";
  EXPECT_EQ(back[6].type, kPathDraw3D);
  EXPECT_EQ(+back[6].z, 3.0f);
}

// A QZ3 or DIG file with a value that is no number or lies beyond any
// drawing is refused whole with a message: nothing reaches the layer, not
// even the sound records before it. A folder of the name is no file.
TEST_F(BaublysTest, ImportsOfImpossibleCoordinatesAppendNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<DigRecord> dig(2);
  std::memset(dig.data(), 0, dig.size() * sizeof(DigRecord));
  dig[0].mark = dig[1].mark = 'G';
  dig[1].x = 2000000000;  // 20 km
  const std::string digBytes(reinterpret_cast<const char*>(dig.data()),
                             dig.size() * sizeof(DigRecord));
  std::filesystem::create_directory(folder.path() / "FOLDER.QZ3");
  struct Case {
    // An empty qz3 list writes no QZ3 file: FAR.DIG gets digBytes instead, and FOLDER.QZ3 stays
    // the directory made above.
    const char* file;
    std::vector<Qz3Record> qz3;
    BaublysResult result;
  } cases[] = {
      {"NAN.QZ3", {{kQz3Move, 1, 2, 0}, {kQz3Draw, nan, 2, 0}}, BaublysResult::kDamaged},
      {"FAR.QZ3", {{kQz3Move, 1, 2, 0}, {kQz3Draw3D, 1, 2, -1e34f}}, BaublysResult::kDamaged},
      {"FEED.QZ3", {{kQz3Feeds, INFINITY, 2, 0}}, BaublysResult::kDamaged},
      {"FAR.DIG", {}, BaublysResult::kDamaged},
      {"FOLDER.QZ3", {}, BaublysResult::kCannotRead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string name = c.file;
    const bool isDig = name.ends_with(".DIG");
    if (isDig)
      test::writeFileBytes(folder.path() / name, digBytes);
    else if (!c.qz3.empty())
      test::WritePathRecords(name, c.qz3);
    test::WritePathRecords("LAYER.TMP", {{kPathMove, 9, 9, 0}});
    const BaublysResult got =
        isDig ? ReadBaublysDig(name, "LAYER.TMP") : ReadBaublysQz3(name, "LAYER.TMP");
    EXPECT_EQ(got, c.result);
    // Only the record written before the import may be left. NAN.QZ3 starts with a sound move, so
    // a reader that appended while it was still checking would leave two.
    EXPECT_EQ(test::ReadPathRecords("LAYER.TMP").size(), 1u);
  }
  // Through the menu the refusal is a message naming the damage.
  Chosen = "NAN.QZ3";
  boxes.boxes.clear();
  ImportBaublysQz3("LAYER.TMP");
  EXPECT_EQ(boxes.texts(),
            std::vector<std::string>{DamagedFileMessage("QZ3-Datei", kUnsoundCoordinateReason)});
  EXPECT_EQ(test::ReadPathRecords("LAYER.TMP").size(), 1u);
}

TEST_F(BaublysTest, Dot3InBothDialects) {
  test::WritePathRecords("SRC.TMP",
                         {{kPathMove, 1, 2, 0}, {kPathDraw, 3, 4, 0}, {kPathMove, 8, 8, 0}});
  // The literals are split after C7 because a hex escape takes in every hex digit that follows;
  // joined to EAO or DA it would swallow E, A or D. The last move has no draw behind it and is
  // missing from both texts. DC repeats the move point as a DA line before the first draw, while
  // the other dialect goes straight to EA without a z.
  const std::string dc = std::string("\xC2\x33\x20OUT") +
                         "\x1C\xC7"
                         "EAO 1 2"
                         "\x1C\xC7"
                         "DA 1 2 0" +
                         "\x1C\xC7"
                         "DA 3 4 0" +
                         std::string("\x1C\xA3\x30\x1C\xFF\x1A\r\n");
  const std::string smat = std::string("\xC2\x33\x20OUT") +
                           "\x1C\xC7"
                           "EAO 1 2"
                           "\x1C\xC7"
                           "EA 3 4" +
                           std::string("\x1C\xA3\x30\x1C\xFF\x1A\r\n");
  // The dialect is chosen in the list, by a click on its entry.
  test::HeadlessScreen screen{800, 600};
  test::InputScript script{screen};
  SelectionList list;
  BuildBaublys3DialectList(list);
  EXPECT_EQ(list.title, GetMessageText(1891, -39));
  EXPECT_EQ(list.iconNames[0], "EXPORTFR");
  EXPECT_EQ(list.iconNames[1], "EXPORTFR");
  // The click areas are worked out once and serve both clicks, so the list has to open at the same
  // place the second time.
  const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
  const auto click = [&](int n) {
    const ClickArea& a = l.entryAreas[n - 1];
    script.click((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2);
  };
  Chosen = folder.dir() + "OUT";
  // Input is queued before the command, since the list opens and is answered inside the call.
  click(1);
  EXPECT_TRUE(Run(3128));
  EXPECT_EQ(test::readFileBytes(Out(".3")), dc);
  // The list opens at the cursor, which the last click moved.
  CrossX = 200;
  CrossY = 200;
  click(2);
  ExportBaublys3("SRC.TMP");
  EXPECT_EQ(test::readFileBytes(Out(".3")), smat);
  // Esc in the list: nothing asked, nothing written.
  std::filesystem::remove(Out(".3"));
  CrossX = 200;
  CrossY = 200;
  script.keys({test::kEsc});
  ExportBaublys3("SRC.TMP");
  EXPECT_FALSE(std::filesystem::exists(Out(".3")));
  EXPECT_EQ(script.overruns, 0);

  // A 3D draw in DC: the plunge at the move point and the draw with -1.
  test::WritePathRecords("SRC.TMP", {{kPathMove, 0.5f, 0, 0}, {kPathDraw3D, 1.25f, -2, -3}});
  // The source depth -3 does not reach the file: both DA lines carry -1, where the flat path above
  // has 0.
  EXPECT_EQ(WriteBaublys3("SRC.TMP", Out(".3"), Baublys3Dialect::kDc), BaublysResult::kDone);
  EXPECT_EQ(test::readFileBytes(Out(".3")), std::string("\xC2\x33\x20OUT") +
                                                "\x1C\xC7"
                                                "EAO 0.5 0"
                                                "\x1C\xC7"
                                                "DA 0.5 0 -1" +
                                                "\x1C\xC7"
                                                "DA 1.25 -2 -1" +
                                                std::string("\x1C\xA3\x30\x1C\xFF\x1A\r\n"));
  EXPECT_EQ(WriteBaublys3("MISSING.TMP", Out(".3"), Baublys3Dialect::kDc),
            BaublysResult::kCannotRead);
}

// A full disk during the write: the writer says so, and a previous file of
// the name stays as it was.
TEST_F(BaublysTest, AShortWriteIsReportedAndKeepsThePreviousFile) {
  std::vector<PathRecord> path{{kPathMove, 0, 0, 0}};
  // Each output goes far beyond the limit of 60000 bytes: about 20000 records take 260000 bytes as
  // QZ3 and 600000 as DIG, and a DA line of the .3 file has at least 10 bytes. Neighbouring draws
  // differ by a full unit, as DIG drops near-duplicates, which would shrink the file.
  for (int i = 0; i < 20000; ++i) path.push_back({kPathDraw, float(i % 100), float(i / 100), 0});
  test::WritePathRecords("SRC.TMP", path);
  for (const char* ext : {".QZ3", ".DIG", ".3"}) {
    SCOPED_TRACE(ext);
    // This content can survive only if a writer leaves the target alone until the new data is
    // complete; truncating it at the start would fail here.
    test::writeFileBytes(Out(ext), "previous");
    const std::string target = Out(ext);
    const int rc = test::RunWithFileSizeLimit(60000, [&] {
      bool had3D = false;
      const std::string e = ext;
      const BaublysResult r = e == ".QZ3" ? WriteBaublysQz3("SRC.TMP", target, false)
                              : e == ".DIG"
                                  ? WriteBaublysDig("SRC.TMP", target, had3D)
                                  : WriteBaublys3("SRC.TMP", target, Baublys3Dialect::kDc);
      // Only kWriteFailed answers 0, so a writer that reports success or another error makes rc 1.
      return r == BaublysResult::kWriteFailed ? 0 : 1;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(test::readFileBytes(target), "previous");
  }
}

}  // namespace
}  // namespace pelo
