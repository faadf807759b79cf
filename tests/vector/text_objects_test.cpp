/*
 * Checks the life of text objects in the work file: starting the file, creating objects, judging
 * and repairing them, counting them, drawing them and turning them into layer paths. The file is a
 * 379-byte header followed by slots of 219 bytes, an object and its frame, and the helpers build
 * and read it directly so that damaged contents can be tested as well. The fixture replaces the
 * message box by a counter and sets up the parameter image, the module and a one-glyph font. The
 * drawing tests compare pixels of a headless screen.
 */
#include "vector/text_objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/layer_files.h"
#include "platform/message_boxes.h"
#include "platform/pen_colors.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "tests/platform/view_test_support.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "tests/vector/font_fixture.h"
#include "vector/document_state.h"
#include "vector/hze_font.h"
#include "vector/module_init.h"
#include "vector/text_redraw_state.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;
using test::FontBuilder;

class TextObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept before anything else runs, since the tests change both globals; TearDown puts them
    // back.
    savedWorkArea_ = WorkArea;
    savedFrame_ = FrameSettings;
    // The parameter image has to exist before the text parameters are reset in it.
    ParImageAllocate();
    InitVectorModule();
    ParResetTextParams();
    HzeFontStateInit();
    std::memset(&SldHeader, 0, sizeof SldHeader);
    presenter_ = MessageBoxPresenter;
    // A lambda without captures converts to the plain function pointer that is needed here, which
    // is why Boxes is a static member. Returning at once keeps a test from waiting for an answer.
    MessageBoxPresenter = [](const MessageBoxRequest&) {
      ++Boxes;
      return true;
    };
    Boxes = 0;
    FontBuilder font;
    font.Glyph('A', 10, FontBuilder::Ops({{11, 0, 0}, {10, 500, 1000}, {10, 1000, 0}}));
    font.Write(folder.path() / "T.HZE");
  }
  void TearDown() override {
    MessageBoxPresenter = presenter_;
    HzeFontFree();
    WorkArea = savedWorkArea_;
    FrameSettings = savedFrame_;
    CurrentLayer = 0;
    std::memset(&SldHeader, 0, sizeof SldHeader);
    // Freed last, after the steps above that put the other globals back.
    ParImageFree();
  }

  // A valid object with the text "AA", which the tests then spoil one field at a time.
  static TextObjectRecord Object(int layer) {
    TextObjectRecord t{};
    TextParamsDefaults(t);
    t.FontFile.set("T.HZE");
    t.Text.set("AA");
    t.LayerNumber = static_cast<std::uint16_t>(layer);
    return t;
  }
  // HS01.TMP with a default header and the objects.
  void WriteWorkFile(const std::vector<TextObjectRecord>& objects, int count = -1) {
    SldHeaderRecord h{};
    SldHeaderDefaults(h);
    h.TextCount = static_cast<std::int16_t>(count < 0 ? objects.size() : count);
    std::string bytes(reinterpret_cast<const char*>(&h), sizeof h);
    for (const TextObjectRecord& t : objects) {
      bytes.append(reinterpret_cast<const char*>(&t), sizeof t);
      // The frame part of a slot is left zero, so code that needs a frame has to compute it.
      bytes.append(kTextFrameSize, '\0');
    }
    test::writeFileBytes(folder.path() / kTextObjectFileName, bytes);
  }
  SldHeaderRecord Header() {
    SldHeaderRecord h{};
    const std::string bytes = test::readFileBytes(folder.path() / kTextObjectFileName);
    std::memcpy(&h, bytes.data(), sizeof h);
    return h;
  }
  // Objects are numbered from 1: object 2 starts at 379 + 219 = 598.
  TextObjectRecord ObjectInFile(int number) {
    const std::string bytes = test::readFileBytes(folder.path() / kTextObjectFileName);
    return TextObjectFromBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()) + 379 +
                               (number - 1) * 219);
  }

  static inline int Boxes = 0;
  test::TempProgramFolder folder;
  bool (*presenter_)(const MessageBoxRequest&) = nullptr;
  PathBounds2D savedWorkArea_{};
  FrameSettingsRecord savedFrame_{};
};

TEST_F(TextObjectsTest, WorkFileIsStartedWithADefaultHeader) {
  LoadTextObjectHeader();
  // A header and no objects.
  EXPECT_EQ(fs::file_size(folder.path() / kTextObjectFileName), 379u);
  EXPECT_FLOAT_EQ(+SldHeader.TextGr, 150);
  EXPECT_EQ(+SldHeader.Version, kSldVersionDefaults);
}

TEST_F(TextObjectsTest, ObjectOffsetsAreHeldToTheObjectsAndTheRoom) {
  SldHeader.TextCount = 6000;
  EXPECT_EQ(TextObjectOffset(0), 0);
  EXPECT_EQ(TextObjectOffset(1), 219);
  // 5000 lies within the header's count of 6000 but beyond the room for 4000 objects, so it is
  // held to 4000 without a message.
  EXPECT_EQ(TextObjectOffset(5000), 4000 * 219);
  EXPECT_EQ(Boxes, 0);
  SldHeader.TextCount = 2;
  // With two objects the highest number accepted is 3, the place for a new one. 9 is held to that
  // and brings up a message.
  EXPECT_EQ(TextObjectOffset(9), 3 * 219);
  EXPECT_EQ(Boxes, 1);

  EXPECT_TRUE(TextObjectNumberAllowed(4000));
  // Number 4001 is refused with a message of its own, the second in this test.
  EXPECT_FALSE(TextObjectNumberAllowed(4001));
  EXPECT_EQ(Boxes, 2);
}

TEST_F(TextObjectsTest, NewObjectStandsAtTheTopMiddleOfTheWorkArea) {
  WorkArea = {{1, 0, 0}, {5, 200, 100}};
  FrameSettings.top = 10;
  CurrentLayer = 7;
  TextObjectRecord t{};
  NewTextObject(t);
  // Halfway between the sides at 0 and 200; y lies 20 below the upper edge at 100.
  EXPECT_FLOAT_EQ(+t.X, 100);
  EXPECT_FLOAT_EQ(+t.Y, 80);
  EXPECT_EQ(+t.Text.len, 0);
  EXPECT_EQ(+t.LayerNumber, 7);

  // Unusable stored parameters are reset first.
  TextObjectRecord bad = t;
  bad.LetterHeight = 0;
  ParPut(kParTextParamsSection, &bad, sizeof bad);
  // A stored height of 0 would make an invalid object, so the new one gets the default height of
  // 10.
  NewTextObject(t);
  EXPECT_FLOAT_EQ(+t.LetterHeight, 10);

  // The check of the stored parameters resets them and leaves the object
  // being edited alone.
  ParPut(kParTextParamsSection, &bad, sizeof bad);
  // The filler shows whether the check writes to the object being edited; the first byte must
  // still be 'q' afterwards.
  std::memset(CurrentTextObject, 'q', sizeof CurrentTextObject);
  CheckStoredTextParams();
  EXPECT_FLOAT_EQ(+ParGetRecord<TextObjectRecord>(kParTextParamsSection).LetterHeight, 10);
  EXPECT_EQ(CurrentTextObject[0], 'q');
}

TEST_F(TextObjectsTest, ValidityOfObjects) {
  struct Case {
    const char* what;
    void (*change)(TextObjectRecord&);
    bool invalid;
  };
  // Each case changes one field of a valid object, so a wrong verdict points to one rule. A radius
  // of 0.5 is too small while -1 is allowed, because the sign carries a choice and the size alone
  // is limited.
  const Case cases[] = {
      {"defaults", [](TextObjectRecord&) {}, false},
      {"x far out", [](TextObjectRecord& t) { t.X = 10001; }, true},
      {"x not finite", [](TextObjectRecord& t) { t.X = std::numeric_limits<float>::infinity(); },
       true},
      {"height too small", [](TextObjectRecord& t) { t.LetterHeight = 0.005f; }, true},
      {"kind", [](TextObjectRecord& t) { t.WidthKind = 'X'; }, true},
      {"radius below 1", [](TextObjectRecord& t) { t.ArcRadius = 0.5f; }, true},
      {"radius -1", [](TextObjectRecord& t) { t.ArcRadius = -1; }, false},
      {"slant 51", [](TextObjectRecord& t) { t.SlantAngle = -51; }, true},
      {"text 101", [](TextObjectRecord& t) { t.Text.len = 101; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextObjectRecord t = Object(0);
    c.change(t);
    EXPECT_EQ(TextObjectInvalid(t), +c.invalid);
  }
}

TEST_F(TextObjectsTest, StartUpRepairMendsObjectsAndKeepsWhatTheDialogAllows) {
  TextObjectRecord a = Object(60);
  a.Alignment = 100;
  TextObjectRecord b = Object(2);
  // NaN compares false with both limits, so a plain range test could let it through.
  b.LetterHeight = std::numeric_limits<float>::quiet_NaN();
  b.Side = 'Q';
  // The header claims 5000 objects while the file holds three.
  WriteWorkFile({a, b, Object(3)}, 5000);
  {
    // Values the text settings dialog accepts, and ones it does not.
    std::string bytes = test::readFileBytes(folder.path() / kTextObjectFileName);
    // The header is copied out, changed and copied back, because it cannot be reached as a record
    // inside the byte string.
    SldHeaderRecord h;
    std::memcpy(&h, bytes.data(), sizeof h);
    h.TextHo = -80;
    h.TextTi = 300;
    h.TextNe = std::numeric_limits<float>::infinity();
    h.TextGr = 0;
    std::memcpy(bytes.data(), &h, sizeof h);
    test::writeFileBytes(folder.path() / kTextObjectFileName, bytes);
  }
  std::int32_t repairs = 0;
  RepairTextObjects(repairs);
  const SldHeaderRecord h = Header();
  EXPECT_EQ(+h.TextCount, 3);  // the objects the file holds, not 0
  EXPECT_FLOAT_EQ(+h.TextHo, -80);
  EXPECT_FLOAT_EQ(+h.TextTi, 100);
  EXPECT_FLOAT_EQ(+h.TextNe, 10);
  EXPECT_FLOAT_EQ(+h.TextGr, 100);
  EXPECT_EQ(+ObjectInFile(1).Alignment, 'Z');
  EXPECT_EQ(+ObjectInFile(1).LayerNumber, 0);
  EXPECT_FLOAT_EQ(+ObjectInFile(2).LetterHeight, 10);
  EXPECT_EQ(+ObjectInFile(2).Side, 'P');
  // Four repairs in the header, for the count, TextTi, TextNe and TextGr, and four in the objects,
  // for the alignment and layer of the first and the height and side of the second. TextHo at -80
  // is allowed and does not count.
  EXPECT_EQ(repairs, 4 + 4);

  // The second run starts with 8 in the counter and ends with 0: the counter is set anew and the
  // first run left nothing to mend.
  RepairTextObjects(repairs);
  EXPECT_EQ(repairs, 0);
}

TEST_F(TextObjectsTest, InvalidObjectsArePassedOverAndStayInTheFile) {
  std::vector<TextObjectRecord> objects;
  for (int layer = 1; layer <= 5; ++layer) objects.push_back(Object(layer));
  // The object of layer 3 gets an unusable height, and the one of layer 4 a layer number that is
  // out of range.
  objects[2].LetterHeight = 0;
  objects[3].LayerNumber = 51;
  WriteWorkFile(objects);
  const std::string before = test::readFileBytes(folder.path() / kTextObjectFileName);
  // Layer 5's file is missing: it is created.
  for (int layer = 0; layer <= 4; ++layer) test::WritePathRecords(LayerFileName(layer), {});

  DrawAllTextObjects();
  EXPECT_EQ(test::readFileBytes(folder.path() / kTextObjectFileName), before);

  // With false the objects stay in the work file, which must not change by a byte, invalid objects
  // included.
  TextObjectsToLayers(false);
  EXPECT_EQ(test::readFileBytes(folder.path() / kTextObjectFileName), before);
  for (int layer : {1, 2, 5}) {
    SCOPED_TRACE(layer);
    // Two A glyphs of three records each, six in all.
    EXPECT_EQ(test::PathTypes(test::ReadPathRecords(LayerFileName(layer))), "11 10 10 11 10 10 ");
    EXPECT_EQ(LayerRecordCount[layer], 6);
  }
  EXPECT_TRUE(test::ReadPathRecords(LayerFileName(3)).empty());
  EXPECT_TRUE(test::ReadPathRecords(LayerFileName(4)).empty());

  // With true the work file is emptied as well, down to its bare header.
  TextObjectsToLayers(true);
  EXPECT_EQ(+Header().TextCount, 0);
  EXPECT_EQ(fs::file_size(folder.path() / kTextObjectFileName), 379u);
}

TEST_F(TextObjectsTest, CountsPerLayer) {
  TextObjectRecord a = Object(2);
  a.Text.set("A B");
  TextObjectRecord empty = Object(2);
  empty.Text.clear();
  // The object on layer 51 is there to show that a number beyond the layers is left out of the
  // counts.
  WriteWorkFile({a, Object(2), empty, Object(51), Object(0)});
  TextLayerCounts counts;
  CountTextPerLayer(counts);
  EXPECT_EQ(+counts.objects[2], 2);
  // "A B" adds 2, as the space is not counted, and "AA" adds 2.
  EXPECT_EQ(+counts.characters[2], 4);
  EXPECT_EQ(+counts.objects[0], 1);
  EXPECT_EQ(+counts.objects[1], 0);
}

// A redraw keeps what it laid out and draws it again; the pixels must be
// those of a fresh layout, also after the text, the font or the view
// changed, and for text that runs over the edge of the view.
TEST_F(TextObjectsTest, ARedrawFromTheKeptLayoutDrawsTheSamePixels) {
  test::HeadlessScreen screen;
  test::UseViewLayout(false, false);
  // Just the peak of A varies while its width stays 10, so the outline alone tells the two fonts
  // apart. B begins with a 10 record and not with an 11, so a replay has to cope with such a glyph
  // too.
  auto fontWith = [&](std::int16_t peak) {
    FontBuilder font;
    font.Glyph('A', 10,
               FontBuilder::Ops(
                   {{11, 0, 0}, {10, 500, peak}, {10, 1000, 0}, {11, 200, 300}, {10, 800, 300}}));
    font.Glyph('B', 8, FontBuilder::Ops({{10, 0, 1000}, {10, 700, 800}, {10, 0, 500}}));
    font.Write(folder.path() / "T.HZE");
  };
  // Mixes straight and arc texts on layers 1 to 3. In the first window, 40 wide, the last two
  // start at x = 41 and 50.
  auto objects = [&](const char* text) {
    std::vector<TextObjectRecord> list;
    for (int i = 0; i < 6; ++i) {
      TextObjectRecord t = Object(1 + i % 3);
      t.Text.set(text);
      t.X = 5.0f + 9.0f * static_cast<float>(i);  // the last ones run out of the view
      t.Y = 6.0f + 5.0f * static_cast<float>(i);
      t.LetterHeight = 4;
      if (i % 2) t.ArcRadius = 15;
      list.push_back(t);
    }
    WriteWorkFile(list);
  };
  auto drawn = [&] {
    // A white ground removes the previous drawing, so two results can be compared pixel by pixel.
    FillBoxRGB(ViewRect.left, ViewRect.top, ViewRect.right, ViewRect.bottom,
               MakeRgb(255, 255, 255));
    DrawAllTextObjects();
    std::vector<ColorRef> pixels;
    for (int y = ViewRect.top; y <= ViewRect.bottom; ++y)
      for (int x = ViewRect.left; x <= ViewRect.right; ++x) pixels.push_back(screen.pixel(x, y));
    return pixels;
  };
  auto fresh = [&] {
    // Emptying the kept layouts and their counter forces everything to be laid out again. The new
    // layouts stay behind, so the next step's change meets a filled cache.
    TextRedrawCache.clear();
    TextRedrawCalls = 0;
    return drawn();
  };
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const std::vector<Step> steps = {
      {"first",
       [&] {
         fontWith(1000);
         objects("ABAB");
       }},
      {"unchanged", [] {}},
      {"text", [&] { objects("BAAB A"); }},
      {"font",
       [&] {
         fontWith(1400);
         // The font state is started again so that the rewritten file is read. The kept layouts
         // are deliberately not cleared here, since noticing the change is what is tested.
         HzeFontStateInit();
       }},
      {"view",
       [&] {
         SetWorldWindow({{1, 10, 10}, {5, 50, 30}});
       }},
  };
  SetWorldWindow({{1, 0, 0}, {5, 40, 40}});
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    // The first drawing after the change, when the cache still holds the layouts of the step
    // before.
    const std::vector<ColorRef> kept = drawn();
    const std::size_t calls = TextRedrawCalls;
    EXPECT_GT(calls, 0u);
    EXPECT_EQ(kept, drawn());  // the second redraw replays every object
    EXPECT_EQ(kept, fresh());
    // The counter must match one built up from zero, so layouts replaced by the change may leave
    // no share in it.
    EXPECT_EQ(TextRedrawCalls, calls);
  }
}

TEST_F(TextObjectsTest, SmallTextShowsOnlyItsFrame) {
  test::HeadlessScreen screen;
  test::UseViewLayout(false, false);
  auto penPixels = [&] {
    int n = 0;
    // Counts pixels in the pen colour of layer 1, the layer of the object drawn below.
    const ColorRef pen = test::Drawn(PenColorIndex(1));
    for (int y = ViewRect.top; y < ViewRect.bottom; ++y)
      for (int x = ViewRect.left; x < ViewRect.right; ++x) n += screen.pixel(x, y) == pen;
    return n;
  };
  // 10 pixels per unit.
  SetWorldWindow({{1, 0, 0}, {5, 40, 40}});
  // The heights below are chosen for this scale: 0.5 is 5 pixels high and 2 is 20, so the test
  // stops if the scale is different.
  ASSERT_NEAR(ScaleY, 10, 0.5);
  for (const float height : {0.5f, 2.0f}) {
    SCOPED_TRACE(height);
    TextObjectRecord t = Object(1);
    t.X = 20;
    t.Y = 20;
    t.LetterHeight = height;
    WriteWorkFile({t});
    FillBoxRGB(ViewRect.left, ViewRect.top, ViewRect.right, ViewRect.bottom,
               MakeRgb(255, 255, 255));
    // Taken on the cleared view, so the comparison covers just what the text adds.
    const int before = penPixels();
    DrawAllTextObjects();
    if (height < 1)
      EXPECT_EQ(penPixels(), before);
    else
      EXPECT_GT(penPixels(), before + 10);
  }
}

}  // namespace
}  // namespace pelo
