/*
 * Exports path records to LOG text and imports LOG text into records, comparing both with expected
 * lines and values. Record files and LOG files on disk are the channel between a test and the code
 * it runs: Body writes records, exports them and strips the header, while Import writes text,
 * reads it into an empty layer and returns the records. Geometry then reduces an import to moves
 * and draws. The fixture provides a settings image with defaults and collects message area output
 * in Lines. Later tests turn to failure: an unwritable target, an absent or damaged input, a
 * missing source.
 */
#include "formats/nill_ritz_log.h"
#include "formats/export_state.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "formats/export_commands.h"
#include "formats/nill_ritz_log_state.h"
#include "formats/ui/engraving_text_commands.h"
#include "platform/error_state.h"
#include "platform/general_options.h"
#include "platform/layer_files.h"
#include "platform/message_area_slots.h"
#include "platform/message_boxes.h"
#include "platform/path_record.h"
#include "platform/pen_colors.h"
#include "platform/plane_geometry.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/tool_header.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

// Lives outside the fixture so that the captureless lambda installed in SetUp can reach it. SetUp
// empties it, so messages of an earlier test do not leak into the next.
std::vector<std::string> Lines;  // "line: text" of the message area

// Swaps process-wide state for the length of one test: whatever SetUp replaces is kept in a member
// and put back by TearDown.
class NillRitzLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The image has to be allocated before defaults can be filled in, and the defaults have to be
    // there before one field of the general section is changed. Reading the record first and
    // putting it back whole leaves its other fields at their defaults.
    ParImageAllocate();
    ParDefaults();
    auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
    // Pinned to 0 so that the expected export lines do not depend on the default tolerance.
    general.ExportArcTolerance = 0;
    ParPutRecord(kParGeneralSection, general);
    kept_ = MessageAreaServices;
    keptPause_ = NillRitzUnknownPauseMs;
    NillRitzUnknownPauseMs = 0;
    Lines.clear();
    // Keeps the row and the text and ignores the last two arguments. Text "XYZ 1 2" on row 0 is
    // stored as "0: XYZ 1 2".
    MessageAreaServices.line = [](int line, const std::string& text, std::int16_t, std::int16_t) {
      Lines.push_back(std::to_string(line) + ": " + text);
    };
  }
  void TearDown() override {
    MessageAreaServices = kept_;
    NillRitzUnknownPauseMs = keptPause_;
    ParImageFree();
  }

  // Splits at CR LF and leaves the separators out. For "a\r\nb\r\n" the lines are "a" and "b" and
  // start ends at 6, the size of the text. A tail without CR LF is not returned but fails the
  // check after the loop.
  static std::vector<std::string> FileLines(const std::string& name) {
    // Binary mode keeps the CR LF pairs as they are on disk; text mode could turn them into a bare
    // LF on Windows, and the search would find none.
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", start)) {
      lines.push_back(text.substr(start, p - start));
      start = p + 2;
    }
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    return lines;
  }

  // The body of an export: the lines after the header's "}".
  static std::vector<std::string> Body(const std::vector<PathRecord>& records) {
    test::WritePathRecords("SRC.TMP", records);
    EXPECT_TRUE(WriteNillRitzLog("out.LOG", "SRC.TMP"));
    std::vector<std::string> lines = FileLines("out.LOG");
    EXPECT_GE(lines.size(), 10u);
    // EXPECT_GE does not stop the helper, so this return keeps begin() + 10 from running past the
    // end of a short file.
    if (lines.size() < 10) return {};
    return std::vector<std::string>(lines.begin() + 10, lines.end());
  }

  // Returns what the import put into the layer, block ends and tool header records included. Use
  // Geometry on the result when just the path matters.
  static std::vector<PathRecord> Import(const std::string& text) {
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the import opens the file.
    std::ofstream("in.LOG", std::ios::binary) << text;
    // The layer starts empty, so whatever is read back afterwards came from the import.
    test::WritePathRecords("LAYER.TMP", {});
    EXPECT_TRUE(ReadNillRitzLog("in.LOG", "LAYER.TMP"));
    return test::ReadPathRecords("LAYER.TMP");
  }

  // Keeps the order of the records and drops the other types, so tests can index points without
  // counting tool header records or block ends.
  static std::vector<PathRecord> Geometry(const std::vector<PathRecord>& records) {
    std::vector<PathRecord> out;
    for (const PathRecord& r : records)
      if (r.type == kPathDraw || r.type == kPathMove || r.type == kPathDraw3D) out.push_back(r);
    return out;
  }

  // Constructed before SetUp runs and destroyed after TearDown, so it outlasts the file work of a
  // test.
  test::TempProgramFolder folder;
  MessageAreaSlots kept_;
  int keptPause_ = 0;
};

// A scale of 1000 is the neutral one (factor 1), so coordinates after this header arrive
// unchanged.
const std::string kHead = ">\tKOPF\r\n{\r\nSCALE=1000\r\n}\r\n";

TEST_F(NillRitzLogTest, ExportWritesTheHeaderAndObjects) {
  // The points span x from -2 to 10 and y from 0 to 4, which gives the first four SIZE values; the
  // fifth, 12, equals the x span 10 - (-2). The pen record writes no line of its own but ends
  // object 1, which leaves the last draw outside any object.
  test::WritePathRecords("SRC.TMP", {{kPathMove, -2, 1, 0},
                                     {kPathDraw, 8.5f, 4, 0},
                                     {kPathBlockEnd, 0, 0, 0},
                                     {kPathMove, 0, 0, 0},
                                     {kPathDraw, 10, 0, 0},
                                     {kPathDraw, 10, 0.0005f, 0},
                                     {kPathDraw3D, 1, 2, 3},
                                     {kPathDraw3D, 1, 2, 3},
                                     {kPathPen, 3, 0, 0},
                                     {kPathDraw, 4, 4, 0}});
  ASSERT_TRUE(WriteNillRitzLog("out.LOG", "SRC.TMP"));
  const std::vector<std::string> expected = {
      ">\tKOPF", "{", "Nill & Ritz Gravursysteme, LOG-Format", "NR-LOGO", "V=3.0", "INFO=PELO",
      "SIZE=-2\t0\t10\t4\t12", "SCALE=1000", "OFFSET=0,0,0", "}",
      // A block end closes the object; the next move opens the next one.
      ">\tOBJ=0", "GEO\t-2\t1", "GE\t8.5\t4", "ENDOBJ", ">\tOBJ=1", "GEO\t0\t0",
      // The second draw to (10, 0) is within 0.001 and dropped, the 3D
      // draw's repeat too.
      "GE\t10\t0", "GD\t1\t2\t3", "ENDOBJ",
      // A draw outside any object is written all the same.
      "GE\t4\t4"};
  EXPECT_EQ(FileLines("out.LOG"), expected);
}

TEST_F(NillRitzLogTest, ExportedArcsGiveTheTangentDirectionAndTheSweep) {
  // An arc record holds radius, start angle and signed sweep, both angles in radians. Starting at
  // (5, 0) with angle 0, the centre is (0, 0) and a counter-clockwise tangent points to 0 + 90 =
  // 90 degrees. A negative sweep selects KWN, turns the tangent to 0 - 90, written as 270, and is
  // itself written as a positive 90. In the third case -180 becomes 180, and 180 + 90 gives 270.
  const double q = std::numbers::pi / 2;
  EXPECT_EQ(Body({{kPathMove, 5, 0, 0}, {kPathArc, 5, 0, float(q)}, {kPathDraw, 0, 5, 0}}),
            (std::vector<std::string>{">\tOBJ=0", "GEO\t5\t0", "KWP\t5\t90\t90", "ENDOBJ"}))
      << "the draw to the arc's end is dropped";
  EXPECT_EQ(Body({{kPathMove, 5, 0, 0}, {kPathArc, 5, 0, float(-q)}}),
            (std::vector<std::string>{">\tOBJ=0", "GEO\t5\t0", "KWN\t5\t270\t90", "ENDOBJ"}));
  // A negative start angle is brought into [0, 2 pi) first.
  EXPECT_EQ(Body({{kPathMove, 0, 0, 0}, {kPathArc, 2.5f, float(-2 * q), float(q)}}),
            (std::vector<std::string>{">\tOBJ=0", "GEO\t0\t0", "KWP\t2.5\t270\t90", "ENDOBJ"}));
}

TEST_F(NillRitzLogTest, ExportedToolRecords) {
  PathRecord colour{kPathTool151, 0, 0, 0};
  colour.setZInt(0x0000FF);  // pure red
  // Speeds are written times 1000 / 60: 0.3 becomes MVZ 5 and 1.2 becomes MV 20. WD joins values
  // of two records, 3 from the last and 0.25 and 30 from the first, with the angle doubled to 60,
  // and so comes after the others. There is no move here; the tool records open the object
  // themselves.
  EXPECT_EQ(Body({{kPathTool150, 0, 0.25f, 30},
                  colour,
                  {kPathTool155, 0, 0, 0.3f},
                  {kPathTool156, 1.2f, 0.5f, 5},
                  {kPathTool157, 18000, 0, 3}}),
            (std::vector<std::string>{">\tOBJ=0", "DF\t" + std::to_string(RecordColorIndex(colour)),
                                      "MVZ\t5", "MV\t20", "MAF\t0.5", "MAS\t5", "MVS\t18000",
                                      "WD\t3\t0.25\t60", "ENDOBJ"}));
}

TEST_F(NillRitzLogTest, ImportedArcsAndCircles) {
  // From (5, 0), the tangent pointing up: the quarter circle about (0, 0).
  auto got = Geometry(Import(kHead + "GEO\t5\t0\r\nKWP\t5\t90\t90\r\n"));
  ASSERT_GE(got.size(), 3u);
  // Index 0 is the starting move. The points after it must lie at distance 5 from the centre and
  // in the first quadrant, which rules out an arc bent the other way or taken the long way round.
  for (std::size_t i = 1; i < got.size(); ++i) {
    EXPECT_EQ(got[i].type, kPathDraw);
    EXPECT_NEAR(std::hypot(got[i].x, got[i].y), 5, 1e-3) << i;
    // Unary plus hands the macro a copy of the field instead of a reference to it.
    EXPECT_GE(+got[i].x, -1e-3);
    EXPECT_GE(+got[i].y, -1e-3);
  }
  EXPECT_NEAR(got.back().x, 0, 1e-3);
  EXPECT_NEAR(got.back().y, 5, 1e-3);

  // A "KE" ending where it started is a full circle: clockwise, or
  // counter-clockwise for "KEN"; the first point after the start shows which.
  for (const auto& [word, sign] : {std::pair{"KE", -1}, std::pair{"KEN", 1}}) {
    // The operands are the centre (0, 0) and then the end point (5, 0), which equals the start.
    got = Geometry(Import(kHead + "GEO\t5\t0\r\n" + word + "\t0\t0\t5\t0\r\n"));
    ASSERT_GE(got.size(), 5u) << word;
    EXPECT_NEAR(got.back().x, 5, 1e-3) << word;
    EXPECT_NEAR(got.back().y, 0, 1e-3) << word;
    EXPECT_GT(got[1].y * sign, 0) << word;
    // Start and end coincide, so the end point alone cannot tell a full circle from no arc at all.
    // Reaching x = -5 on the far side does; 0.05 allows for a chord that misses the extreme point.
    float lowest = 0;
    for (const PathRecord& r : got) lowest = std::min(lowest, float(r.x));
    EXPECT_NEAR(lowest, -5, 0.05) << word << ": the whole circle";
  }
}

TEST_F(NillRitzLogTest, ScaleAndMirroring) {
  // Begins with the brace that closes the header, so the header strings below leave theirs open.
  const std::string body = "}\r\nGEO\t1\t2\r\nGE\t3\t-4\r\n";
  struct Case {
    std::string header;
    // Declared before sx, so the initialisers read y first: {-2, 2} mirrors y and doubles both
    // axes.
    float sy;  // the factor of y
    float sx;
  } cases[] = {
      {"{\r\nSCALE=500\r\n", 2, 2},
      {"{\r\nINFO=MGCAD\r\nSCALE=500\r\n", -2, 2},
      {"{\r\nSCALE=500\r\nINFO=MGCAD\r\n", -2, 2},
      // A scale of 0, a negative or a missing one leaves the one before.
      {"{\r\nSCALE=500\r\nSCALE=0\r\nSCALE=-3\r\nSCALE=\r\nSCALE=x\r\n", 2, 2},
      {"{\r\nSCALE=0\r\n", 1, 1},
      {"{\r\nOFFSET=1,1,0\r\nSCALE=2000\r\n", 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    const auto got = Geometry(Import(c.header + body));
    ASSERT_EQ(got.size(), 2u) << c.header;
    const bool offset = c.header.find("OFFSET") != std::string::npos;
    // The factor is 1000 / SCALE, so 500 gives 2 and 2000 gives 0.5. The offset is added before
    // scaling, with the bool counting as 1: x = 1 becomes (1 + 1) * 0.5 = 1, and y = -4 becomes
    // (-4 + 1) * 0.5 = -1.5.
    EXPECT_FLOAT_EQ(got[0].x, (1 + offset) * c.sx) << c.header;
    EXPECT_FLOAT_EQ(got[0].y, (2 + offset) * c.sy) << c.header;
    EXPECT_FLOAT_EQ(got[1].x, (3 + offset) * c.sx) << c.header;
    EXPECT_FLOAT_EQ(got[1].y, (-4 + offset) * c.sy) << c.header;
  }
}

TEST_F(NillRitzLogTest, UnknownStatementsAreShownAndReadingGoesOn) {
  const auto got = Geometry(Import(kHead + "GEO\t0\t0\r\nXYZ 1 2\r\nGE\t1\t1\r\n"));
  // The leading numbers are message area rows, not line numbers of the LOG file.
  EXPECT_EQ(Lines, (std::vector<std::string>{"0: XYZ 1 2", "1: unbekannte Funktion!"}));
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(+got[1].x, 1);
}

TEST_F(NillRitzLogTest, ToolStatementsMakeHeaderBlocks) {
  // Tool statements are gathered and written as one block of 12 records ahead of the next draw,
  // however few of them there were. Once a draw has been made, a block end goes before the new
  // header.
  const auto got = Import(kHead +
                          "GEO\t0\t0\r\nMAF\t0.5\r\nMV\t100\r\nGE\t1\t0\r\n"
                          "WD\t2000\t150\t200\r\nMVS\t200000\r\nGE\t2\t0\r\n");
  // move, 12 header records, draw, block end, 12 header records, draw,
  // block end at the end.
  ASSERT_EQ(got.size(), 1u + 12 + 1 + 1 + 12 + 1 + 1) << test::PathTypes(got);
  EXPECT_EQ(got[0].type, kPathMove);
  ToolRecord tool;
  InitToolRecord(tool, 0);
  tool.Name.set("Nill&Ritz");
  tool.PlungeDepth = 0.5f;
  // MV 100 is stored as 100 * 60 / 1000 = 6, the inverse of the factor used on export.
  tool.FeedXY = 6;
  PathHeaderBlock block;
  FillPathHeaderRecords(0, tool, block, 80.0f);
  EXPECT_EQ(got[1].type, block.records[0].type);
  EXPECT_EQ(got[13].type, kPathDraw);
  EXPECT_EQ(got[14].type, kPathBlockEnd);
  EXPECT_EQ(got[27].type, kPathDraw);
  EXPECT_EQ(got[28].type, kPathBlockEnd);
  // The header blocks carry the tool: read back through the records
  // the export reads.
  auto find = [&](std::size_t from, std::uint8_t type) {
    for (std::size_t i = from; i < got.size(); ++i)
      if (got[i].type == type) return got[i];
    // A type that is not found yields a zero record, so the value checks fail plainly instead of
    // reading past the vector.
    return PathRecord{0, 0, 0, 0};
  };
  EXPECT_FLOAT_EQ(find(1, kPathTool156).x, 6);
  EXPECT_FLOAT_EQ(find(1, kPathTool156).y, 0.5f);
  // Held at the limits: station 999, tip radius 100, angle 179 (halved),
  // spindle 100000.
  EXPECT_FLOAT_EQ(find(15, kPathTool157).z, 999);
  EXPECT_FLOAT_EQ(find(15, kPathTool157).x, 100000);
  EXPECT_FLOAT_EQ(find(15, kPathTool150).y, 100);
  EXPECT_FLOAT_EQ(find(15, kPathTool150).z, 89.5f);
  for (std::size_t i = 1; i <= 12; ++i) EXPECT_EQ(got[i].type, block.records[i - 1].type) << i;
}

TEST_F(NillRitzLogTest, CurvesTakeTheirPointsAsControlPoints) {
  const auto got = Geometry(Import(kHead + "GEO\t0\t0\r\nEB 2\r\nGE\t5\t5\r\nGE\t10\t0\r\n"));
  // The expected curve comes from the spline routines themselves. With a count of 2, the first GE
  // is a control point and the second is the end point, while the start is the current point (0,
  // 0).
  SplineContext expected;
  SplineAddControlPoint(expected, PathRecord{kPathDraw, 5, 5, 0});
  SplineAddEndPoint(expected, PathRecord{kPathMove, 0, 0, 0}, PathRecord{kPathDraw, 10, 0, 0});
  // The extra record is the opening move, hence the shift by one in the loop below.
  ASSERT_EQ(got.size(), 1u + expected.outCount);
  for (int i = 0; i < expected.outCount; ++i) {
    EXPECT_FLOAT_EQ(got[1 + i].x, expected.out[i].x) << i;
    EXPECT_FLOAT_EQ(got[1 + i].y, expected.out[i].y) << i;
    EXPECT_FALSE(got[1 + i].x == 5 && got[1 + i].y == 5) << "no record for the control point";
  }
  EXPECT_FLOAT_EQ(got.back().x, 10);

  // A count beyond the buffer is held to 7; a negative one to 0 (the curve
  // at once, to the current point itself).
  EXPECT_EQ(Geometry(Import(kHead + "GEO\t0\t0\r\nEB 40\r\n" + std::string(7 * 10, ' ') +
                            "GE 1 1\r\nGE 2 2\r\nGE 3 1\r\nGE 4 2\r\nGE 5 1\r\nGE 6 2\r\n"
                            "GE 7 0\r\nGE 8 8\r\n"))
                .back()
                .x,
            8);
  const auto zero = Geometry(Import(kHead + "GEO\t3\t4\r\nEB -5\r\nGE\t9\t9\r\n"));
  // The move, the curve from (3, 4) to itself, and GE 9 9, which is an ordinary draw again because
  // the count of 0 took no point.
  ASSERT_EQ(zero.size(), 3u);
  EXPECT_EQ(+zero[1].x, 3);
  EXPECT_EQ(+zero[2].x, 9);
}

TEST_F(NillRitzLogTest, ExportReadBackGivesTheSameDraws) {
  std::vector<PathRecord> source{{kPathMove, 1.25f, -3, 0}};
  for (int i = 0; i < 40; ++i)
    source.push_back({kPathDraw, float(i * 0.731), float(std::sin(i) * 20), 0});
  source.push_back({kPathBlockEnd, 0, 0, 0});
  source.push_back({kPathMove, -7.5f, 2, 0});
  source.push_back({kPathDraw3D, 1, 2, 3.125f});
  test::WritePathRecords("SRC.TMP", source);
  ASSERT_TRUE(WriteNillRitzLog("out.LOG", "SRC.TMP"));
  test::WritePathRecords("LAYER.TMP", {});
  ASSERT_TRUE(ReadNillRitzLog("out.LOG", "LAYER.TMP"));
  // The streamed part is evaluated when the check fails, and Lines then has a front element.
  EXPECT_TRUE(Lines.empty()) << Lines.front();
  const auto got = test::ReadPathRecords("LAYER.TMP");
  std::vector<PathRecord> want;
  // Block ends are left out of the expectation: in the file they become ENDOBJ, and without tool
  // statements the import makes no block end of it.
  for (const PathRecord& r : source)
    if (r.type != kPathBlockEnd) want.push_back(r);
  ASSERT_EQ(got.size(), want.size()) << test::PathTypes(got);
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].type, want[i].type) << i;
    // The file carries three decimals, so rounding moves a value by at most 0.0005, apart from
    // float error.
    EXPECT_NEAR(got[i].x, want[i].x, 0.001) << i;
    EXPECT_NEAR(got[i].y, want[i].y, 0.001) << i;
    EXPECT_NEAR(got[i].z, want[i].z, 0.001) << i;
  }
}

TEST_F(NillRitzLogTest, AnExportThatCannotBeWrittenShowsMessage8) {
  const ExportFileChooser kept = ExportFileChooserSlot;
  // Stands in for the file dialog and names a folder that does not exist, so opening the target
  // fails.
  ExportFileChooserSlot = [](const std::string&, const std::string&, std::string& name) {
    name = "no/such/folder/out.LOG";
  };
  test::WritePathRecords("SRC.TMP", {{kPathMove, 0, 0, 0}, {kPathDraw, 1, 0, 0}});
  // The failing export may change this global, so it is kept and put back for later tests.
  const int keptError = ErrorState;
  {
    test::MessageBoxCapture boxes;
    ExportNillRitzLog("SRC.TMP");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, ErrorNoText(8));
  }
  ErrorState = keptError;
  ExportFileChooserSlot = kept;
}

TEST_F(NillRitzLogTest, NoFileAFolderOrAnEmptyFileIsNoSuccess) {
  std::filesystem::create_directory("folder.LOG");
  std::ofstream("empty.LOG", std::ios::binary) << "";
  for (const char* name : {"missing.LOG", "folder.LOG", "empty.LOG"}) {
    SCOPED_TRACE(name);
    // One record is placed in the target beforehand; finding exactly one afterwards shows that a
    // failed read neither emptied nor extended it.
    test::WritePathRecords("LAYER.TMP", {{kPathMove, 1, 1, 0}});
    test::MessageBoxCapture boxes;
    EXPECT_FALSE(ReadNillRitzLog(name, "LAYER.TMP"));
    EXPECT_EQ(test::ReadPathRecords("LAYER.TMP").size(), 1u);
    EXPECT_EQ(boxes.boxes.size(), 1u);
  }
}

// A number with an exponent or a "nan" would be read as other numbers
// ("GE 1e30 0" as x 1, y 30): the file is refused as damaged, the target
// keeps what it held.
TEST_F(NillRitzLogTest, AFileWithNumbersThatAreNoneIsRefused) {
  for (const char* line : {"GE 1e30 0", "GE nan 5", "GE 5 INF"}) {
    SCOPED_TRACE(line);
    std::ofstream("bad.LOG", std::ios::binary) << "{\nSCALE 1000\n}\n> OBJ 1\nGE 0 0\n"
                                               << line << "\n";
    test::WritePathRecords("LAYER.TMP", {{kPathMove, 1, 1, 0}});
    test::MessageBoxCapture boxes;
    EXPECT_FALSE(ReadNillRitzLog("bad.LOG", "LAYER.TMP"));
    EXPECT_EQ(test::ReadPathRecords("LAYER.TMP").size(), 1u);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // rfind from position 0 is a prefix test, so the rest of the message is not compared.
    EXPECT_EQ(boxes.boxes[0].text.rfind("Die LOG-Datei ist besch", 0), 0u);
  }
}

// An export whose source cannot be read fails, as the NCI export does.
TEST_F(NillRitzLogTest, AnExportWithoutItsSourceFails) {
  EXPECT_FALSE(WriteNillRitzLog("out.LOG", "NONE.TMP"));
}

TEST_F(NillRitzLogTest, LogNumbers) {
  // At most three decimals, with trailing zeros removed: 0.0125 gives 0.013, and -0.0004 rounds to
  // "0" without a minus sign. Large values are spelled out in full, as the import refuses numbers
  // with an exponent.
  for (const auto& [v, text] :
       {std::pair{90.0, "90"}, std::pair{5.5, "5.5"}, std::pair{-0.0004, "0"},
        std::pair{-2.25, "-2.25"}, std::pair{0.0125, "0.013"},
        std::pair{1e20, "100000000000000000000"}})
    EXPECT_EQ(LogNumberText(v), text) << v;
}

}  // namespace
}  // namespace pelo
