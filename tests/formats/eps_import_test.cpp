#include "formats/eps_import.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "formats/import_export_state.h"
#include "formats/ui/postscript_commands.h"
#include "platform/error_state.h"
#include "platform/layer_files.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_record.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/formats/settings_folder.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

std::vector<std::string> Boxes;

class EpsImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::StartSettingsFolder(folder));
    keptPresenter_ = MessageBoxPresenter;
    keptLayer_ = CurrentLayer;
    keptErrorState_ = ErrorState;
    Boxes.clear();
    MessageBoxPresenter = [](const MessageBoxRequest& r) {
      Boxes.push_back(r.text);
      return true;
    };
    CurrentLayer = 0;
    test::WritePathRecords("target.TMP", {});
  }
  void TearDown() override {
    MessageBoxPresenter = keptPresenter_;
    CurrentLayer = keptLayer_;
    ErrorState = keptErrorState_;
    ImportFileChooserSlot = nullptr;
    ParImageFree();
  }

  static void WriteText(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  // Reads the text as a file whose prolog has ended.
  PsImportResult Read(const std::string& body, int segments = 10) {
    WriteText("in.EPS", "%!PS-Adobe-3.0\n%%EndProlog\n" + body);
    return ReadPostScriptPaths("in.EPS", "target.TMP", segments);
  }
  static std::vector<PathRecord> Target() { return test::ReadPathRecords("target.TMP"); }

  test::TempProgramFolder folder;
  bool (*keptPresenter_)(const MessageBoxRequest&) = nullptr;
  std::uint8_t keptLayer_ = 0;
  std::int32_t keptErrorState_ = 0;
};

TEST_F(EpsImportTest, PdfIsRefusedWithItsFirstBytesAndThreeLines) {
  WriteText("doc.pdf", "%PDF-1.4\n%\xe2\xe3\n1 0 obj\n100 100 m\n200 100 L\nS\n");
  EXPECT_FALSE(CheckNotPdf("doc.pdf"));
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0], "%PDF-1.4\r\n" + GetMessageText(3142, -39) + "\r\n" +
                          GetMessageText(3143, -39) + "\r\n" + GetMessageText(3144, -39));
  EXPECT_NE(GetMessageText(3142, -39), "");
  // Through the command: nothing reaches the target.
  ImportFileChooserSlot = [](const std::string&, const std::string&, int, std::string& name) {
    name = "doc.pdf";
  };
  ImportEpsAiPdf("target.TMP");
  EXPECT_TRUE(Target().empty());
  WriteText("ok.eps", "%!PS");
  EXPECT_TRUE(CheckNotPdf("ok.eps"));
  EXPECT_FALSE(CheckNotPdf("missing.eps"));
  EXPECT_EQ(Boxes.back(), GetMessageText(2042, -39));
}

TEST_F(EpsImportTest, LinesBecomeAMoveAndDrawsInMillimetres) {
  const PsImportResult r = Read("100 100 m\r\n200 100 L\r\n200 200 L\r\nS\r\n");
  EXPECT_TRUE(r.ran);
  EXPECT_EQ(r.stop, kPsEnd);
  EXPECT_EQ(r.written, 3);
  const std::vector<PathRecord> t = Target();
  ASSERT_EQ(test::PathTypes(t), "11 10 10 ");
  EXPECT_NEAR(t[0].x, 35.28, 0.005);
  EXPECT_NEAR(t[0].y, 35.28, 0.005);
  EXPECT_NEAR(t[1].x, 70.56, 0.005);
  EXPECT_NEAR(t[2].y, 70.56, 0.005);
}

TEST_F(EpsImportTest, CurvesAreFlattenedOrKeptAsBezierRecords) {
  const std::string body = "0 0 m\n0 72 72 72 72 0 c\nS\n";
  Read(body, 10);
  std::vector<PathRecord> t = Target();
  ASSERT_EQ(t.size(), 11u);
  EXPECT_EQ(t[10].type, kPathDraw);
  EXPECT_NEAR(t[10].x, 25.4, 1e-4);
  EXPECT_NEAR(t[5].y, 25.4 * 0.75, 1e-4);  // the middle of the curve
  test::WritePathRecords("target.TMP", {});
  Read(body, 0);
  t = Target();
  ASSERT_EQ(test::PathTypes(t), "11 14 15 16 ");
  EXPECT_NEAR(t[2].x, 25.4, 1e-4);
  EXPECT_NEAR(t[2].y, 25.4, 1e-4);
  // v takes the current point as the first control point, y its end as
  // the second; R is a closed rectangle.
  test::WritePathRecords("target.TMP", {});
  Read("0 0 m\n72 72 144 0 v\n0 72 0 0 y\n0 0 72 36 R\nS\n", 0);
  t = Target();
  ASSERT_EQ(test::PathTypes(t), "11 14 15 16 14 15 16 11 10 10 10 10 ");
  EXPECT_EQ(+t[1].x, 0);
  EXPECT_NEAR(t[6].x, 0, 1e-6);
  EXPECT_NEAR(t[5].x, t[6].x, 1e-6);
}

TEST_F(EpsImportTest, OperatorsThatSkipTheirLineAndPathsThatStayOpen) {
  // k skips its line; F and B do not finish the path; s closes it back to
  // its start; the last path has no finishing operator and is dropped.
  const PsImportResult r =
      Read("0 0 0 1 k\n10 10 m\n20 10 L\nF\n20 20 L\nB\n30 30 L\ns\n0 0 m\n5 5 L\n");
  EXPECT_EQ(r.stop, kPsEnd);
  const std::vector<PathRecord> closed = Target();
  ASSERT_EQ(test::PathTypes(closed), "11 10 10 10 10 ");
  EXPECT_NEAR(closed.back().x, 10 * 25.4 / 72, 1e-5);
  EXPECT_NEAR(closed.back().y, 10 * 25.4 / 72, 1e-5);
  // Setup text is not read, a trailer ends the reading.
  test::WritePathRecords("target.TMP", {});
  Read("%%BeginSetup\n0 0 m\n1 1 L\nS\n%%EndSetup\n5 5 m\n6 6 L\nS\n%%Trailer\n7 7 m\n8 8 L\nS\n");
  const std::vector<PathRecord> t = Target();
  ASSERT_EQ(test::PathTypes(t), "11 10 ");
  EXPECT_NEAR(t[0].x, 5 * 25.4 / 72, 1e-5);
}

// Plain PostScript as drawing programs write it: the long operator names,
// the relative ones, closepath, and the transformations of PostScript
// (translate, scale, gsave/grestore) and of PDF pages (q, cm, Q, re), with
// a clipping path that is no geometry. Points in 1/72 inch.
TEST_F(EpsImportTest, PlainPostScriptReadsWithItsGeometry) {
  const PsImportResult r = Read(
      "newpath 10 10 moveto 20 10 lineto 0 10 rlineto closepath stroke\n"
      "gsave 100 0 translate 2 2 scale\n"
      "newpath 0 0 moveto 10 0 10 10 0 10 rcurveto stroke\n"
      "grestore\n"
      "q 0.1 0 0 0.1 0 0 cm\n"
      "0 0 100 100 re W n\n"
      "500 500 m 600 500 l h S\n"
      "300 300 50 20 re f\n"
      "Q\n"
      "newpath 1 1 moveto 2 2 lineto stroke\n",
      0);
  EXPECT_EQ(r.stop, kPsEnd);
  const std::vector<PathRecord> t = Target();
  struct Want {
    int type;
    float x, y;
  };
  const std::vector<Want> want = {
      {11, 10, 10}, {10, 20, 10}, {10, 20, 20},  {10, 10, 10},                 // closepath
      {11, 100, 0}, {14, 120, 0}, {15, 120, 20}, {16, 100, 20},                // scaled
      {11, 50, 50}, {10, 60, 50}, {10, 50, 50},                                // h
      {11, 30, 30}, {10, 35, 30}, {10, 35, 32},  {10, 30, 32},  {10, 30, 30},  // re
      {11, 1, 1},   {10, 2, 2}};
  ASSERT_EQ(t.size(), want.size()) << test::PathTypes(t);
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(t[i].type, want[i].type) << i;
    EXPECT_NEAR(t[i].x, want[i].x * 25.4 / 72, 1e-4) << i;
    EXPECT_NEAR(t[i].y, want[i].y * 25.4 / 72, 1e-4) << i;
  }
}

TEST_F(EpsImportTest, LineEndsAndTheLastLine) {
  struct Case {
    const char* body;
    int written;
  } cases[] = {
      {"0 0 m\n1 1 L\nS\n", 2},        // a single LF behind the last S
      {"0 0 m\r1 1 L\n\rS\r\n", 2},    // CR, LF CR and CR LF
      {"0 0 m\n\n1 1 L\n\n\nS\n", 2},  // two LFs are one end, a third an empty line
      {"0 0 m\n1 1 L\nS", 0},          // the last line has no end
      {"%%EndSetup\n\n", 0},
  };
  for (const Case& c : cases) {
    test::WritePathRecords("target.TMP", {});
    EXPECT_EQ(Read(c.body).written, c.written) << c.body;
  }
}

TEST_F(EpsImportTest, OperandErrorsStopAndKeepWhatWasFinished) {
  std::string many;
  for (int i = 0; i < 51; ++i) many += "1 ";
  struct Case {
    std::string body;
    int stop;
  } cases[] = {
      {"0 0 m\n1 1 L\nS\n" + many + "m\n2 2 m\n3 3 L\nS\n", kPsOperandError},
      {"0 0 m\n1 1 L\nS\nclip\n2 2 m\n3 3 L\nS\n", kPsOperandError},
      {"0 0 m\n1 1 L\nS\n1.2.3 4 m\n", kPsBadNumber},
  };
  for (const Case& c : cases) {
    test::WritePathRecords("target.TMP", {});
    const PsImportResult r = Read(c.body);
    EXPECT_EQ(r.stop, c.stop) << c.body;
    EXPECT_EQ(r.written, 2) << c.body;
  }
  // 50 numbers are still read.
  test::WritePathRecords("target.TMP", {});
  std::string fifty;
  for (int i = 0; i < 48; ++i) fifty += "1 ";
  EXPECT_EQ(Read(fifty + "0 0 m\n1 1 L\nS\n").written, 2);

  ErrorState = 0;
  Boxes.clear();
  ReportPostScriptImport(PsImportResult{true, kPsOperandError, 2});
  EXPECT_EQ(ErrorState, 1);
  ASSERT_FALSE(Boxes.empty());
  EXPECT_NE(Boxes[0].find(ErrorNoText(764)), std::string::npos);
  ErrorState = 0;
  Boxes.clear();
  ReportPostScriptImport(PsImportResult{true, kPsEnd, 0});
  ASSERT_FALSE(Boxes.empty());
  EXPECT_NE(Boxes[0].find(ErrorNoText(42)), std::string::npos);
  EXPECT_EQ(ErrorState, 1);
}

TEST_F(EpsImportTest, LayerEndsWithoutPathsBetweenSwitchOnce) {
  const std::string layer1 = LayerFileName(1), layer2 = LayerFileName(2);
  test::WritePathRecords(layer1, {});
  test::WritePathRecords(layer2, {});
  // A layer end before any path switches nothing.
  const PsImportResult r =
      Read("%AI5_EndLayer--\n0 0 m\n1 1 L\nS\n%AI5_EndLayer--\n%AI5_EndLayer--\n2 2 m\n3 3 L\nS\n");
  EXPECT_EQ(r.written, 4);
  EXPECT_EQ(Target().size(), 2u);
  EXPECT_EQ(test::ReadPathRecords(layer1).size(), 2u);
  EXPECT_TRUE(test::ReadPathRecords(layer2).empty());
}

// Nothing before the end of the prolog is read; a file without that mark
// (plain PostScript) is read from its top.
TEST_F(EpsImportTest, NothingBeforeTheEndOfThePrologIsRead) {
  WriteText("in.EPS", "0 0 m\n1 1 L\nS\n%%endprolog\n2 2 m\n3 3 L\nS\n");
  EXPECT_EQ(ReadPostScriptPaths("in.EPS", "target.TMP", 10).written, 2);
  WriteText("in.EPS", "0 0 m\n1 1 L\nS\n");
  EXPECT_EQ(ReadPostScriptPaths("in.EPS", "target.TMP", 10).written, 2);
}

// The arc operators: every point on the circle, counter-clockwise for arc
// and clockwise for arcn, a full circle closing on its start.
TEST_F(EpsImportTest, ArcsBecomePointsOnTheirCircle) {
  const PsImportResult r = Read(
      "newpath 100 100 50 0 360 arc stroke\n"
      "newpath 200 100 20 90 0 arcn stroke\n",
      0);
  EXPECT_EQ(r.stop, kPsEnd);
  const std::vector<PathRecord> t = Target();
  ASSERT_GT(t.size(), 20u);
  const double mm = 25.4 / 72;
  int first = 0, second = 0;
  for (const PathRecord& p : t) {
    const double d1 = std::hypot(p.x - 100 * mm, p.y - 100 * mm);
    const double d2 = std::hypot(p.x - 200 * mm, p.y - 100 * mm);
    if (std::fabs(d1 - 50 * mm) < 1e-3)
      ++first;
    else if (std::fabs(d2 - 20 * mm) < 1e-3)
      ++second;
    else
      ADD_FAILURE() << p.x << ", " << p.y;
  }
  EXPECT_EQ(t.front().type, kPathMove);
  EXPECT_NEAR(t[first - 1].x, t.front().x, 1e-4);  // the full circle closes
  EXPECT_GT(second, 2);
  // arcn from 90 to 0 degrees: from the top down the right side.
  EXPECT_NEAR(t[first].y, 120 * mm, 1e-4);
  EXPECT_NEAR(t.back().x, 220 * mm, 1e-4);
}

}  // namespace
}  // namespace pelo
