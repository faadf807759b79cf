/*
 * Checks the DXF import from the group text up to the layer files, text objects, message boxes and
 * stored folder. The tests write a DXF text or ready-made work records into a temporary folder,
 * run a single step or the whole import, and read the results back. Work files carry the data
 * between steps: reading fills the path, text and line type files, a copy makes the result file,
 * dashes are cut in that, and the split spreads it over the layers. Pen count, current layer and
 * message slots are globals, which the fixture saves and restores.
 */
#include "formats/dxf_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "formats/dxf_model.h"
#include "formats/dxf_reader.h"
#include "formats/export_commands.h"
#include "formats/export_state.h"
#include "formats/import_commands.h"
#include "formats/ui/export_menu.h"
#include "formats/ui/import_export_dispatch.h"
#include "platform/cancel.h"
#include "platform/drawing_state.h"
#include "platform/error_state.h"
#include "platform/layer_files.h"
#include "platform/message_area_slots.h"
#include "platform/message_texts.h"
#include "platform/path_sections.h"
#include "platform/program_folder.h"
#include "platform/session_state.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/tool_record.h"
#include "tests/formats/settings_folder.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/drawing_view.h"
#include "vector/element_copy.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"

namespace pelo {
namespace {

using test::PathTypes;
using test::ReadPathRecords;
using test::WritePathRecords;

// A line type marker uses the same record with the table index in x: R(kPathLineType, 1) puts the
// path after it under entry 1.
PathRecord R(std::uint8_t type, float x = 0, float y = 0, float z = 0) {
  return PathRecord{type, x, y, z};
}

// elements takes the full count, but at most 12 dashes are stored. Unused places stay 0 through
// t{}, and DxfApplyLineTypes takes a 0 as a dot if elements is set higher than the dashes given.
DxfLineTypeRecord LineType(std::uint8_t index, std::vector<float> dashes, float length) {
  DxfLineTypeRecord t{};
  t.index = index;
  t.elements = static_cast<std::uint8_t>(dashes.size());
  t.patternLength = length;
  for (std::size_t k = 0; k < dashes.size() && k < 12; ++k) t.dashes[k] = dashes[k];
  return t;
}

void WriteLineTypes(const std::vector<DxfLineTypeRecord>& types) {
  test::writeFileBytes(kDxfLineTypeWork, std::string(reinterpret_cast<const char*>(types.data()),
                                                     types.size() * sizeof(DxfLineTypeRecord)));
}

// "type x" of every record, for the dash results along the x axis.
std::string Points(const std::vector<PathRecord>& records) {
  std::string s;
  for (const PathRecord& r : records) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d@%g ", r.type, std::round(r.x * 1000) / 1000);
    s += buf;
  }
  return s;
}

// A DXF of group pairs, one per line pair.
std::string Dxf(const std::vector<std::pair<int, std::string>>& groups) {
  std::string s;
  for (const auto& [code, value] : groups) s += std::to_string(code) + "\n" + value + "\n";
  return s;
}

// A drawing of three layers: a dashed line on A, a solid line on B, a
// text on the fifteenth layer P and, when asked, a 3DLINE.
std::string Drawing(bool with3D) {
  std::vector<std::pair<int, std::string>> g = {
      {0, "SECTION"},    {2, "HEADER"}, {9, "$LTSCALE"}, {40, "1.0"},   {0, "ENDSEC"},
      {0, "SECTION"},    {2, "TABLES"}, {0, "TABLE"},    {2, "LTYPE"},  {0, "LTYPE"},
      {2, "CONTINUOUS"}, {70, "0"},     {72, "65"},      {73, "0"},     {40, "0.0"},
      {0, "LTYPE"},      {2, "DASHED"}, {70, "0"},       {72, "65"},    {73, "2"},
      {40, "3.0"},       {49, "2.0"},   {49, "-1.0"},    {0, "ENDTAB"}, {0, "TABLE"},
      {2, "LAYER"}};
  // Layers are numbered from 0 in table order: A is layer 0, B is layer 1 and P is layer 15, equal
  // to the PenMaxIndex of the fixture. That makes P the case where a text has to fold back to
  // layer 0.
  const char* layers[] = {"A", "B", "C", "D", "E", "F", "G", "H",
                          "I", "J", "K", "L", "M", "N", "O", "P"};
  for (const char* l : layers) {
    g.push_back({0, "LAYER"});
    g.push_back({2, l});
    g.push_back({70, "0"});
    g.push_back({62, "7"});
    g.push_back({6, "CONTINUOUS"});
  }
  for (auto p : std::vector<std::pair<int, std::string>>{
           {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "A"},
           {6, "DASHED"}, {10, "0"},     {20, "0"},      {11, "10"},      {21, "0"},   {0, "LINE"},
           {8, "B"},      {10, "0"},     {20, "5"},      {11, "10"},      {21, "5"},   {0, "TEXT"},
           {8, "P"},      {10, "1"},     {20, "1"},      {40, "2.5"},     {1, "Hallo"}})
    g.push_back(p);
  if (with3D)
    for (auto p : std::vector<std::pair<int, std::string>>{{0, "3DLINE"},
                                                           {8, "B"},
                                                           {10, "0"},
                                                           {20, "7"},
                                                           {30, "0"},
                                                           {11, "4"},
                                                           {21, "7"},
                                                           {31, "1"}})
      g.push_back(p);
  g.push_back({0, "ENDSEC"});
  g.push_back({0, "EOF"});
  return Dxf(g);
}

class DxfImport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::StartSettingsFolder(folder));
    savedPenMax_ = PenMaxIndex;
    savedLayer_ = CurrentLayer;
    savedArea_ = MessageAreaServices;
    PenMaxIndex = 15;
    CurrentLayer = 0;
    Lines().clear();
    MessageAreaServices.line = [](int line, const std::string& text, std::int16_t, std::int16_t) {
      Lines().push_back(std::to_string(line) + ":" + text);
    };
  }
  void TearDown() override {
    ImportFileChooserSlot = nullptr;
    MessageAreaServices = savedArea_;
    PenMaxIndex = savedPenMax_;
    CurrentLayer = savedLayer_;
    CommandNumber = 0;
    ErrorState = 0;
    CloseMessageTextFile();
    ParImageFree();
  }
  // Static so that the slot function, which captures nothing, can reach it. The list outlives each
  // fixture object, which is why SetUp empties it.
  static std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
  }
  test::TempProgramFolder folder;
  // GoogleTest calls TearDown even after a failed ASSERT in SetUp. The saving lines are then not
  // reached, and these defaults are what is put back.
  std::uint8_t savedPenMax_ = 15;
  int savedLayer_ = 0;
  MessageAreaSlots savedArea_;
};

TEST_F(DxfImport, DashesGapsAndDotsCutTheLine) {
  // A positive entry draws, a negative one moves without drawing, and 0 makes a dot. With {2, -1}
  // on a line of 10 the pen draws 0-2, 3-5 and 6-8, and the last dash 9-10 is cut short by the end
  // of the line. With {0, -4} dots fall on 0, 4 and 8; the next would be at 12, past the end.
  struct Case {
    std::vector<float> dashes;
    float length;
    const char* expected;
  } cases[] = {
      {{2, -1}, 3, "11@0 10@2 11@3 10@5 11@6 10@8 11@9 10@10 "},
      // A dot is a draw of length 0 where the pattern reaches it.
      {{0, -4}, 4, "11@0 10@0 11@4 10@4 11@8 10@8 "},
      // Nothing but dots, or a pattern of no size: solid, whatever its length says.
      {{0, 0, 0}, 5, "11@0 10@10 "},
      {{2, -1}, 0, "11@0 10@10 "},
  };
  for (const Case& c : cases) {
    WritePathRecords(kDxfResultWork, {R(kPathLineType, 1), R(11, 0, 0), R(10, 10, 0)});
    WriteLineTypes({LineType(0, {}, 0), LineType(1, c.dashes, c.length)});
    DxfApplyLineTypes();
    EXPECT_EQ(Points(ReadPathRecords(kDxfResultWork)), c.expected) << c.expected;
    EXPECT_FALSE(std::filesystem::exists(kDxfLineTypeWork));
  }
  // More elements than stored: the twelve stored ones (zeros past the two
  // given are dots); an index beyond the table is solid.
  DxfLineTypeRecord many = LineType(1, {1, -1}, 2);
  // A count of 200 must not lead past the twelve stored entries. On the line of 4 the pen draws to
  // 1, skips to 2, sets ten dots there (12 - 2), then starts the pattern over: draw to 3, skip to
  // 4. Index 9 has no entry, so the piece from 4 to 6 is drawn whole.
  many.elements = 200;
  WritePathRecords(kDxfResultWork, {R(kPathLineType, 1), R(11, 0, 0), R(10, 4, 0),
                                    R(kPathLineType, 9), R(10, 6, 0)});
  WriteLineTypes({LineType(0, {}, 0), many});
  DxfApplyLineTypes();
  std::string dots;
  for (int k = 0; k < 10; ++k) dots += "10@2 ";
  EXPECT_EQ(Points(ReadPathRecords(kDxfResultWork)), "11@0 10@1 11@2 " + dots + "10@3 11@4 10@6 ");
}

TEST_F(DxfImport, OnlyContinuousLeavesTheRecordsAndNoLineTypeFile) {
  WritePathRecords(kDxfResultWork, {R(kPathLineType, 0), R(11, 0, 0), R(10, 10, 0)});
  WriteLineTypes({LineType(0, {}, 0)});
  DxfApplyLineTypes();
  // With no pattern to apply, the marker record 22 stays in the file, whereas the dashed cases
  // above come back without it.
  EXPECT_EQ(PathTypes(ReadPathRecords(kDxfResultWork)), "22 11 10 ");
  EXPECT_FALSE(std::filesystem::exists(kDxfLineTypeWork));
}

TEST_F(DxfImport, CommandBringsTheDrawingIntoTheLayers) {
  std::filesystem::create_directory("in");
  test::writeFileBytes("in/plan.dxf", Drawing(true));
  ImportFileChooserSlot = [](const std::string& folder, const std::string& extension, int,
                             std::string& name) {
    EXPECT_EQ(folder, "");
    EXPECT_EQ(extension, ".DXF");
    name = "in/plan.dxf";
  };
  test::MessageBoxCapture boxes(false);  // No to the joining question
  CommandNumber = 3026;
  EXPECT_TRUE(ImportExportDispatch("VekAR1.TMP", 0));

  EXPECT_EQ(ParGetRecord<ParPathSection>(kParImportFolderSection).Path.str(), "in/");
  const auto texts = boxes.texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), GetMessageText(3721, -40) + "\r\n"), texts.end());
  // Layer A: the dashed line; layer B: the solid line and the flat 3DLINE.
  EXPECT_EQ(Points(ReadPathRecords("Layer0.TMP")), "11@0 10@2 11@3 10@5 11@6 10@8 11@9 10@10 ");
  EXPECT_EQ(PathTypes(ReadPathRecords("Layer1.TMP")), "11 10 11 12 12 ");
  EXPECT_FALSE(std::filesystem::exists(kDxfLineTypeWork));

  // The text on layer 15 becomes a text object on layer 0.
  SldHeaderRecord header{};
  ReadTextObjectHeader(header);
  EXPECT_EQ(+header.TextCount, 1);
  const std::string hs = test::readFileBytes(kTextObjectFileName);
  ASSERT_EQ(hs.size(), sizeof(SldHeaderRecord) + kTextObjectSlotSize);
  DxfTextRecord text;
  std::memcpy(&text, hs.data() + sizeof(SldHeaderRecord), sizeof text);
  EXPECT_EQ(text.layer, 0);
  EXPECT_EQ(std::string(text.text, text.textLen), "Hallo");
  EXPECT_EQ(hs.substr(sizeof(SldHeaderRecord) + 160), std::string(59, '\0'));

  ASSERT_FALSE(Lines().empty());
  EXPECT_EQ(Lines().back(), "1:" + GetMessageText(807, -40));
}

TEST_F(DxfImport, TypedIntoTheFileDialogTheCommandImportsAndStoresTheFolder) {
  test::HeadlessScreen screen{640, 480};
  test::InputScript script{screen};
  ProgramFolder = folder.dir();
  // ImportFileChooserSlot is not set by this test, so InitFormatsUiModule has to run before the
  // dispatch for the real dialog to come up and read the typed name.
  InitFormatsUiModule();
  std::filesystem::create_directory("in");
  test::writeFileBytes("in/PLAN.DXF", Drawing(false));
  ParPathSection section{};
  section.Path.set(folder.dir() + "in/");
  ParPutRecord(kParImportFolderSection, section);
  test::MessageBoxCapture boxes(false);
  script.text("PLAN.DXF").keys({test::kEnter});
  CommandNumber = 3026;
  EXPECT_TRUE(ImportExportDispatch("VekAR1.TMP", 0));
  // TearDown does not reset these two slots or ProgramFolder, so it is done here. The checks
  // before this point are EXPECT because a failing ASSERT would leave the test early and skip the
  // reset.
  ExportFileChooserSlot = nullptr;
  DxfExportOptionsSlot = nullptr;
  ProgramFolder.clear();
  EXPECT_EQ(script.overruns, 0);
  EXPECT_EQ(ParGetRecord<ParPathSection>(kParImportFolderSection).Path.str(), folder.dir() + "in/");
  EXPECT_EQ(PathTypes(ReadPathRecords("Layer1.TMP")), "11 10 ");
  EXPECT_EQ(Points(ReadPathRecords("Layer0.TMP")), "11@0 10@2 11@3 10@5 11@6 10@8 11@9 10@10 ");
}

TEST_F(DxfImport, TextsFoldIntoTheLayersInUse) {
  DxfTextRecord t{};
  t.tagK = 'K';
  t.tagV = 'V';
  t.widthFactor = 1.0f;
  t.totalWidth = 0.0f;
  t.textLen = 2;
  std::memcpy(t.text, "AB", 2);
  // Each round is PenMaxIndex, layer in the work file, layer expected. With 15, layer 7 stays 7
  // but layer 15 becomes 0, so the highest index itself is already folded; with PenMaxIndex 0,
  // layer 7 goes to 0.
  for (auto [penMax, layer, expected] :
       std::vector<std::array<int, 3>>{{15, 15, 0}, {15, 7, 7}, {0, 7, 0}}) {
    // DxfAppendTexts adds to the text object file that is there; without the removal the second
    // round would find two slots and fail the size check.
    std::filesystem::remove(kTextObjectFileName);
    PenMaxIndex = static_cast<std::uint8_t>(penMax);
    t.layer = static_cast<std::int16_t>(layer);
    test::writeFileBytes(kDxfTextWork, std::string(reinterpret_cast<const char*>(&t), sizeof t));
    DxfAppendTexts();
    const std::string hs = test::readFileBytes(kTextObjectFileName);
    ASSERT_EQ(hs.size(), sizeof(SldHeaderRecord) + kTextObjectSlotSize) << penMax;
    DxfTextRecord back;
    std::memcpy(&back, hs.data() + sizeof(SldHeaderRecord), sizeof back);
    EXPECT_EQ(back.layer, expected) << penMax << " " << layer;
    EXPECT_EQ(+back.totalWidth, 1.0f);
  }
}

TEST_F(DxfImport, YesJoinsThePiecesOfEachPen) {
  std::vector<std::pair<int, std::string>> g = {{0, "SECTION"}, {2, "ENTITIES"}};
  // Three pieces of one square, given out of order.
  for (auto [x1, y1, x2, y2] : std::vector<std::array<int, 4>>{
           {0, 0, 10, 0}, {10, 10, 0, 10}, {10, 0, 10, 10}, {0, 10, 0, 0}}) {
    for (auto p : std::vector<std::pair<int, std::string>>{{0, "LINE"},
                                                           {8, "0"},
                                                           {10, std::to_string(x1)},
                                                           {20, std::to_string(y1)},
                                                           {11, std::to_string(x2)},
                                                           {21, std::to_string(y2)}})
      g.push_back(p);
  }
  g.push_back({0, "ENDSEC"});
  g.push_back({0, "EOF"});
  test::writeFileBytes("sq.dxf", Dxf(g));
  test::MessageBoxCapture boxes(true);
  DxfImportFile("sq.dxf", true);
  const auto layer = ReadPathRecords("Layer0.TMP");
  // Put in order, the sides run 0,0 to 10,0 to 10,10 to 0,10 and back to 0,0, which takes one 11
  // and four 10s. In file order no line starts where the one before ends, so unjoined each of the
  // four would need its own 11.
  EXPECT_EQ(PathTypes(layer), "11 10 10 10 10 ");
  EXPECT_FALSE(std::filesystem::exists("VekAR1J.TMP"));
}

// Many curves over three named layers, several blocks of records long:
// circles so small that their points fall onto their start, arcs, lines
// and bulged polylines.
std::string ManyCurves() {
  std::vector<std::pair<int, std::string>> g = {
      {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}};
  for (const char* l : {"Rand", "Innen", "Gravur"}) {
    g.push_back({0, "LAYER"});
    g.push_back({2, l});
    g.push_back({70, "0"});
  }
  for (auto p : std::vector<std::pair<int, std::string>>{
           {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}})
    g.push_back(p);
  const char* layers[] = {"Rand", "Innen", "Gravur"};
  auto num = [](double v) { return std::to_string(v); };
  for (int i = 0; i < 3000; ++i) {
    // The layer changes after every 40 entities. As 40 is a multiple of the 5 kinds, a line and
    // the circle it starts from are on the same layer.
    const std::string layer = layers[(i / 40) % 3];
    const double x = (i * 37) % 500 * 0.7, y = (i * 11) % 300 * 0.9;
    switch (i % 5) {
      case 0:
        g.insert(g.end(), {{0, "CIRCLE"}, {8, layer}, {10, num(x)}, {20, num(y)}, {40, "0.0004"}});
        break;
      case 1:
        g.insert(g.end(),
                 {{0, "CIRCLE"}, {8, layer}, {10, num(x)}, {20, num(y)}, {40, num(1 + i % 7)}});
        break;
      // The circle before has radius 1 + (i - 1) % 7, and its rightmost point is the start used
      // here. For i = 2 its centre is 25.9, 9.9 and its radius 2, so the line starts at 27.9, 9.9.
      case 2: {
        // From where the circle before starts and ends.
        const double cx = ((i - 1) * 37) % 500 * 0.7 + 1 + (i - 1) % 7;
        const double cy = ((i - 1) * 11) % 300 * 0.9;
        g.insert(g.end(), {{0, "LINE"},
                           {8, layer},
                           {10, num(cx)},
                           {20, num(cy)},
                           {11, num(x + 3)},
                           {21, num(y - 2)}});
        break;
      }
      case 3:
        // DXF arcs run counterclockwise from angle 50 to angle 51, and the end may be the smaller
        // number: i = 53 gives 53 to 11 degrees, an arc across 0. The two never coincide, as that
        // needs i to be a multiple of 60, which i % 5 == 3 rules out.
        g.insert(g.end(), {{0, "ARC"},
                           {8, layer},
                           {10, num(x)},
                           {20, num(y)},
                           {40, num(0.5 + i % 3)},
                           {50, num(i % 360)},
                           {51, num((i * 7) % 360)}});
        break;
      default:
        // The polyline is closed (70 is 1), so the bulge of the fourth vertex bends the piece back
        // to the first. The signs alternate: -0.7 turns clockwise, 0.4 counterclockwise.
        g.insert(g.end(), {{0, "POLYLINE"}, {8, layer}, {66, "1"}, {70, "1"}});
        for (int k = 0; k < 4; ++k)
          g.insert(g.end(), {{0, "VERTEX"},
                             {8, layer},
                             {10, num(x + k)},
                             {20, num(y + (k % 2))},
                             {42, num(k % 2 ? 0.4 : -0.7)}});
        g.push_back({0, "SEQEND"});
        break;
    }
  }
  g.push_back({0, "ENDSEC"});
  g.push_back({0, "EOF"});
  return Dxf(g);
}

// The layer files, the result file and the tool names after an import.
struct Imported {
  std::vector<std::string> layers;
  std::string result;
  std::vector<std::string> toolNames;
  bool operator==(const Imported&) const = default;
};

// Taking also clears: the layer files are deleted and the tool names emptied, so that the next
// import in the same test starts from the same state. Otherwise the second run would meet the
// layers and names left by the first, and the two could not be compared.
Imported TakeImported() {
  Imported r;
  for (int l = 0; l <= PenMaxIndex; ++l) {
    const std::string name = LayerFileName(l);
    // The dash marks a layer without a file and keeps it apart from a layer whose file is empty.
    r.layers.push_back(std::filesystem::exists(name) ? test::readFileBytes(name) : "-");
    std::filesystem::remove(name);
  }
  r.result = test::readFileBytes(kDxfResultWork);
  ToolTable table = ParGetRecord<ToolTable>(kParToolTableSection);
  for (int l = 0; l <= PenMaxIndex; ++l) {
    r.toolNames.push_back(table.tools[l].Name.str());
    table.tools[l].Name.set("");
  }
  ParPutRecord(kParToolTableSection, table);
  return r;
}

TEST_F(DxfImport, BesideTheReadingTheLayersGetWhatTheStepsGiveOneAfterTheOther) {
  test::writeFileBytes("curves.dxf", ManyCurves());
  test::writeFileBytes("plan.dxf", Drawing(false));
  for (const char* file : {"curves.dxf", "plan.dxf"}) {
    for (bool yes : {true, false}) {
      {
        test::MessageBoxCapture boxes(yes);  // the tool names question
        std::uint8_t flags = 0, result = 0;
        // The order of these calls is fixed by the files: ParseDxf writes the path, text and line
        // type files, the copy turns the path file into the result file, the dashes are cut in the
        // result, and only then is it split. Each call needs what the one before has written.
        ParseDxf(file, kDxfPathWork, kDxfTextWork, kDxfLineTypeWork, flags, result);
        ASSERT_EQ(result, kDxfOk) << file;
        CopyElementFileTransformed(kDxfPathWork, kDxfResultWork, CurrentLayerColor(), 0);
        DxfApplyLineTypes();
        SplitFileIntoLayers(kDxfResultWork);
      }
      const Imported steps = TakeImported();
      test::MessageBoxCapture boxes(yes);
      DxfImportFile(file, false);
      const Imported beside = TakeImported();
      // Text objects are not part of the comparison: the single steps never call DxfAppendTexts,
      // although plan.dxf holds a TEXT.
      EXPECT_TRUE(beside == steps) << file << " " << yes;
      EXPECT_GT(steps.layers[0].size(), 0u) << file;
    }
  }
  // The dashed line of the plan was split once, after its dashes.
  test::MessageBoxCapture boxes(false);
  DxfImportFile("plan.dxf", false);
  // A split made before the dashes were cut would leave the whole line, 11@0 10@10, in the layer.
  EXPECT_EQ(Points(ReadPathRecords("Layer0.TMP")), "11@0 10@2 11@3 10@5 11@6 10@8 11@9 10@10 ");
}

TEST_F(DxfImport, AReadingThatFailsLateTakesTheSplitOffTheLayersAgain) {
  WritePathRecords("Layer0.TMP", {R(11, 1, 1), R(10, 2, 2)});
  const std::string before = test::readFileBytes("Layer0.TMP");
  // A whole drawing, then a group code that is no number.
  std::string dxf = ManyCurves();
  // Cuts off exactly the last two groups as Dxf writes them, so the reader meets the bad code xx
  // only after 3000 entities, when parts of the drawing may already be on the layers.
  dxf.resize(dxf.size() - std::string("0\nENDSEC\n0\nEOF\n").size());
  test::writeFileBytes("late.dxf", dxf + "xx\n1\n");
  WritePathRecords(kDxfResultWork, {R(11, 7, 7)});
  const std::string result = test::readFileBytes(kDxfResultWork);
  test::MessageBoxCapture boxes(true);
  DxfImportFile("late.dxf", false);
  EXPECT_EQ(test::readFileBytes("Layer0.TMP"), before);
  for (int l = 1; l <= PenMaxIndex; ++l) EXPECT_FALSE(std::filesystem::exists(LayerFileName(l)));
  // The damage is named, and the copy's work file is as it was.
  ASSERT_EQ(boxes.texts().size(), 1u);
  // rfind with position 0 can match only at the start, so this is a starts-with check; what
  // follows in the box is left open.
  EXPECT_EQ(boxes.texts()[0].rfind("Die DXF-Datei ist besch", 0), 0u) << boxes.texts()[0];
  EXPECT_EQ(test::readFileBytes(kDxfResultWork), result);
}

// A file of a version after AC1009 (as ezdxf writes by default) is read
// with the warning box, named with its version.
TEST_F(DxfImport, AVersionAfterAc1009IsReadWithTheWarning) {
  test::writeFileBytes(
      "new.dxf",
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1027\n0\nENDSEC\n0\nSECTION\n"
      "2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n5\n21\n5\n0\nENDSEC\n0\nEOF\n");
  test::MessageBoxCapture boxes(true);
  DxfImportFile("new.dxf", false);
  ASSERT_FALSE(boxes.texts().empty());
  EXPECT_EQ(boxes.texts()[0].rfind("AC1027\r\n" + GetMessageText(3154, -39), 0), 0u)
      << boxes.texts()[0];
}

// Plays a pressed Esc: as the abort check it says yes the first time it is asked, so the reading
// ends early and box 58 is expected.
bool StopAtOnce() {
  return true;
}

TEST_F(DxfImport, ReaderFailuresLeaveTheDrawingUnchanged) {
  WritePathRecords("Layer0.TMP", {R(11, 1, 1), R(10, 2, 2)});
  const std::string before = test::readFileBytes("Layer0.TMP");
  test::writeFileBytes("bad.dxf", "0\nSECTION\nxx\nENTITIES\n");
  test::writeFileBytes("nodxf.dxf", "0\nEOF\n");
  // This drawing holds a TEXT as well as paths, so in the stopped and the blocked case an import
  // that went on would show as a text object file or a changed Layer0.TMP.
  test::writeFileBytes("plan.dxf", Drawing(false));
  struct Case {
    const char* file;
    int message;  // the ErrorNo box; -1 the damaged-file box
    bool stop;    // Esc pending
    bool blockOutput;
  } cases[] = {{"missing.dxf", 28, false, false},
               {"bad.dxf", -1, false, false},
               {"nodxf.dxf", -1, false, false},
               {"plan.dxf", 58, true, false},
               {"plan.dxf", 8, false, true}};
  for (const Case& c : cases) {
    // A directory under the name of the path work file keeps the reader from creating that file,
    // which leads to box 8. The remove() at the end of the round can take it away because it is
    // empty.
    if (c.blockOutput) std::filesystem::create_directory(kDxfPathWork);
    test::MessageBoxCapture boxes(false);
    {
      ScopedEscAbortCheck esc(c.stop ? StopAtOnce : nullptr);
      DxfImportFile(c.file, true);
    }
    if (c.message > 0) {
      ASSERT_EQ(boxes.boxes.size(), 1u) << c.file;
      EXPECT_EQ(boxes.boxes[0].text, ErrorNoText(c.message)) << c.file;
    } else if (c.message < 0) {
      // A group code that is no number: the damaged-file box.
      ASSERT_EQ(boxes.boxes.size(), 1u) << c.file;
      EXPECT_EQ(boxes.boxes[0].text.rfind("Die DXF-Datei ist besch", 0), 0u) << c.file;
    }
    EXPECT_EQ(test::readFileBytes("Layer0.TMP"), before) << c.file;
    EXPECT_FALSE(std::filesystem::exists(kTextObjectFileName)) << c.file;
    if (c.blockOutput) std::filesystem::remove(kDxfPathWork);
    // ErrorState is global; left set, it would carry over from one case into the next.
    ErrorState = 0;
  }
}

TEST_F(DxfImport, SelfInsertingBlockEndsInBoundedTime) {
  // LOOP inserts itself shifted by 1 in x, so following it literally would never end: copies at 0,
  // 1, 2 and so on.
  const std::string dxf =
      Dxf({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"},   {2, "LOOP"},     {10, "0"},
           {20, "0"},      {0, "INSERT"}, {2, "LOOP"},    {10, "1"},       {20, "0"},
           {0, "LINE"},    {10, "0"},     {20, "0"},      {11, "1"},       {21, "1"},
           {0, "ENDBLK"},  {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "INSERT"},
           {2, "LOOP"},    {10, "0"},     {20, "0"},      {0, "ENDSEC"},   {0, "EOF"}});
  test::writeFileBytes("loop.dxf", dxf);
  test::MessageBoxCapture boxes(false);
  DxfImportFile("loop.dxf", false);
  // Reaching this line is the whole check; how many copies of the line end up on the layers is
  // left open.
  SUCCEED();
}

}  // namespace
}  // namespace pelo
