#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/path_record.h"
#include "platform/quiet_files.h"  // PathList

namespace pelo {

// Flags of PathFileCopy.
constexpr int kCopyCreate = 1;       // create the target anew instead of appending
constexpr int kCopyDraw = 4;         // draw every record while copying
constexpr int kCopyDropHeaders = 8;  // drop bounds and tool header records
constexpr int kCopyDropPens = 16;    // drop pen records (type 128)

// Modes of PathFileTransform.
constexpr int kTransformShift = 1;    // x + v.x, y + v.y
constexpr int kTransformMirrorX = 2;  // v.x - x
constexpr int kTransformMirrorY = 3;  // v.y - y
constexpr int kTransformScale = 4;    // about the centre by v.x and v.y

// The bounding box of a path file or 2D path file; a leading bounds pair is
// taken as it stands when it is wider and higher than 0.1.
void PathFileBounds(std::string_view name, PathBounds& bounds);

void PathFileCopy(std::string_view source, std::string_view target, int flags, std::int16_t colour);

// The in-place operations write the changed file into a scratch file beside
// it, which replaces the file only when every block was written; a short
// write shows message 8 and leaves the file as it was.
void PathFileTransform(std::string_view name, const PathRecord2D& centre,
                       const PathRecord2D& values, int mode);
// Rewrites a path file block by block through the same scratch file; change
// may alter the records of each block in place. True when the file was
// replaced whole.
bool PathFileRewrite(std::string_view name,
                     const std::function<void(PathRecord* records, std::int32_t count)>& change);
void PathFileRotate(std::string_view name, const PathRecord2D& centre, float angle);

// The scratch file that an in-place rewrite of name writes first.
std::string RewriteScratchName(std::string_view name);

// In-memory lists, read and written in one transfer through the logging
// wrappers. Alloc gives count records (0 when memory fails).
std::int32_t AllocPathList(PathList& list);
std::int32_t FreePathList(PathList& list);
void LoadPathList(std::string_view name, PathList& list);
void SavePathList(std::string_view name, const PathList& list, std::int32_t& written);

}  // namespace pelo
