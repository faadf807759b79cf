/*
 * Checks operations on the stored text objects as a group: scaling and shifting them by layer,
 * finding their common extents, and choosing the frame file. The tests write the text object file
 * byte by byte as a header followed by fixed-size slots, call the code under test, and read the
 * slots or the resulting box. A layer of -1 selects all layers, and texts without characters are
 * passed over by the transforms.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/path_record.h"
#include "platform/stored_settings.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/sld_header.h"
#include "vector/text_object_extents.h"
#include "vector/text_params.h"

namespace pelo {
namespace {

struct Slot {
  TextObjectRecord object;
  std::uint8_t frame[kTextFrameSize];
};
// Slots are written and read as raw bytes, so padding in the struct would shift every slot after
// the first.
static_assert(sizeof(Slot) == kTextObjectSlotSize);

Slot Text(float x, float y, float height, std::uint16_t layer, const char* text, float frameX1 = 0,
          float frameY1 = 0, float frameX2 = 0, float frameY2 = 0) {
  Slot s;
  std::memset(&s, 0, sizeof s);
  s.object.X = x;
  s.object.Y = y;
  s.object.LetterHeight = height;
  s.object.LayerNumber = layer;
  s.object.Text.set(text);
  // The four corners go round the frame: bottom left, bottom right, top right, top left, each as x
  // and y.
  const float corners[8] = {frameX1, frameY1, frameX2, frameY1, frameX2, frameY2, frameX1, frameY2};
  std::memcpy(s.frame + 24, corners, sizeof corners);
  return s;
}

void WriteTextFile(const std::vector<Slot>& slots) {
  SldHeaderRecord header{};
  header.TextCount = static_cast<std::int16_t>(slots.size());
  std::ofstream out(kTextObjectFileName, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  for (const Slot& s : slots) out.write(reinterpret_cast<const char*>(&s), sizeof s);
}

std::vector<Slot> ReadSlots() {
  std::ifstream in(kTextObjectFileName, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  // The number of slots comes from the file length and not from the count in the header.
  std::vector<Slot> slots((bytes.size() - kSldHeaderSize) / sizeof(Slot));
  std::memcpy(slots.data(), bytes.data() + kSldHeaderSize, slots.size() * sizeof(Slot));
  return slots;
}

class TextObjectExtentsTest : public ::testing::Test {
 protected:
  // The view options are global, and the last test switches the frame file on.
  ~TextObjectExtentsTest() override { ViewOptions = 0; }
  test::TempProgramFolder folder_;
};

TEST_F(TextObjectExtentsTest, ScalingMovesAboutTheCentreAndTakesTheXFactorForTheHeight) {
  WriteTextFile({Text(3, 4, 5, 0, "abc"), Text(3, 4, 5, 1, "other layer"), Text(3, 4, 5, 0, "")});
  // About (1, 1) with factors 2 and 3, x becomes 1 + 2 * 2 = 5 and y becomes 1 + 3 * 3 = 10. The
  // height takes the x factor, 5 * 2 = 10.
  TransformTextObjects(0, PathRecord2D{0, 1, 1}, PathRecord2D{0, 2, 3}, kTextScale);
  auto slots = ReadSlots();
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_EQ(+slots[0].object.X, 5);
  EXPECT_EQ(+slots[0].object.Y, 10);
  EXPECT_EQ(+slots[0].object.LetterHeight, 10);
  for (int i : {1, 2}) {
    EXPECT_EQ(+slots[i].object.X, 3) << i;
    EXPECT_EQ(+slots[i].object.LetterHeight, 5) << i;
  }
  // The shift reaches both layers: x goes from 5 to 4 in the first slot, and y from 4 to 6 in the
  // second.
  TransformTextObjects(-1, PathRecord2D{}, PathRecord2D{0, -1, 2}, kTextShift);
  slots = ReadSlots();
  EXPECT_EQ(+slots[0].object.X, 4);
  EXPECT_EQ(+slots[1].object.Y, 6);
  EXPECT_EQ(+slots[2].object.X, 3) << "an empty text takes no part";
}

TEST_F(TextObjectExtentsTest, ExtentsOfStraightTextsAndTheEmptyCases) {
  PathBounds2D box;
  LoadTextInGraphic(-1, box);
  EXPECT_EQ(+box.min.x, 100000) << "no file: the search box";
  EXPECT_FALSE(HasTextObjects());

  WriteTextFile({Text(0, 0, 5, 0, "a", 1, 2, 30, 8), Text(0, 0, 5, 2, "b", -4, 5, 10, 40)});
  EXPECT_TRUE(HasTextObjects());
  // The result is the union of the stored frames. The objects' own position (0, 0) plays no part,
  // or the lower y would be 0 and not 2.
  LoadTextInGraphic(-1, box);
  EXPECT_EQ(+box.min.x, -4);
  EXPECT_EQ(+box.min.y, 2);
  EXPECT_EQ(+box.max.x, 30);
  EXPECT_EQ(+box.max.y, 40);
  LoadTextInGraphic(2, box);
  EXPECT_EQ(+box.min.x, -4);
  EXPECT_EQ(+box.max.x, 10);
  LoadTextInGraphic(7, box);
  const PathBounds2D zero{};
  // With a file but no matching object, the whole box is zeroed, record types included. Without a
  // file it keeps the values that the search starts from.
  EXPECT_EQ(std::memcmp(&box, &zero, sizeof box), 0) << "no object takes part";
}

TEST_F(TextObjectExtentsTest, FrameFileNeedsTheViewFlagAndMoreThanThreeRecords) {
  // Starts with some text, so that an empty result shows the name was cleared and not just left
  // alone.
  std::string name = "x";
  test::WritePathRecords(kFrameFileName, std::vector<PathRecord>(3, PathRecord{10, 1, 1, 0}));
  ViewOptions = kViewShowsFrameFile;
  GetFrameFileName(name);
  EXPECT_EQ(name, "");
  test::WritePathRecords(kFrameFileName, std::vector<PathRecord>(4, PathRecord{10, 1, 1, 0}));
  GetFrameFileName(name);
  EXPECT_EQ(name, kFrameFileName);
  // The file still has four records here, so the missing flag alone empties the name.
  ViewOptions = 0;
  GetFrameFileName(name);
  EXPECT_EQ(name, "");
}

}  // namespace
}  // namespace pelo
