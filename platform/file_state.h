#pragma once
// What the file layer remembers: the program folder, the open mode and
// pending result of the file primitives, the shared block buffers, the
// layer files, the note of the current file and the loaded bitmap library.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/path_record.h"
#include "platform/pstring.h"

namespace pelo {

// The program folder with its trailing separator. Start-up sets it to the
// folder of the executable and makes that the current folder; until then it
// is empty, so names built from it are bare names in the current folder.
inline std::string ProgramFolder;

// The open mode that the next record-file open uses (0 read-only, 1
// write-only, 2 read-write).
inline int FileMode = 2;
// The pending I/O result of the primitives: 0, or the code of the last failed
// primitive (2 file not found, 3 path not found, 5 access denied, 100 read
// error, 101 write error, 102 not bound, 103 not open, ...). IOResult takes
// and clears it.
inline int IoResultPending = 0;

// The shared block buffers. Allocation and release through DatBuffers nest:
// the buffer lives until the outermost user releases it.
inline PathRecord* PathBlockBuffer = nullptr;      // 5001 records, kinds 1, 2 and memory slots
inline PathRecord2D* PathBlockBuffer2D = nullptr;  // 5001 records, kinds 3, 4
// 65535 16-bit values for kinds 9..12; owned by the relief code, which
// allocates and frees it.
inline std::int16_t* HeightRowBuffer = nullptr;

// The layer that drawing commands work on.
inline std::uint8_t CurrentLayer = 0;
// Records of each layer's file as last refreshed.
inline std::int32_t LayerRecordCount[51] = {};
// One byte per layer, nonzero when the layer is shown.
inline std::uint8_t LayerVisible[52] = {};

// The handle of the loaded bitmap library: 0 when none is loaded.
inline std::uintptr_t BitmapLibraryHandle = 0;

inline constexpr int kFileNoteLines = 4;
inline constexpr int kFileNoteLineLength = 50;

#pragma pack(push, 1)
// Each line is a length byte (0..50) and 50 characters; bytes past a line's
// length mean nothing.
struct FileNote {
  PString<50> lines[kFileNoteLines];
};
#pragma pack(pop)

static_assert(sizeof(FileNote) == 204);
static_assert(offsetof(FileNote, lines[1]) == 51);
static_assert(offsetof(FileNote, lines[2]) == 102);
static_assert(offsetof(FileNote, lines[3]) == 153);

// The note field of the current drawing header. The drawing header lives
// elsewhere later; until then this is the one current note, and the drawing
// writer takes it from here.
inline FileNote CurrentFileNote{};

}  // namespace pelo
