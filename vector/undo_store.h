#pragma once
// The undo generations of the drawing: before a change the files it is about
// to change are copied into memory as the newest of five generations, byte
// for byte behind 13-byte part headers, so that undo can write them back.
#include <cstddef>
#include <cstdint>
#include <string>

namespace pelo {

inline constexpr int kUndoGenerations = 5;
inline constexpr int kRedoGenerations = 2;
inline constexpr std::int32_t kUndoBlockSize = 32768;
inline constexpr int kUndoMaxBlocks = 4000;
inline constexpr std::int64_t kUndoMaxBytes =
    static_cast<std::int64_t>(kUndoBlockSize) * kUndoMaxBlocks;

// Status of a generation: 0 ok, -1 a block allocated twice or a move onto a
// generation that is not empty, -2 more blocks needed than a generation has
// or a block that could not be allocated.
inline constexpr std::int16_t kUndoErrLogic = -1;
inline constexpr std::int16_t kUndoErrFull = -2;

struct UndoGeneration {
  std::int32_t size;      // high-water mark of the write position
  std::int32_t position;  // next byte to write or read
  std::uint8_t* blocks[kUndoMaxBlocks];
  std::int16_t status;
};

// The parts a capture holds, in the order they are stored.
enum UndoPart : std::uint16_t {
  kUndoCurrentLayer = 1,
  kUndoSelection = 2,  // only while the selection is active
  kUndoAllLayers = 4,
  kUndoTextObjects = 8,
  kUndoProperties = 16,
  kUndoIntermediate = 32,
  kUndoScratchFile = 64,
  kUndoWorkArea = 256,
};
// Set in the z of every header while the selection was active.
inline constexpr std::int32_t kUndoSelectionFlag = 128;

// Allocates the generations empty; at program start the relief backups of
// the last session are removed as well (DeleteOldReliefBackups).
void UndoInit();
void UndoFree();
void DeleteOldReliefBackups();

// Shifts the generations back by one and captures the parts of mask into
// generation 0 (mask 0 only shifts). A capture that would not fit, or whose
// blocks cannot be allocated, is refused with two message lines and leaves
// every generation as it was.
void UndoSaveState(std::uint16_t mask);

// Writes generation 0 back into its files, keeps what it replaced as redo
// generation 0 and moves the older generations up. False when there is
// nothing to undo or the current state could not be kept.
bool UndoRestore();
// Puts back what the last undo replaced; that state becomes undoable again.
bool RedoRestore();

// Bytes held by a generation, and a copy of them (for inspection).
std::int32_t UndoGenerationSize(const UndoGeneration& g);
std::string UndoGenerationBytes(const UndoGeneration& g);

}  // namespace pelo
