#pragma once

#include <cstddef>  // offsetof, used by path_record.h
#include <cstdint>
#include <string>

#include "platform/file_io.h"
#include "platform/path_record.h"
#include "platform/tool_header.h"
#include "platform/tool_record.h"

namespace pelo {

// Puts the values of a tool into the eight records 150..157 of a header
// block held in memory. Type bytes are not touched; x and y of the 155
// record and the bytes past each name part keep their values.
void ToolToHeaderToolRecords(const ToolRecord& tool, PathRecord records[8]);

// Sets tool to the default tool with colour 0 and applies the tool records
// at the start of the path file `name`, up to and including the first 157.
void ReadToolHeaderFile(const std::string& name, ToolRecord& tool);

// Writes the values of tool into the eight tool records at record recNo of
// a path file open with 13-byte records, or of the file in a file slot.
// Nothing is written unless the eight records there are the types 150..157.
void RewriteToolHeaderBlock(FileRec& file, std::int32_t recNo, const ToolRecord& tool);
void RewriteToolHeaderBlockInSlot(int slot, std::int32_t recNo, const ToolRecord& tool);

}  // namespace pelo
