/*
 * Checks the undo store at two levels: the bytes of its generations, and the files and globals
 * that come back after undo and redo. Tests write small record files, capture them with
 * UndoSaveState and then either walk the part headers or restore and compare. The store, the work
 * area, the layer settings and the message slots are globals, so the fixture empties or resets
 * them around each test. Sizes are counted in records of 13 bytes, one type byte and three floats.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/layer_files.h"
#include "platform/message_area_slots.h"
#include "platform/path_record.h"
#include "platform/relief_backup.h"
#include "platform/stored_settings.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "vector/document_state.h"
#include "vector/selection_state.h"
#include "vector/sld_header.h"
#include "vector/undo_store.h"
#include "vector/vector_clipboard.h"

namespace pelo {
namespace {

using test::WritePathRecords;

std::string FileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read at once. An existing file is replaced.
void WriteBytes(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

// The first record has type 11 and the rest 10. Different bases keep the x values of several files
// apart, so a mix-up shows in the bytes.
std::vector<PathRecord> Records(int n, float base = 0) {
  std::vector<PathRecord> r;
  for (int i = 0; i < n; ++i)
    r.push_back({static_cast<std::uint8_t>(i ? 10 : 11), base + i, 2.0f * i, 0});
  return r;
}

// The part headers of a generation, first header included.
std::vector<PathRecord> Headers(const UndoGeneration& g) {
  // A generation is a chain of 13-byte headers, each followed by its data, so finding the next
  // header depends on knowing the data length of the current one. A wrong length makes every later
  // header garbage.
  const std::string bytes = UndoGenerationBytes(g);
  std::vector<PathRecord> headers;
  std::size_t at = 0;
  while (at + sizeof(PathRecord) <= bytes.size()) {
    PathRecord h;
    std::memcpy(&h, bytes.data() + at, sizeof h);
    headers.push_back(h);
    at += sizeof h;
    // The first header has x = -1 and no data of its own, so the next header follows directly.
    if (h.x == -1) continue;
    // z holds the bit of the stored part, possibly combined with the selection flag, which must be
    // masked off before comparing.
    const auto bit = static_cast<int>(h.z) & ~kUndoSelectionFlag;
    if (bit == kUndoWorkArea) {
      at += sizeof(PathBounds2D);
    } else if (bit == kUndoTextObjects && h.y >= kSldHeaderSize) {
      // For text objects y is the size of the file, not of the stored data: the frames are left
      // out. The length is therefore worked out from the text count inside the stored header. An
      // empty part has y = 0 and takes the last branch.
      std::int16_t count;
      std::memcpy(&count, bytes.data() + at + offsetof(SldHeaderRecord, TextCount), 2);
      at += kSldHeaderSize + count * kTextObjectSize;
    } else {
      at += static_cast<std::size_t>(h.y);
    }
  }
  return headers;
}

// At namespace scope because the lambda in the message slot captures nothing. Entries read
// "line:text".
std::vector<std::string> shownLines;

class UndoStoreTest : public ::testing::Test {
 protected:
  UndoStoreTest() {
    savedSlots_ = MessageAreaServices;
    MessageAreaServices.line = [](int line, const std::string& text, std::int16_t, std::int16_t) {
      shownLines.push_back(std::to_string(line) + ":" + text);
    };
    shownLines.clear();
    savedWorkArea_ = WorkArea;
    UndoFree();
    UndoInit();
  }
  // Puts the globals back and drops the failing allocator a test may have installed, so that the
  // next test starts with an empty store.
  ~UndoStoreTest() override {
    UndoFree();
    UndoInit();
    MessageAreaServices = savedSlots_;
    UndoBlockAlloc = nullptr;
    SelectionActive = false;
    CurrentLayer = 0;
    PenMaxIndex = 15;
    WorkArea = savedWorkArea_;
  }
  test::TempProgramFolder folder_;
  MessageAreaSlots savedSlots_;
  PathBounds2D savedWorkArea_{};
};

TEST_F(UndoStoreTest, CapturesShiftThroughFiveGenerations) {
  for (int n = 1; n <= 6; ++n) {
    WritePathRecords(LayerFileName(0), Records(n));
    UndoSaveState(kUndoCurrentLayer);
  }
  // Generation k holds the capture of 6 - k records; the first one is gone.
  for (int k = 0; k < kUndoGenerations; ++k) {
    // Capture n stores n records, so generation 0 has 6 * 13 = 78 bytes and generation 4 has 2 *
    // 13 = 26. Two headers are expected: the first one and one for the layer.
    const auto headers = Headers(UndoStore[k]);
    ASSERT_EQ(headers.size(), 2u) << k;
    EXPECT_EQ(+headers[1].y, (6 - k) * 13.0f) << k;
  }
  // A capture of nothing still shifts the store: slot 0 becomes empty and the six records move to
  // slot 1.
  UndoSaveState(0);
  EXPECT_EQ(UndoGenerationSize(UndoStore[0]), 0);
  EXPECT_EQ(+Headers(UndoStore[1])[1].y, 6 * 13.0f);
}

TEST_F(UndoStoreTest, AllLayersGetOnePartEach) {
  // The index is inclusive, so 2 means the three layers 0 to 2 and, with the first header, four
  // headers.
  PenMaxIndex = 2;
  for (int n = 0; n <= 2; ++n) WritePathRecords(LayerFileName(n), Records(n + 1));
  UndoSaveState(kUndoAllLayers);
  const auto h = Headers(UndoStore[0]);
  ASSERT_EQ(h.size(), 4u);
  EXPECT_EQ(+h[0].type, 128);
  EXPECT_EQ(+h[0].x, -1);
  EXPECT_EQ(+h[0].y, 1);
  EXPECT_EQ(+h[0].z, 4);
  for (int n = 0; n <= 2; ++n) {
    EXPECT_EQ(+h[n + 1].x, n);
    EXPECT_EQ(+h[n + 1].y, 13.0f * (n + 1));
    EXPECT_EQ(+h[n + 1].z, 4);
  }
}

TEST_F(UndoStoreTest, MissingFilesAreStoredEmptyWithoutAnError) {
  PenMaxIndex = 2;
  test::MessageBoxCapture boxes;
  UndoSaveState(kUndoAllLayers | kUndoTextObjects | kUndoProperties);
  EXPECT_TRUE(boxes.boxes.empty()) << (boxes.boxes.empty() ? "" : boxes.boxes[0].text);
  const auto h = Headers(UndoStore[0]);
  // The first header, three layers, the text objects and the properties make six; a missing file
  // still gets its header, with length 0.
  ASSERT_EQ(h.size(), 6u);
  for (std::size_t i = 1; i < h.size(); ++i) EXPECT_EQ(+h[i].y, 0) << i;
}

TEST_F(UndoStoreTest, TooLargeOrUnallocatableCapturesChangeNothing) {
  WritePathRecords(LayerFileName(0), Records(3));
  UndoSaveState(kUndoCurrentLayer);
  const std::string before = UndoGenerationBytes(UndoStore[0]);
  // A sparse file makes the estimate reach the limit exactly.
  WriteBytes(kIntermediateFileName, "");
  // The 13 bytes left are taken up by one header, so the estimate equals the limit, and equality
  // is already refused.
  std::filesystem::resize_file(kIntermediateFileName, kUndoMaxBytes - 13);
  UndoSaveState(kUndoIntermediate);
  EXPECT_EQ(shownLines, (std::vector<std::string>{"0:Too little storage capacity for data back-up.",
                                                  "1:UnDo is not available!"}));
  EXPECT_EQ(UndoGenerationBytes(UndoStore[0]), before);
  EXPECT_EQ(UndoGenerationSize(UndoStore[1]), 0);

  shownLines.clear();
  WritePathRecords(LayerFileName(0), Records(3000));
  // Static, so that the lambda can use it without a capture; it is set separately because the
  // initialiser of a static runs only once.
  static int blocksLeft;
  blocksLeft = 1;
  // The first block succeeds and the second fails, so the capture breaks off halfway. The older
  // generation must still be in slot 0, unshifted.
  UndoBlockAlloc = [](std::size_t bytes) {
    return blocksLeft-- > 0 ? std::malloc(bytes) : nullptr;
  };
  UndoSaveState(kUndoCurrentLayer);
  EXPECT_EQ(shownLines.size(), 2u);
  EXPECT_EQ(UndoGenerationBytes(UndoStore[0]), before);
  EXPECT_EQ(UndoGenerationSize(UndoStore[1]), 0);
}

TEST_F(UndoStoreTest, UndoAfterPasteGivesBackTheFilesAndRedoTheirChange) {
  WritePathRecords(LayerFileName(0), Records(4));
  WritePathRecords(kSelectionFileName, Records(2, 50));
  WritePathRecords(kClipboardFileName, Records(3, 90));
  SelectionActive = true;
  const std::string layer = FileBytes(LayerFileName(0));
  const std::string selection = FileBytes(kSelectionFileName);
  // Pasting takes its own undo capture, which is why no UndoSaveState comes before it. The
  // selection grows from 2 to 5 records.
  PasteClipboardToSelection();
  const std::string pasted = FileBytes(kSelectionFileName);
  ASSERT_EQ(pasted.size(), 5u * 13);

  ASSERT_TRUE(UndoRestore());
  EXPECT_EQ(FileBytes(LayerFileName(0)), layer);
  EXPECT_EQ(FileBytes(kSelectionFileName), selection);
  EXPECT_TRUE(SelectionActive);
  // The only generation has been used up, so a second undo has nothing to restore.
  EXPECT_EQ(UndoGenerationSize(UndoStore[0]), 0);
  EXPECT_FALSE(UndoRestore());

  ASSERT_TRUE(RedoRestore());
  EXPECT_EQ(FileBytes(kSelectionFileName), pasted);
  EXPECT_FALSE(RedoRestore());
  ASSERT_TRUE(UndoRestore());
  EXPECT_EQ(FileBytes(kSelectionFileName), selection);

  // The next capture drops what could be redone.
  UndoSaveState(kUndoCurrentLayer);
  EXPECT_FALSE(RedoRestore());
}

TEST_F(UndoStoreTest, TextObjectsAndWorkAreaComeBack) {
  SldHeaderRecord header{};
  header.TextCount = 2;
  std::string file(reinterpret_cast<const char*>(&header), sizeof header);
  for (int i = 0; i < 2; ++i) {
    file += std::string(kTextObjectSize, static_cast<char>('a' + i));
    file += std::string(kTextFrameSize, 'F');
  }
  WriteBytes(kTextObjectFileName, file);
  WorkArea = PathBounds2D{{1, -5, -6}, {5, 70, 80}};
  const PathBounds2D area = WorkArea;
  UndoSaveState(kUndoTextObjects | kUndoWorkArea);
  const auto h = Headers(UndoStore[0]);
  ASSERT_EQ(h.size(), 3u);
  EXPECT_EQ(+h[1].x, -2);
  EXPECT_EQ(+h[1].y, static_cast<float>(file.size()));
  // Three headers, the 379-byte file header, two text objects of 160 bytes and the 18-byte work
  // area make 756 bytes. The two 59-byte frames are not stored.
  EXPECT_EQ(UndoGenerationSize(UndoStore[0]), 13 * 3 + 379 + 2 * 160 + 18);

  WriteBytes(kTextObjectFileName, "changed");
  WorkArea = PathBounds2D{{1, 0, 0}, {5, 1, 1}};
  ASSERT_TRUE(UndoRestore());
  std::string want = file;
  // Each text takes 160 + 59 = 219 bytes in the file, so the frames start at 539 and 758. They
  // come back as zeros, which keeps the file at its old length.
  for (int i = 0; i < 2; ++i) want.replace(379 + i * 219 + 160, 59, std::string(59, '\0'));
  EXPECT_EQ(FileBytes(kTextObjectFileName), want);
  // Comparing the raw bytes covers the type fields 1 and 5 as well as the coordinates.
  EXPECT_EQ(std::memcmp(&WorkArea, &area, sizeof area), 0);
  EXPECT_EQ(+SldHeader.TextCount, 2);
}

TEST_F(UndoStoreTest, StartRemovesTheReliefBackupsOfTheLastSession) {
  for (int n = 0; n < 5; ++n) WriteBytes(ReliefBackupName(n), "x");
  WriteBytes(ReliefRedoName(1), "x");
  // A relief file that is not a backup has to survive the clean-up.
  WriteBytes("RELAR0.TMR", "relief");
  DeleteOldReliefBackups();
  for (int n = 0; n < 5; ++n) EXPECT_FALSE(std::filesystem::exists(ReliefBackupName(n)));
  EXPECT_FALSE(std::filesystem::exists(ReliefRedoName(1)));
  EXPECT_TRUE(std::filesystem::exists("RELAR0.TMR"));
}

}  // namespace
}  // namespace pelo
