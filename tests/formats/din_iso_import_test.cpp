#include "formats/din_iso_import.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <optional>

#include <sstream>

#include <filesystem>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "dialogs/input_form.h"
#include "formats/ui/import_export_dispatch.h"
#include "formats/ui/nc_program_import.h"
#include "platform/general_options.h"
#include "platform/message_texts.h"
#include "platform/path_sections.h"
#include "platform/settings_image.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

constexpr float kPi = 3.14159265f;

class VectorSink : public DinIsoSink {
 public:
  bool put(const PathRecord& r) override {
    records.push_back(r);
    return true;
  }
  std::vector<PathRecord> records;
};

std::vector<PathRecord> Read(const std::string& program, std::uint8_t flags = kDinIsoIjAbsolute,
                             DinIsoReader* out = nullptr) {
  VectorSink sink;
  DinIsoReader reader(flags, "DIN/ISO TEST.NC", sink);
  std::size_t start = 0;
  while (start <= program.size()) {
    std::size_t end = program.find('\n', start);
    if (end == std::string::npos) end = program.size();
    reader.line(std::string_view(program).substr(start, end - start));
    start = end + 1;
  }
  reader.finish();
  if (out) {
    out->stop = reader.stop;
    out->drawn = reader.drawn;
    out->highestZ = reader.highestZ;
    out->absoluteArcs = reader.absoluteArcs;
    out->incrementalArcs = reader.incrementalArcs;
  }
  return sink.records;
}

void ExpectRecord(const PathRecord& r, int type, float x, float y, float z) {
  EXPECT_EQ(r.type, type);
  EXPECT_NEAR(r.x, x, 1e-4);
  EXPECT_NEAR(r.y, y, 1e-4);
  EXPECT_NEAR(r.z, z, 1e-4);
}

TEST(DinIsoReaderTest, WordsCommentsAndModalValues) {
  const auto a = Read("G1X10Y20Z-1", kDinIso3D);
  const auto b = Read("G01 X10 Y20 Z-1", kDinIso3D);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(std::memcmp(&a[0], &b[0], sizeof(PathRecord)), 0);
  ExpectRecord(a[0], kPathDraw3D, 10, 20, 1);

  EXPECT_TRUE(Read("g1 x10 y20 z-1").empty());
  // Nothing before the coordinates of a point are known, for feed moves
  // and rapids: X and Y, and in 3D mode Z.
  EXPECT_TRUE(Read("G1 X10 Y20\nG0 X5 Y5", kDinIso3D).empty());
  EXPECT_TRUE(Read("G1 X10\nG0 Z5").empty());
  // A first move to the origin is a move like any other.
  EXPECT_EQ(test::PathTypes(Read("G0 X0 Y0\nG1 X5")), "11 10 ");
  const auto known = Read("G0 X1 Y2\nZ5\nG1 Z-1");
  ASSERT_EQ(known.size(), 2u);
  ExpectRecord(known[0], kPathMove, 1, 2, 0);
  ExpectRecord(known[1], kPathDraw, 1, 2, 0);

  // Comments end the line; G98 drops the rest of it.
  const auto comments =
      Read("G1 X1 Y1 Z-1\nG1 X5 (X100)\nG1 X6 ; X100\nN10 G98 G81 X10 Y10 Z-5 R2\nY7");
  ASSERT_EQ(comments.size(), 4u);
  ExpectRecord(comments[1], kPathDraw, 5, 1, 0);
  ExpectRecord(comments[2], kPathDraw, 6, 1, 0);
  ExpectRecord(comments[3], kPathDraw, 6, 7, 0);

  // The same point again writes nothing.
  EXPECT_EQ(Read("G1 X1 Y1 Z-1\nX1").size(), 1u);
}

TEST(DinIsoReaderTest, FeedsAndToolBlocksIn3DMode) {
  const std::uint8_t flags = kDinIso3D | kDinIsoKeepTools;
  const auto r = Read("T3 F1500 S12000\nG0 X0 Y0 Z5\nG1 X10 Y0 Z-1\nT0 F25\nG1 X20", flags);
  // Header (12), move, draw, end, header (12), draw, end.
  ASSERT_EQ(r.size(), 12u + 2 + 1 + 12 + 1 + 1);
  EXPECT_EQ(test::PathTypes({r.begin(), r.begin() + 12}),
            "1 5 6 7 150 151 152 153 154 155 156 157 ");
  EXPECT_EQ(r[3].zInt(), 3);
  EXPECT_FLOAT_EQ(r[4].x, 3.0f);   // shank radius
  EXPECT_FLOAT_EQ(r[9].x, 80.0f);  // operation code
  EXPECT_FLOAT_EQ(r[9].z, 1.5f);   // plunge feed
  EXPECT_FLOAT_EQ(r[10].x, 1.5f);  // feed XY
  EXPECT_FLOAT_EQ(r[11].x, 12000.0f);
  EXPECT_FLOAT_EQ(r[11].z, 3.0f);  // change station
  // The name pieces hold "DIN/ISO " and the file's name.
  const auto* name = reinterpret_cast<const char*>(&r[6]) + 2;
  EXPECT_EQ(std::string(name, 10), "DIN/ISO TE");
  ExpectRecord(r[12], kPathRapid3D, 0, 0, -5);
  ExpectRecord(r[13], kPathDraw3D, 10, 0, 1);
  EXPECT_EQ(r[14].type, kPathBlockEnd);
  // T0 is tool 1, and F25 stays 25.
  EXPECT_EQ(r[18].zInt(), 1);
  EXPECT_FLOAT_EQ(r[25].x, 25.0f);
  ExpectRecord(r[27], kPathDraw3D, 20, 0, 1);
  EXPECT_EQ(r[28].type, kPathBlockEnd);

  // 2D mode writes no tool records.
  EXPECT_EQ(test::PathTypes(Read("T3 F1500\nG0 X1 Y0 Z5\nG1 X10 Y0 Z-1")), "11 10 ");
  // A negative tool number gives tool 1 as well.
  EXPECT_EQ(Read("T-4\nG0 X0 Y0 Z5", flags)[3].zInt(), 1);
}

TEST(DinIsoReaderTest, ArcsByCentreAndRadius) {
  auto half = Read("G2 X10 Y0 I5 J0");
  ASSERT_EQ(half.size(), 1u);
  ExpectRecord(half[0], kPathArc, 5, kPi, -kPi);
  auto full = Read("G2 X0 Y0 I5 J0");
  ASSERT_EQ(full.size(), 1u);
  ExpectRecord(full[0], kPathArc, 5, kPi, -2 * kPi);
  auto ccw = Read("G3 X0 Y0 I5 J0");
  ExpectRecord(ccw[0], kPathArc, 5, kPi, 2 * kPi);
  // Incremental: the centre is the start plus (I, J).
  auto inc = Read("G1 X10 Y0 Z0\nG2 X20 Y0 I5 J0", kDinIsoIjIncremental);
  ExpectRecord(inc[1], kPathArc, 5, kPi, -kPi);

  // Radius form: the half circle, and nothing for a radius below half the chord.
  auto byRadius = Read("G2 X10 Y0 R5");
  ASSERT_EQ(byRadius.size(), 1u);
  EXPECT_NEAR(byRadius[0].x, 5, 1e-4);
  EXPECT_NEAR(std::fabs(byRadius[0].z), kPi, 1e-3);
  EXPECT_TRUE(Read("G2 X10 Y0 R4").empty());
  // An arc of zero radius writes nothing, and the current point stays.
  EXPECT_EQ(test::PathTypes(Read("G2 X0 Y0 I0 J0\nG2 X0 Y0 R0\nG1 X1 Y0 Z0")), "10 ");

  // Inch programs: coordinates and radii times 25.4, angles as they are.
  auto inch = Read("G1 X1 Y2 Z-0.5\nG2 X1 Y2 I1 J1", kDinIsoIjAbsolute | kDinIso3D | kDinIsoInch);
  ASSERT_EQ(inch.size(), 2u);
  ExpectRecord(inch[0], kPathDraw3D, 25.4f, 50.8f, 12.7f);
  EXPECT_NEAR(inch[1].x, 25.4f, 1e-3);
  EXPECT_NEAR(inch[1].z, -2 * kPi, 1e-4);
}

TEST(DinIsoReaderTest, AutomaticIJReadingCountsBothFits) {
  // The first arc fits only the absolute reading (centre at the origin),
  // the second only the incremental one.
  VectorSink unused;
  DinIsoReader result(0, "", unused);
  const auto r = Read("G1 X10 Y0 Z0\nG2 X-10 Y0 I0 J0\nG2 X10 Y0 I10 J0", kDinIsoIjAuto, &result);
  EXPECT_EQ(result.absoluteArcs, 1);
  EXPECT_EQ(result.incrementalArcs, 1);
  ASSERT_EQ(r.size(), 3u);
  // Decided absolute, the second arc is still read as the reading it fits:
  // centre (0, 0), radius 10, half a turn.
  EXPECT_EQ(r[2].type, kPathArc);
  EXPECT_NEAR(r[2].x, 10, 1e-4);
  EXPECT_NEAR(r[2].z, -kPi, 1e-4);
}

// What the reader warns of: geometry words it cannot follow, with their
// line, and parameters of such lines that are no target.
TEST(DinIsoReaderTest, WordsThatChangeTheGeometryAreNamedWithTheirLine) {
  VectorSink sink;
  DinIsoReader reader(kDinIsoIjAbsolute, "", sink);
  for (const char* line :
       {"G92 X0 Y0 Z5", "G0 X0 Y0", "G1 X10", "G92 X5 Y5", "G68 X0 Y0 R30", "G51 X0 Y0 P2", "G4 X2",
        "%", "G2 X20 Y0 I15 J0", "G2 X0 Y0 I30 J0", "G17 G52"})
    reader.line(line);
  EXPECT_EQ(reader.warnings,
            (std::vector<std::string>{"Zeile 4: G92 (Nullpunktverschiebung) nicht ausgewertet",
                                      "Zeile 5: G68 (Drehung) nicht ausgewertet",
                                      "Zeile 6: G51 (Skalierung) nicht ausgewertet",
                                      "Zeile 10: Kreismittelpunkt passt nicht zum Bogen"}));
  // The offsets, the dwell's X and the rotation's centre moved nothing.
  EXPECT_EQ(test::PathTypes(sink.records), "11 10 13 13 ");
  ExpectRecord(sink.records[1], kPathDraw, 10, 0, 0);

  // The programs the NC output writes read without a warning, those whose
  // arcs lie in the XY plane: an arc on a rotary axis or in the XZ plane
  // of a lathe is read as an XY arc, and the warning says so.
  for (const auto& file :
       std::filesystem::directory_iterator(std::string(PELO_TEST_DATA_DIR) + "nc_golden")) {
    // Each file holds several programs, one after each "====" line.
    const std::string text = test::readFileBytes(file.path());
    const bool otherPlane = text.find("G18") != std::string::npos;
    std::istringstream lines(text);
    std::optional<VectorSink> out;
    std::optional<DinIsoReader> nc;
    std::vector<std::string> program;
    const auto check = [&] {
      if (!nc || nc->warnings.empty() || otherPlane) return;
      // A program whose only arcs are full circles cannot say how its I and
      // J are meant; the warning names that, as it should.
      if (std::all_of(nc->warnings.begin(), nc->warnings.end(), [](const std::string& w) {
            return w.find("Vollkreis") != std::string::npos;
          }))
        return;
      if (program.front().find("rotary") != std::string::npos) return;
      ADD_FAILURE() << file.path().filename() << " " << program.front() << ": "
                    << nc->warnings.front() << "\n"
                    << program[std::stoul(nc->warnings.front().substr(6)) - 1];
    };
    for (std::string l; std::getline(lines, l);) {
      if (!nc || l.rfind("====", 0) == 0) {
        check();
        out.emplace();
        nc.emplace(kDinIsoIjAuto, "", *out);
        program.clear();
      }
      program.push_back(l);
      nc->line(l);
    }
    check();
  }
}

TEST(DinIsoReaderTest, StopsAtUnreadableNumbers) {
  VectorSink unused;
  DinIsoReader result(0, "", unused);
  Read("G1 X1-2", kDinIsoIjAbsolute, &result);
  EXPECT_EQ(result.stop, kDinIsoStopBadNumber);
  Read("G1 X1 Y1 Z-1\nG1 X", kDinIsoIjAbsolute, &result);
  EXPECT_EQ(result.stop, kDinIsoStopBadNumber);
  // Commas are decimal points.
  EXPECT_NEAR(Read("G1 X1,5 Y1 Z-1")[0].x, 1.5f, 1e-6);
}

// A length that is no finite number within any drawing refuses its line,
// named with its line, and nothing of the line counts: the next number is
// never taken for it, nor a part of it for the whole.
TEST(DinIsoReaderTest, ALengthThatIsNoSoundNumberRefusesItsLine) {
  const std::string big = std::string(39, '3');  // 3.3e38
  const struct {
    const char* line;
    char letter;
  } cases[] = {{"G1 Xnan Y5", 'X'},
               {"G1 X1e30 Y5", 'X'},
               {"G1 X5000000 Y5", 'X'},
               {"G1 Yinf X7", 'Y'},
               {"G1 X7 Z-1E3", 'Z'},
               {"G2 X4 Y0 Inan J0", 'I'},
               {"G1 X"
                "333333333333333333333333333333333333333",
                'X'}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    VectorSink sink;
    DinIsoReader reader(kDinIsoIjAbsolute, "", sink);
    for (const char* l : {"G1 X1 Y1 Z-1", c.line, "G1 X2"}) reader.line(l);
    EXPECT_EQ(reader.stop, kDinIsoStopNone);
    ASSERT_EQ(reader.warnings.size(), 1u);
    EXPECT_EQ(reader.warnings[0],
              std::string("Zeile 2: ") + c.letter + " ohne g\xFCltige Zahl, Zeile nicht gelesen");
    ASSERT_EQ(sink.records.size(), 2u);
    ExpectRecord(sink.records[1], kPathDraw, 2, 1, 0);
  }
  // Inch values beyond a drawing once in millimetres.
  VectorSink sink;
  DinIsoReader inch(kDinIsoIjAbsolute | kDinIsoInch, "", sink);
  inch.line("G1 X" + big + " Y0 Z0");
  EXPECT_EQ(inch.warnings.size(), 1u);
  EXPECT_TRUE(sink.records.empty());
}

// The centre words are not modal: an I given alone leaves J at 0.
TEST(DinIsoReaderTest, ACentreWordGivenAloneLeavesTheOtherAtZero) {
  VectorSink unused;
  DinIsoReader result(0, "", unused);
  const auto r =
      Read("G1 X0 Y0 Z-1\nG2 X10 Y10 I0 J10\nG2 X30 Y10 I10", kDinIsoIjIncremental, &result);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[2].type, kPathArc);
  EXPECT_NEAR(r[2].x, 10, 1e-4);  // about (20, 10), not (20, 20)
  EXPECT_NEAR(r[2].y, kPi, 1e-4);
}

TEST(DinIsoReaderTest, MergingMovesIn2D) {
  const std::vector<PathRecord> in{
      {kPathMove, 0, 0, 0}, {kPathMove, 5, 5, 0}, {kPathDraw, 5, 5, 0},  {kPathDraw, 6, 5, 0},
      {kPathPen, 1, 0, 0},  {kPathMove, 9, 9, 0}, {kPathDraw, 10, 9, 0}, {kPathMove, 20, 20, 0}};
  const auto out = MergeDinIsoMoves(in);
  EXPECT_EQ(test::PathTypes(out), "11 10 11 10 ");
  ExpectRecord(out[0], kPathMove, 5, 5, 0);
  ExpectRecord(out[1], kPathDraw, 6, 5, 0);
  ExpectRecord(out[3], kPathDraw, 10, 9, 0);
}

// The whole import through the work files and the settings byte.
class DinIsoImportTest : public ::testing::Test {
 protected:
  DinIsoImportTest() {
    if (!ParImageLoaded()) {
      ParImageAllocate();
      ownImage_ = true;
    }
    saved_ = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
    folder.copyFromProgramDir("PELO.TX0");
    test::WritePathRecords("TARGET.TMP", {{kPathMove, 1, 1, 0}, {kPathDraw, 2, 2, 0}});
  }
  ~DinIsoImportTest() override {
    ParPutRecord(kParGeneralSection, saved_);
    if (ownImage_) ParImageFree();
  }
  void SetFlags(std::uint8_t flags) {
    auto g = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
    g.DinIsoImportFlags = flags;
    ParPutRecord(kParGeneralSection, g);
  }
  DinIsoImportResult Import(const std::string& program) {
    test::writeFileBytes(folder.path() / "PROG.NC", program);
    return ReadDinIsoProgram("PROG.NC", "TARGET.TMP");
  }

  bool ownImage_ = false;
  test::TempProgramFolder folder;
  ParGeneralOptions saved_;
};

TEST_F(DinIsoImportTest, AppendsTheCleanedPaths) {
  SetFlags(kDinIsoIjAbsolute);
  test::MessageBoxCapture boxes;
  const auto r = Import("%\r\nG0 X0 Y0 Z5\r\nG0 X1 Y0\r\nG1 Z-1\r\nG1 X5\r\nG2 X5 Y0 I3 J0\r\nM30");
  EXPECT_TRUE(r.appended);
  const auto target = test::ReadPathRecords("TARGET.TMP");
  ASSERT_GT(target.size(), 5u);
  EXPECT_EQ(test::PathTypes({target.begin(), target.begin() + 4}), "11 10 11 10 ");
  ExpectRecord(target[2], kPathMove, 1, 0, 0);
  ExpectRecord(target[3], kPathDraw, 5, 0, 0);
  // The arc became line points, none of them an arc record.
  for (const PathRecord& p : target) EXPECT_NE(p.type, kPathArc);
  EXPECT_TRUE(boxes.boxes.empty());
}

// A hand-written program with incremental and absolute centres, a G91
// section with an incremental arc, and a G20 block: every point of the
// import lies on the geometry worked out here, within 0.001 mm, piece by
// piece in order, and every piece ends where it should.
TEST_F(DinIsoImportTest, AHandWrittenProgramImportsWithItsGeometry) {
  SetFlags(kDinIsoIjAuto);
  test::MessageBoxCapture boxes;
  const auto r = Import(
      "%\nG21 G90 G17\nG0 X0 Y0 Z5\nG1 Z-1 F500\nG1 X20 Y0\n"
      "G3 X30 Y10 I0 J10\n"  // centre (20, 10) from the start
      "G1 X30 Y20\n"
      "G3 X20 Y30 I20 J20\n"  // centre (20, 20) absolute
      "G91\nG1 X-10 Y0\nG1 X0 Y-5\n"
      "G2 X5 Y5 I5 J0\n"  // to (15, 30) about (15, 25)
      "G90\nG20\nG1 X1 Y1.5\nG21\nG1 X0 Y0\nG0 Z5\nM30\n");
  ASSERT_TRUE(r.appended);
  EXPECT_TRUE(r.warnings.empty());
  struct Piece {
    double x0, y0, x1, y1;
    double cx = 0, cy = 0, radius = 0;  // an arc when the radius is not 0
  };
  const std::vector<Piece> pieces = {{0, 0, 20, 0},
                                     {20, 0, 30, 10, 20, 10, 10},
                                     {30, 10, 30, 20},
                                     {30, 20, 20, 30, 20, 20, 10},
                                     {20, 30, 10, 30},
                                     {10, 30, 10, 25},
                                     {10, 25, 15, 30, 15, 25, 5},
                                     {15, 30, 25.4, 38.1},
                                     {25.4, 38.1, 0, 0}};
  const auto on = [](const Piece& p, double x, double y) {
    if (p.radius > 0) return std::fabs(std::hypot(x - p.cx, y - p.cy) - p.radius) <= 1e-3;
    const double dx = p.x1 - p.x0, dy = p.y1 - p.y0;
    const double t =
        std::clamp(((x - p.x0) * dx + (y - p.y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (p.x0 + t * dx), y - (p.y0 + t * dy)) <= 1e-3;
  };
  const auto target = test::ReadPathRecords("TARGET.TMP");
  ASSERT_GT(target.size(), 3u);
  // After the two records the target held: the move to the origin, then
  // the draws.
  ExpectRecord(target[2], kPathMove, 0, 0, 0);
  std::size_t piece = 0, ends = 0;
  for (std::size_t i = 3; i < target.size(); ++i) {
    const double x = target[i].x, y = target[i].y;
    ASSERT_EQ(target[i].type, kPathDraw) << i;
    while (piece < pieces.size() && !on(pieces[piece], x, y)) ++piece;
    ASSERT_LT(piece, pieces.size()) << "point " << i << " at " << x << ", " << y;
    if (std::hypot(x - pieces[piece].x1, y - pieces[piece].y1) <= 1e-3) ++ends;
  }
  EXPECT_EQ(piece, pieces.size() - 1);
  EXPECT_GE(ends, pieces.size());
}

// Hand-written programs with full circles in both readings of I and J
// and under G90.1 and G91.1, a helix, arcs in other planes, R arcs and
// inches: every point imported lies on the geometry worked out here within
// 0.001 mm (in 3D its depth too), every piece is reached, or the warning
// names what could not be read as written.
TEST_F(DinIsoImportTest, HandWrittenArcsImportWithTheirGeometryOrAreNamed) {
  struct Piece {
    double x0, y0, z0, x1, y1, z1;
    double cx = 0, cy = 0, radius = 0;  // an arc (or a helix) when not 0
  };
  const struct {
    const char* name;
    std::uint8_t flags;
    const char* program;
    std::vector<Piece> pieces;
    const char* warning;  // what the warning must name, or nothing
  } cases[] = {
      {"full circle, incremental by a later arc",
       kDinIsoIjAuto,
       "G90 G17 G21\nG0 X25 Y20 Z5\nG1 Z-1 F100\nG3 X25 Y20 I-5 J0\nG1 X30\nG2 X40 Y20 I5 J0\n",
       {{25, 20, 0, 25, 20, 0, 20, 20, 5},
        {25, 20, 0, 30, 20, 0},
        {30, 20, 0, 40, 20, 0, 35, 20, 5}},
       nullptr},
      {"full circle, absolute by a later arc",
       kDinIsoIjAuto,
       "G0 X25 Y20 Z5\nG1 Z-1\nG3 X25 Y20 I20 J20\nG1 X30\nG2 X40 Y20 I35 J20\n",
       {{25, 20, 0, 25, 20, 0, 20, 20, 5},
        {25, 20, 0, 30, 20, 0},
        {30, 20, 0, 40, 20, 0, 35, 20, 5}},
       nullptr},
      {"full circle under G90.1",
       kDinIsoIjAuto,
       "G90.1\nG0 X25 Y20 Z5\nG1 Z-1\nG3 X25 Y20 I20 J20\n",
       {{25, 20, 0, 25, 20, 0, 20, 20, 5}},
       nullptr},
      {"full circle under G91.1",
       kDinIsoIjAuto,
       "G91.1\nG0 X25 Y20 Z5\nG1 Z-1\nG3 X25 Y20 I-5 J0\n",
       {{25, 20, 0, 25, 20, 0, 20, 20, 5}},
       nullptr},
      {"full circle alone",
       kDinIsoIjAuto,
       "G0 X25 Y20 Z5\nG1 Z-1\nG3 X25 Y20 I-5 J0\n",
       {{25, 20, 0, 25, 20, 0, 20, 20, 5}},
       "Vollkreis"},
      {"helix",
       kDinIsoIjAuto | kDinIso3D,
       "G0 X10 Y0 Z5\nG1 Z0\nG3 X10 Y0 Z-2 I-10 J0\nG1 X12\n",
       {{10, 0, 0, 10, 0, 2, 0, 0, 10}, {10, 0, 2, 12, 0, 2}},
       "Vollkreis"},
      {"G18 arc",
       kDinIsoIjAuto,
       "G0 X0 Y5 Z0\nG1 Z0\nG18 G2 X10 Z0 I5 K0\n",
       {{0, 5, 0, 10, 5, 0}},
       "G18"},
      {"G19 arc in 3D",
       kDinIsoIjAuto | kDinIso3D,
       "G0 X3 Y0 Z0\nG1 Z0\nG19 G3 Y10 Z0 J5 K0\n",
       {},
       "G19"},
      {"R arcs",
       kDinIsoIjAuto,
       "G0 X0 Y0 Z1\nG1 Z-1\nG2 X10 Y0 R5\nG3 X20 Y0 R-5\n",
       {{0, 0, 0, 10, 0, 0, 5, 0, 5}, {10, 0, 0, 20, 0, 0, 15, 0, 5}},
       nullptr},
      {"inch",
       kDinIsoIjAuto,
       "G20\nG0 X0 Y0 Z0.1\nG1 Z-0.04\nG1 X1 Y0\nG2 X2 Y0 I0.5 J0\n",
       {{0, 0, 0, 25.4, 0, 0}, {25.4, 0, 0, 50.8, 0, 0, 38.1, 0, 12.7}},
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::WritePathRecords("TARGET.TMP", {});
    SetFlags(c.flags);
    test::MessageBoxCapture boxes;
    const auto r = Import(c.program);
    ASSERT_TRUE(r.appended);
    if (c.warning) {
      ASSERT_FALSE(r.warnings.empty());
      EXPECT_NE(r.warnings[0].find(c.warning), std::string::npos) << r.warnings[0];
    } else {
      EXPECT_TRUE(r.warnings.empty()) << r.warnings[0];
    }
    if (c.pieces.empty()) continue;
    const bool is3D = c.flags & kDinIso3D;
    const auto on = [is3D](const Piece& p, const PathRecord& q) {
      const double x = q.x, y = q.y, z = q.z;
      if (p.radius > 0) {
        if (std::fabs(std::hypot(x - p.cx, y - p.cy) - p.radius) > 1e-3) return false;
        if (!is3D || p.z0 == p.z1) return !is3D || std::fabs(z - p.z0) <= 1e-3;
        // A helix of one turn: the depth grows with the angle from its start.
        double a = std::atan2(y - p.cy, x - p.cx) - std::atan2(p.y0 - p.cy, p.x0 - p.cx);
        while (a < -1e-6) a += 2 * std::numbers::pi;
        const double f = a / (2 * std::numbers::pi);
        return std::fabs(z - (p.z0 + (p.z1 - p.z0) * f)) <= 1e-3 || std::fabs(z - p.z1) <= 1e-3;
      }
      const double dx = p.x1 - p.x0, dy = p.y1 - p.y0;
      const double t = std::clamp(
          ((x - p.x0) * dx + (y - p.y0) * dy) / std::max(1e-12, dx * dx + dy * dy), 0.0, 1.0);
      return std::hypot(x - (p.x0 + t * dx), y - (p.y0 + t * dy)) <= 1e-3 &&
             (!is3D || std::fabs(z - (p.z0 + (p.z1 - p.z0) * t)) <= 1e-3);
    };
    const auto target = test::ReadPathRecords("TARGET.TMP");
    std::vector<bool> reached(c.pieces.size(), false);
    int points = 0;
    for (const PathRecord& q : target) {
      if (q.type != kPathDraw && q.type != kPathDraw3D) continue;
      ++points;
      bool found = false;
      for (std::size_t k = 0; k < c.pieces.size(); ++k) {
        if (!on(c.pieces[k], q)) continue;
        found = true;
        const Piece& p = c.pieces[k];
        if (std::hypot(q.x - p.x1, q.y - p.y1) <= 1e-3 && (!is3D || std::fabs(q.z - p.z1) <= 1e-3))
          reached[k] = true;
      }
      EXPECT_TRUE(found) << q.x << ", " << q.y << ", " << q.z;
    }
    EXPECT_GT(points, 0);
    for (std::size_t k = 0; k < reached.size(); ++k) EXPECT_TRUE(reached[k]) << "piece " << k;
  }
}

TEST_F(DinIsoImportTest, RefusedProgramsLeaveTheTarget) {
  const auto before = test::ReadPathRecords("TARGET.TMP");
  SetFlags(kDinIsoIjAbsolute);
  {
    test::MessageBoxCapture boxes;
    const auto r = Import("G0 X0 Y0 Z5\nG0 X10 Y10\n");
    EXPECT_FALSE(r.appended);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, GetMessageText(1451, -39) + "\r\n" + GetMessageText(1452, -39));
  }
  {
    test::MessageBoxCapture boxes;
    const auto r = Import("G1 X1 Y1 Z-1\nG1 X1-2\n");
    EXPECT_EQ(r.stop, kDinIsoStopBadNumber);
    EXPECT_EQ(boxes.boxes.size(), 1u);
  }
  {
    // No at the K question ends silently.
    test::MessageBoxCapture boxes(false);
    const auto r = Import("G1 X1 Y1 Z-1\nG1 X2 K1\nG1 X3\n");
    EXPECT_EQ(r.stop, kDinIsoStopAtK);
    EXPECT_EQ(boxes.boxes.size(), 1u);
  }
  const auto after = test::ReadPathRecords("TARGET.TMP");
  EXPECT_EQ(after.size(), before.size());
}

// The K question shows message 2323 alone on its first line: a message
// record holds 39 characters, and the next message is not part of it.
TEST_F(DinIsoImportTest, TheKQuestionShowsItsOwnMessageOnly) {
  SetFlags(kDinIsoIjAbsolute);
  test::MessageBoxCapture boxes(false);
  Import("G1 X1 Y1 Z-1\nG1 X2 K1\n");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, GetMessageText(2323, -39) + "\r\n" + GetMessageText(15, -39));
  EXPECT_EQ(boxes.boxes[0].text.find(GetMessageText(2324, -39)), std::string::npos);
}

TEST_F(DinIsoImportTest, MixedArcsWarnAndHighDepthsOfferTheShift) {
  SetFlags(kDinIsoIjAuto);
  test::MessageBoxCapture boxes(false);
  Import("G1 X10 Y0 Z2\nG2 X-10 Y0 I0 J0\nG2 X10 Y0 I10 J0\n");
  const auto texts = boxes.texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], GetMessageText(2694, -39) + "\r\n" + GetMessageText(2695, -39) + "\r\n" +
                          GetMessageText(2696, -39) + "\r\n" + GetMessageText(2697, -39));
  // The second box is the depth shift question (answered no).
  EXPECT_NE(texts[1], texts[0]);
}

TEST_F(DinIsoImportTest, KeptToolBlocksAndTheDepthShiftInMillimetres) {
  SetFlags(kDinIsoIjAbsolute | kDinIso3D | kDinIsoKeepTools);
  {
    test::MessageBoxCapture boxes;
    Import("T2 F800\nG0 X0 Y0 Z5\nG1 X3 Z-1\nT3\nG1 X0 Z-2\n");
    EXPECT_TRUE(boxes.boxes.empty());
  }
  const auto t = test::ReadPathRecords("TARGET.TMP");
  EXPECT_EQ(test::PathTypes({t.begin() + 2, t.end()}),
            "1 5 6 7 150 151 152 153 154 155 156 157 27 12 9 "
            "1 5 6 7 150 151 152 153 154 155 156 157 12 9 ");
  // An inch program milling above zero: the shift is offered in mm.
  SetFlags(kDinIsoIjAbsolute | kDinIsoInch);
  test::MessageBoxCapture boxes(false);
  Import("G0 X0 Y0 Z3\nG1 X1 Z2\n");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_NE(boxes.boxes[0].text.find("-50.800mm"), std::string::npos) << boxes.boxes[0].text;
}

TEST_F(DinIsoImportTest, HostileFilesEndCleanly) {
  SetFlags(kDinIsoIjAuto | kDinIso3D);
  test::MessageBoxCapture boxes(false);
  const std::string cases[] = {
      "G1 X1 Y1 Z-1\nG1 X" + std::string(300, '5') + "\n",
      "G1 " + std::string(300, 'X') + "\n",
      std::string(400, '7') + "\n",
      "G1 X1 Y1 Z-1\nG2 X1 Y1 I1 J1\nG2 X1 Y1 R0\n",
      "G1 X1 Y1 Z-1\nG1 X1.",
      std::string("G1 X1\0Y1 Z-1\r\r\n\xff\xfe", 17),
  };
  for (const std::string& c : cases) {
    const auto r = Import(c);
    EXPECT_TRUE(r.ran);
  }
}

// The options form and the command.
InputFormItems Shown;
int FormAnswer = kFormAccepted;
int DialogCalls = 0;
std::string Chosen;

void ScriptedForm(const std::string&, InputFormItems& items, int count) {
  EXPECT_EQ(count, 4);
  Shown = items;
  for (int i = 0; i < count; ++i) FreeChoiceList(items[i].choices);
  items[0].value = 2;
  items[1].value = 1;
  items[2].value = 0;
  items[3].value = 0;
  items[19].decimals = static_cast<std::uint8_t>(FormAnswer);
}
void ScriptedFile(const std::string&, const std::string&, std::int16_t, std::uint8_t,
                  std::string& name) {
  ++DialogCalls;
  name = Chosen;
}

TEST_F(DinIsoImportTest, OptionsFormAndCommand) {
  const auto keptForm = NcImportRunOptionsForm;
  const auto keptDialog = NcImportSelectFileName;
  const auto keptFolder = ParGetRecord<ParPathSection>(kParImportFolderSection);
  NcImportRunOptionsForm = ScriptedForm;
  NcImportSelectFileName = ScriptedFile;
  SetFlags(kDinIsoIjAbsolute | kDinIsoKeepTools);
  test::writeFileBytes(folder.path() / "PROG.NC", "G0 X0 Y0 Z1\nG1 X1 Z-1\nG1 X2\n");
  Chosen = folder.dir() + "PROG.NC";
  DialogCalls = 0;

  FormAnswer = kFormCancelled;
  ImportDinIsoProgram("TARGET.TMP");
  EXPECT_EQ(DialogCalls, 0);
  EXPECT_EQ(ParGetRecord<ParGeneralOptions>(kParGeneralSection).DinIsoImportFlags,
            kDinIsoIjAbsolute | kDinIsoKeepTools);
  // Shown: absolute, no 3D, keep tools, metric.
  EXPECT_EQ(Shown[0].value, 3);
  EXPECT_EQ(Shown[1].value, 0);
  EXPECT_EQ(Shown[2].value, 1);
  EXPECT_EQ(Shown[3].value, 1);

  FormAnswer = kFormAccepted;
  ImportExportRoutineTable().importDinIsoProgram("TARGET.TMP", 0);
  EXPECT_EQ(DialogCalls, 1);
  EXPECT_EQ(ParGetRecord<ParGeneralOptions>(kParGeneralSection).DinIsoImportFlags,
            kDinIsoIjIncremental | kDinIso3D | kDinIsoInch);
  EXPECT_EQ(ParGetRecord<ParPathSection>(kParImportFolderSection).Path.str(), folder.dir());
  // Inch and 3D: the draw to X2 lands at 50.8 and depth 25.4.
  const auto target = test::ReadPathRecords("TARGET.TMP");
  ASSERT_GE(target.size(), 3u);
  ExpectRecord(target.back(), kPathDraw3D, 50.8f, 0, 25.4f);

  NcImportRunOptionsForm = keptForm;
  NcImportSelectFileName = keptDialog;
  ParPutRecord(kParImportFolderSection, keptFolder);
}

}  // namespace
}  // namespace pelo
