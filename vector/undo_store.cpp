/*
 * Copies the files a change is about to touch into memory blocks, and writes them back for undo
 * and redo. A capture is a byte stream: one leading header with x = -1, then for each part a
 * header followed by its data. WriteBack walks the same stream, so the layout that Capture appends
 * and the layout that WriteBack reads must change together. UndoRestore and RedoRestore capture
 * the present contents of the same parts before overwriting them, which is what makes each the
 * reverse of the other. Generations own their blocks, and MoveGeneration passes that ownership on,
 * provided the target has been cleared first.
 */
#include "vector/undo_store.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/message_area_slots.h"
#include "platform/path_record.h"
#include "platform/ram_file.h"
#include "platform/relief_backup.h"
#include "platform/stored_settings.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "vector/document_state.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/property_file.h"
#include "vector/selection_state.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"
#include "vector/vector_clipboard.h"

namespace pelo {

namespace {

constexpr std::int32_t kFileChunk = 65000;
// The larger of the two chunk sizes, so Capture sizes its shared buffer by it. Both are whole
// multiples of 13 bytes (5000 and 5001 times), and the stored bytes are the same whichever chunk
// is used.
constexpr std::int32_t kPropertyChunk = 65013;
constexpr std::int64_t kWorkAreaEstimate = 39;

// Returns null on failure, which Append turns into kUndoErrFull. ClearGeneration releases blocks
// with std::free, so a function set in UndoBlockAlloc must return memory that std::free accepts.
std::uint8_t* AllocBlock() {
  void* p = UndoBlockAlloc ? UndoBlockAlloc(kUndoBlockSize) : std::malloc(kUndoBlockSize);
  return static_cast<std::uint8_t*>(p);
}

// Also resets a broken status, so the generation can be filled again. Unused entries are null,
// which std::free ignores.
void ClearGeneration(UndoGeneration& g) {
  for (std::uint8_t*& b : g.blocks) {
    std::free(b);
    b = nullptr;
  }
  g.size = 0;
  g.position = 0;
  g.status = 0;
}

// Looks at the block pointers as well as the size, because overwriting a generation that still has
// a block would leak it.
bool Empty(const UndoGeneration& g) {
  if (g.size != 0) return false;
  return std::none_of(std::begin(g.blocks), std::end(g.blocks), [](auto* b) { return b; });
}

// Hands the contents of from over to to; from is left empty.
void MoveGeneration(UndoGeneration& from, UndoGeneration& to) {
  // Nothing is moved in this case: both sides are marked broken and keep their blocks. Callers
  // therefore clear the target first.
  if (!Empty(to)) {
    from.status = to.status = kUndoErrLogic;
    RamFileError(kRamErrLogic);
    return;
  }
  // Copies the block pointers, not the blocks. Zeroing the source afterwards leaves one owner, so
  // no block is freed twice.
  std::memcpy(&to, &from, sizeof to);
  std::memset(&from, 0, sizeof from);
}

// The unique_ptr releases only the struct, not its blocks. The blocks must be given to a store
// with MoveGeneration or freed with ClearGeneration before it goes out of scope.
std::unique_ptr<UndoGeneration> NewGeneration() {
  auto g = std::make_unique<UndoGeneration>();
  std::memset(g.get(), 0, sizeof *g);
  return g;
}

// Appends at the write position; 0 when the generation is or became broken.
std::int32_t Append(UndoGeneration& g, const void* data, std::int32_t count) {
  // A broken status sticks, so Capture can append part after part and check once at the end.
  if (g.status < 0) return 0;
  const auto* src = static_cast<const std::uint8_t*>(data);
  std::int32_t done = 0;
  while (done < count) {
    const std::int32_t block = g.position / kUndoBlockSize;
    if (block >= kUndoMaxBlocks) {
      g.status = kUndoErrFull;
      break;
    }
    if (!g.blocks[block]) {
      g.blocks[block] = AllocBlock();
      if (!g.blocks[block]) {
        g.status = kUndoErrFull;
        break;
      }
    }
    const std::int32_t offset = g.position % kUndoBlockSize;
    // Splits the data at block borders. With position 32760 and 13 bytes to add, the first pass
    // puts 8 bytes at the end of block 0 and the second puts 5 at the start of block 1.
    const std::int32_t n = std::min(count - done, kUndoBlockSize - offset);
    std::memcpy(g.blocks[block] + offset, src + done, n);
    done += n;
    g.position += n;
    g.size = std::max(g.size, g.position);
  }
  return g.status < 0 ? 0 : done;
}

// Reads from the read position; the number of bytes moved.
std::int32_t Read(UndoGeneration& g, void* data, std::int32_t count) {
  auto* dst = static_cast<std::uint8_t*>(data);
  std::int32_t done = 0;
  // Ends at size, so a caller asking for more gets a smaller count and must compare it with what
  // it wanted.
  while (done < count && g.position < g.size) {
    const std::int32_t block = g.position / kUndoBlockSize;
    const std::int32_t offset = g.position % kUndoBlockSize;
    const std::int32_t n = std::min({count - done, kUndoBlockSize - offset, g.size - g.position});
    if (g.blocks[block])
      std::memcpy(dst + done, g.blocks[block] + offset, n);
    else
      std::memset(dst + done, 0, n);
    done += n;
    g.position += n;
  }
  return done;
}

// A header has the shape of a path record: x is a layer number or a negative marker, y the byte
// count of the source, z the part bit with the selection flag. The flags are small integers, which
// a float holds exactly.
void AppendHeader(UndoGeneration& g, float x, float y, std::int32_t z) {
  const PathRecord header{kPathPen, x, y, static_cast<float>(z)};
  Append(g, &header, sizeof header);
}

std::int32_t SelectionFlag() {
  return SelectionActive ? kUndoSelectionFlag : 0;
}

// A whole file behind its header; a file that is missing or cannot be opened
// leaves a header of size 0 (the open failure is logged by the wrapper).
void AppendFile(UndoGeneration& g, const std::string& name, float x, std::int32_t bit,
                std::vector<std::uint8_t>& buffer) {
  const std::int32_t z = bit | SelectionFlag();
  if (!FileExistsEx(name)) {
    AppendHeader(g, x, 0, z);
    return;
  }
  FileRec f;
  const int errorBefore = ErrorState;
  FileAssign(f, name);
  FileReset(f, 1, 0);
  if (!f.isOpen()) {
    AppendHeader(g, x, 0, z);
    return;
  }
  // Puts back the value from before the open, so an open that succeeds leaves ErrorState
  // unchanged. The failure branch above returns without doing so.
  ErrorState = errorBefore;
  AppendHeader(g, x, static_cast<float>(FileSizeChecked(f)), z);
  const std::int32_t chunk = bit == kUndoProperties ? kPropertyChunk : kFileChunk;
  for (;;) {
    std::int32_t got = 0;
    FileBlockReadL(f, buffer.data(), chunk, got);
    // A short block marks the end of the file. A file that is an exact multiple of the chunk takes
    // one more pass, which gets 0 bytes. A refused append also ends the loop, with the reason left
    // in g.status.
    if (got <= 0 || Append(g, buffer.data(), got) != got || got < chunk) break;
  }
  FileClose(f);
}

// The header of HS01.TMP and the first 160 bytes of each object its count
// names; objects the file does not hold are stored as zeros.
void AppendTextObjects(UndoGeneration& g) {
  const std::int32_t z = kUndoTextObjects | SelectionFlag();
  const std::int64_t size =
      FileExistsEx(kTextObjectFileName) ? FileSizeByName(kTextObjectFileName) : 0;
  FileRec f;
  std::uint8_t header[kSldHeaderSize] = {};
  bool haveHeader = false;
  if (size >= kSldHeaderSize) {
    const int errorBefore = ErrorState;
    FileAssign(f, kTextObjectFileName);
    FileReset(f, 1, 0);
    if (f.isOpen()) {
      ErrorState = errorBefore;
      std::int32_t got = 0;
      FileBlockReadL(f, header, kSldHeaderSize, got);
      haveHeader = got == kSldHeaderSize;
    }
  }
  if (!haveHeader) {
    AppendHeader(g, -2, 0, z);
    return;
  }
  // y is the size of the file, not the number of bytes stored here. WriteTextObjectsBack uses it
  // only to see whether a header follows, and takes the length of the rest from the count in that
  // header.
  AppendHeader(g, -2, static_cast<float>(size), z);
  Append(g, header, kSldHeaderSize);
  std::int16_t count = 0;
  std::memcpy(&count, header + offsetof(SldHeaderRecord, TextCount), sizeof count);
  for (int i = 0; i < count; ++i) {
    // Created anew for each object, so a short or failed read leaves zeros rather than bytes of
    // the object before. Storing a full object each time keeps the stream in step with the count.
    std::uint8_t object[kTextObjectSize] = {};
    SysSeek(f, kSldHeaderSize + static_cast<std::int64_t>(i) * kTextObjectSlotSize);
    IOResult();
    std::int64_t got = 0;
    SysBlockRead(f, object, kTextObjectSize, got);
    IOResult();
    if (Append(g, object, kTextObjectSize) != kTextObjectSize) break;
  }
  FileClose(f);
}

// The 13 bytes are the part header. A missing or empty file counts as 0.
std::int64_t FileEstimate(const std::string& name) {
  const std::int64_t size = FileExistsEx(name) ? FileSizeByName(name) : 0;
  return size > 0 ? size + 13 : 0;
}

// Works from the record count at 13 bytes a record plus the part header: 100 records give 1313.
std::int64_t LayerEstimate(int layer) {
  const std::string name = LayerFileName(layer);
  if (!FileExistsEx(name)) return 0;
  const std::int32_t records = DatRecordCount(name);
  return records > 0 ? static_cast<std::int64_t>(records) * 13 + 13 : 0;
}

// Used by both Estimate and Capture, so that they mean the same layer even when CurrentLayer is
// out of range.
int ClampedCurrentLayer() {
  return std::clamp<int>(CurrentLayer, 0, PenMaxIndex);
}

// Follows the same conditions as Capture, so a part added there needs its line here. The sum only
// allows an early refusal; a capture that still runs out of blocks is caught by its status.
std::int64_t Estimate(std::uint16_t mask) {
  std::int64_t total = 0;
  if (mask & kUndoCurrentLayer) total += LayerEstimate(ClampedCurrentLayer());
  if ((mask & kUndoSelection) && SelectionActive) total += FileEstimate(kSelectionFileName);
  if (mask & kUndoAllLayers)
    for (int n = 0; n <= PenMaxIndex; ++n) total += LayerEstimate(n);
  if (mask & kUndoTextObjects) total += FileEstimate(kTextObjectFileName);
  if (mask & kUndoProperties) total += FileEstimate(kPropertyFileName);
  if (mask & kUndoIntermediate) total += FileEstimate(kIntermediateFileName);
  if (mask & kUndoScratchFile) total += FileEstimate(UndoScratchFileName);
  if (mask & kUndoWorkArea) total += kWorkAreaEstimate;
  return total;
}

// The whole capture of mask into g; false when g broke on the way.
bool Capture(UndoGeneration& g, std::uint16_t mask) {
  HideCursor();
  std::vector<std::uint8_t> buffer(kPropertyChunk);
  ClearGeneration(g);
  // This leading header records the whole requested mask, including a selection part that is
  // skipped below because no selection is active. Undo and redo read it back through CapturedMask.
  AppendHeader(g, -1, 1, mask | SelectionFlag());
  const int layer = ClampedCurrentLayer();
  if (mask & kUndoCurrentLayer)
    AppendFile(g, LayerFileName(layer), layer, kUndoCurrentLayer, buffer);
  if ((mask & kUndoSelection) && SelectionActive)
    AppendFile(g, kSelectionFileName, layer, kUndoSelection, buffer);
  if (mask & kUndoAllLayers)
    for (int n = 0; n <= PenMaxIndex; ++n)
      AppendFile(g, LayerFileName(n), n, kUndoAllLayers, buffer);
  if (mask & kUndoTextObjects) AppendTextObjects(g);
  if (mask & kUndoProperties) AppendFile(g, kPropertyFileName, -3, kUndoProperties, buffer);
  if (mask & kUndoIntermediate) AppendFile(g, kIntermediateFileName, -4, kUndoIntermediate, buffer);
  if (mask & kUndoScratchFile)
    AppendFile(g, UndoScratchFileName, ScratchLayerNumber, kUndoScratchFile, buffer);
  if (mask & kUndoWorkArea) {
    // x is -4 here as for the intermediate file; WriteBack tells the parts apart by z. The length
    // read back is sizeof WorkArea, not y.
    AppendHeader(g, -4, 2, kUndoWorkArea | SelectionFlag());
    Append(g, &WorkArea, sizeof WorkArea);
  }
  // Rewinds for reading. Append writes at the same position, so nothing may be appended after
  // this.
  g.position = 0;
  return g.status == 0;
}

// Callers reach this before they have changed a store or a file, so after the message the drawing
// and the older generations stand as they were.
void RefuseCapture() {
  MessageAreaShowLine(0, "Too little storage capacity for data back-up.", 261, 12);
  MessageAreaShowLine(1, "UnDo is not available!", 261, 12);
  SignalEvent();
}

// Writes count bytes of g to a new file of name.
void WriteFileBack(UndoGeneration& g, const std::string& name, std::int32_t count,
                   std::vector<std::uint8_t>& buffer) {
  FileRec f;
  FileAssign(f, name);
  // Done even for a count of 0, so a file that was missing at capture time comes back as an empty
  // one.
  FileRewrite(f, 1);
  while (count > 0) {
    const std::int32_t n = Read(g, buffer.data(), std::min(count, kFileChunk));
    if (n <= 0) break;
    std::int32_t written = 0;
    // The bytes are read from g even when the file did not open. Skipping the read would leave the
    // position inside this part, and WriteBack would take file data for the next header.
    if (f.isOpen()) FileBlockWriteL(f, buffer.data(), n, written);
    count -= n;
  }
  if (f.isOpen()) FileClose(f);
}

// The header, then each stored object in its slot with a zeroed frame.
void WriteTextObjectsBack(UndoGeneration& g, std::int32_t sourceSize) {
  // A capture without a readable text header stored a size of 0 and no data, so there is nothing
  // to read from g here.
  if (sourceSize < kSldHeaderSize) {
    CreateEmptyFile(kTextObjectFileName);
    LoadTextObjectHeader();
    return;
  }
  std::uint8_t header[kSldHeaderSize] = {};
  Read(g, header, kSldHeaderSize);
  std::int16_t count = 0;
  std::memcpy(&count, header + offsetof(SldHeaderRecord, TextCount), sizeof count);
  std::vector<std::uint8_t> bytes(header, header + kSldHeaderSize);
  for (int i = 0; i < count; ++i) {
    std::uint8_t slot[kTextObjectSlotSize] = {};
    // Advances by kTextObjectSize, the amount AppendTextObjects stored, while the file gets the
    // full slot size.
    Read(g, slot, kTextObjectSize);
    bytes.insert(bytes.end(), slot, slot + kTextObjectSlotSize);
  }
  FileRec f;
  FileAssign(f, kTextObjectFileName);
  FileRewrite(f, 1);
  if (f.isOpen()) {
    std::int32_t written = 0;
    FileBlockWriteL(f, bytes.data(), static_cast<std::int32_t>(bytes.size()), written);
    FileClose(f);
  }
  LoadTextObjectHeader();
}

// Writes every part of g back where it came from; false when g holds no
// capture.
bool WriteBack(UndoGeneration& g) {
  g.position = 0;
  PathRecord first{};
  // The x of -1 marks the leading header. The check comes before the first write, so a generation
  // without it changes no file.
  if (Read(g, &first, sizeof first) != sizeof first || first.type != kPathPen || first.x != -1)
    return false;
  std::vector<std::uint8_t> buffer(kFileChunk);
  bool selection = (static_cast<std::int32_t>(first.z) & kUndoSelectionFlag) != 0;
  while (g.position < g.size) {
    PathRecord h{};
    if (Read(g, &h, sizeof h) != sizeof h || h.type != kPathPen) break;
    const std::int32_t z = static_cast<std::int32_t>(h.z);
    const std::int32_t bytes = static_cast<std::int32_t>(h.y);
    const int layer = static_cast<int>(h.x);
    // Taking the flag away leaves the single part bit: a selection stored as 130 (2 + 128) becomes
    // 2.
    switch (z & ~kUndoSelectionFlag) {
      case kUndoCurrentLayer:
      case kUndoAllLayers:
        WriteFileBack(g, LayerFileName(layer), bytes, buffer);
        break;
      case kUndoSelection:
        WriteFileBack(g, kSelectionFileName, bytes, buffer);
        break;
      case kUndoTextObjects:
        WriteTextObjectsBack(g, bytes);
        break;
      case kUndoProperties:
        WriteFileBack(g, kPropertyFileName, bytes, buffer);
        break;
      case kUndoIntermediate:
        WriteFileBack(g, kIntermediateFileName, bytes, buffer);
        break;
      case kUndoScratchFile:
        WriteFileBack(g, UndoScratchFileName, bytes, buffer);
        break;
      case kUndoWorkArea:
        Read(g, &WorkArea, sizeof WorkArea);
        break;
      default:
        // The length of an unknown part cannot be told, so the walk ends here instead of searching
        // for another header.
        g.position = g.size;
        break;
    }
  }
  g.position = 0;
  // Set after the files are back, from the flag of the leading header. If no selection was active
  // at capture time, this drops the present one even though its file was not rewritten.
  SelectionActive = selection;
  LayerRecordCountsRefresh();
  return true;
}

// Gives the parts to capture before a restore. A stored 131 (1 + 2 + 128) yields 3, so the present
// selection is kept for the reverse step even if none was active in g. Leaves the position at 0.
std::uint16_t CapturedMask(UndoGeneration& g) {
  g.position = 0;
  PathRecord first{};
  Read(g, &first, sizeof first);
  g.position = 0;
  return static_cast<std::uint16_t>(static_cast<std::int32_t>(first.z) & ~kUndoSelectionFlag);
}

}  // namespace

void UndoInit() {
  // A second start frees what the generations held instead of losing it.
  if (UndoStore) {
    for (int i = 0; i < kUndoGenerations; ++i) ClearGeneration(UndoStore[i]);
  } else {
    UndoStore = new UndoGeneration[kUndoGenerations];
    // Plain new[] leaves the members undefined, and ClearGeneration would pass such pointers to
    // std::free.
    std::memset(UndoStore, 0, sizeof(UndoGeneration) * kUndoGenerations);
  }
  if (RedoStore) {
    for (int i = 0; i < kRedoGenerations; ++i) ClearGeneration(RedoStore[i]);
  } else {
    RedoStore = new UndoGeneration[kRedoGenerations];
    std::memset(RedoStore, 0, sizeof(UndoGeneration) * kRedoGenerations);
  }
}

// The blocks go first, since delete[] releases only the structs. With both pointers null again, a
// later UndoSaveState allocates the stores anew.
void UndoFree() {
  if (UndoStore)
    for (int i = 0; i < kUndoGenerations; ++i) ClearGeneration(UndoStore[i]);
  if (RedoStore)
    for (int i = 0; i < kRedoGenerations; ++i) ClearGeneration(RedoStore[i]);
  delete[] UndoStore;
  delete[] RedoStore;
  UndoStore = nullptr;
  RedoStore = nullptr;
}

// UndoInit does not call this itself.
void DeleteOldReliefBackups() {
  for (int n = 0; n < kReliefBackupGenerations; ++n) DeleteFileIfExists(ReliefBackupName(n));
  for (int n = 0; n < 2; ++n) DeleteFileIfExists(ReliefRedoName(n));
}

void UndoSaveState(std::uint16_t mask) {
  if (!UndoStore) UndoInit();
  if (Estimate(mask) >= kUndoMaxBytes) {
    RefuseCapture();
    return;
  }
  // The capture goes into a generation of its own first, so that a capture
  // that runs out of memory leaves the older generations untouched.
  std::unique_ptr<UndoGeneration> fresh;
  if (mask != 0) {
    fresh = NewGeneration();
    if (!Capture(*fresh, mask)) {
      ClearGeneration(*fresh);
      RefuseCapture();
      return;
    }
  }
  // A new change makes the redo state outdated. This waits until the capture has succeeded, so a
  // refusal keeps redo available.
  for (int i = 0; i < kRedoGenerations; ++i) ClearGeneration(RedoStore[i]);
  ClearGeneration(UndoStore[kUndoGenerations - 1]);
  // Runs from the oldest end so that each target was just emptied: 3 to 4, 2 to 3, 1 to 2, 0 to 1.
  // The other direction would meet full targets, which MoveGeneration refuses.
  for (int i = kUndoGenerations - 1; i > 0; --i) MoveGeneration(UndoStore[i - 1], UndoStore[i]);
  // With mask 0, generation 0 stays empty, and UndoRestore returns false while it is the newest.
  if (fresh) {
    ClearGeneration(UndoStore[0]);
    MoveGeneration(*fresh, UndoStore[0]);
  }
}

bool UndoRestore() {
  if (!UndoStore || UndoStore[0].size == 0) return false;
  const std::uint16_t mask = CapturedMask(UndoStore[0]);
  std::unique_ptr<UndoGeneration> replaced = NewGeneration();
  // Must precede WriteBack, which overwrites these same files. If it fails, nothing has been
  // written and the undo can be tried again.
  if (!Capture(*replaced, mask)) {
    ClearGeneration(*replaced);
    RefuseCapture();
    return false;
  }
  WriteBack(UndoStore[0]);
  // Each undo replaces redo generation 0, so only the latest undo can be redone.
  ClearGeneration(RedoStore[0]);
  MoveGeneration(*replaced, RedoStore[0]);
  ClearGeneration(UndoStore[0]);
  // Runs upward because slot 0 is the free one; each move then empties the slot that the next move
  // fills.
  for (int i = 1; i < kUndoGenerations; ++i) MoveGeneration(UndoStore[i], UndoStore[i - 1]);
  return true;
}

bool RedoRestore() {
  if (!RedoStore || RedoStore[0].size == 0) return false;
  const std::uint16_t mask = CapturedMask(RedoStore[0]);
  std::unique_ptr<UndoGeneration> current = NewGeneration();
  // Taken before the files are overwritten; it becomes undo generation 0 below.
  if (!Capture(*current, mask)) {
    ClearGeneration(*current);
    RefuseCapture();
    return false;
  }
  WriteBack(RedoStore[0]);
  // The redo state is used up, so a second redo in a row returns false.
  ClearGeneration(RedoStore[0]);
  ClearGeneration(UndoStore[kUndoGenerations - 1]);
  for (int i = kUndoGenerations - 1; i > 0; --i) MoveGeneration(UndoStore[i - 1], UndoStore[i]);
  MoveGeneration(*current, UndoStore[0]);
  return true;
}

std::int32_t UndoGenerationSize(const UndoGeneration& g) {
  return g.size;
}

// Copies by block without touching the position, so a generation can be inspected at any time. A
// size of 40000 takes 32768 bytes from block 0 and 7232 from block 1; a missing block stays zeros.
std::string UndoGenerationBytes(const UndoGeneration& g) {
  std::string bytes(static_cast<std::size_t>(g.size), '\0');
  for (std::int32_t at = 0; at < g.size; at += kUndoBlockSize) {
    const std::uint8_t* block = g.blocks[at / kUndoBlockSize];
    if (block) std::memcpy(bytes.data() + at, block, std::min(kUndoBlockSize, g.size - at));
  }
  return bytes;
}

}  // namespace pelo
