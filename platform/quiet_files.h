#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/path_record.h"

namespace pelo {

// Quiet file wrappers: the primitives of the logging family, but a failure
// only leaves an IoErrorCode in OperationState; nothing is logged. Each first
// discards a pending I/O result.
void CloseQuiet(FileRec& f);
void ResetQuiet(FileRec& f, std::uint32_t recSize, int openMode = 2);
bool ResetTextQuiet(TextFile& f);
void RewriteQuiet(FileRec& f, std::uint32_t recSize);
void RewriteQuietReplacing(FileRec& f, std::uint32_t recSize);  // see SysRewriteReplacing
void BlockReadQuiet(FileRec& f, void* buffer, std::int32_t count, std::int32_t& got);
void BlockWriteQuiet(FileRec& f, const void* buffer, std::int32_t count, std::int32_t& written);
void ReadLnLFQuiet(TextFile& f, std::string& line, std::size_t maxLen = 255);
void DeleteFileQuiet(std::string_view name);
// Replaces a file of the new name in one atomic rename, and only while
// OperationState holds no code: the target is never removed when the rename
// does not happen.
void RenameFileQuiet(std::string_view oldName, std::string_view newName);

// Path records in memory: the array, its count and its capacity.
struct PathList {
  PathRecord* records = nullptr;
  std::int32_t count = 0;
  std::int32_t capacity = 0;
};
void AllocPathList2(PathList& list);  // room for count records
void FreePathList2(PathList& list);
void LoadPathListQuiet(std::string_view name, PathList& list);
void SavePathListQuiet(std::string_view name, const PathList& list, std::int32_t& written);
void AppendPathListQuiet(std::string_view name, const PathList& list, std::int32_t& written);
std::int32_t PathFileRecordCountQuiet(std::string_view name);
// Widens the (first emptied) bounds by the draw, move and 3D draw records.
void PathFileXYBounds(std::string_view name, PathBounds2D& bounds);
bool PathFileOutsideXYBounds(std::string_view name, const PathBounds2D& bounds);
void XYBoundsInit2(PathBounds2D& bounds);
void XYZBoundsInit2(PathBounds& bounds);
void PathRecordClear2(PathRecord& record);
void XYBoundsGrow(PathBounds2D& bounds, float d);
void XYBoundsUnion(const PathBounds2D& a, const PathBounds2D& b, PathBounds2D& result);
void CreateEmptyFileQuiet(std::string_view name);
// Copies byte for byte; append writes after the target's end, otherwise the
// target is created anew.
void CopyOrAppendFile(std::string_view source, std::string_view target, bool append);
// Copies between 13-byte (.LG1, .TMP) and 9-byte (.H2R, .PLI) path files,
// converting the records; an unknown kind sets OperationState 1.
void CopyPathFileConvert(std::string_view source, std::string_view target, bool overwrite);
// 0 for 13-byte path records, 1 for 9-byte ones, 2 unknown.
int PathFileKindByName(std::string_view name);

// Relief tool-path scratch files and the editing database.
void PLayerTempName(int n, std::string& name);
void DeletePLayerFiles(int from);
void CamEditDbReset();

}  // namespace pelo
