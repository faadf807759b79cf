#pragma once
// Copying one value, or a whole tool, between records of a tool table. A
// selector names what is copied, by the number of the tool library's row:
// 0 the whole record but its colour, 9 the name, 10..20 the values of the
// basic page, 21..23 the step page's values (what 22 and 23 hold depends
// on the page).
#include <array>
#include <string>

#include "platform/tool_record.h"

namespace pelo {

constexpr int kCopyWholeTool = 0;

using ToolFlags = std::array<bool, kToolCount>;

// page: the detail page of the dialog (0 basic, 1 pass depths, 2 step
// values, 3 step and plunge angle). A selector that names nothing on that
// page copies nothing.
void CopyToolField(const ToolRecord& source, ToolRecord& dest, int selector, int page);

// From tools[current] into every tool 0..highest but the current one; the
// number of tools written.
int CopyFieldToAllTools(ToolRecord* tools, int current, int highest, int selector, int page);
// The same, limited to the tools whose flag is set.
int CopyFieldToListedTools(ToolRecord* tools, const ToolFlags& flags, int current, int highest,
                           int selector, int page);

// Marks the tools that a typed list such as "1,3,7-11 15" names. Numbers
// are separated by commas or blanks, a dash joins the ends of a range
// (blanks after the dash are ignored). False, with the flags in an
// unspecified state, when a number is not a 16-bit number, lies outside
// 0..199, or a range runs downwards.
bool MarkToolNumbers(const std::string& text, ToolFlags& flags);

}  // namespace pelo
