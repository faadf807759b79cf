#pragma once

#include <cstdint>

namespace pelo {

// The last error of file input and output and of path computations, reported
// by the main loop after every command. 0 none, 1 stopped by the user,
// IoErrorCode values 1001..1011, 2..14 offsets, 40..45 hatching, 100..105
// contour paths, 200 unsupported picture format.
inline std::int32_t ErrorState = 0;

// Status word of the quiet file wrappers and of the engines.
inline std::uint16_t OperationState = 0;

enum IoErrorCode : std::int32_t {
  kIoOpenExisting = 1001,  // FileReset
  kIoCreateText = 1002,    // FileRewriteText
  kIoOpenText = 1003,      // FileResetText
  kIoAssignClose = 1004,   // FileAssign, FileClose
  kIoErase = 1005,         // FileErase
  kIoRename = 1006,        // FileRename, RenameFileEx
  kIoEmptyNameReadLn = 1007,
  kIoCreate = 1008,  // FileRewrite
  kIoSetAttr = 1009,
  kIoPosSize = 1010,
  kIoBlockReadWrite = 1011,
};

}  // namespace pelo
