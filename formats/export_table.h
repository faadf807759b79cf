#pragma once
// The table of export formats that the export menu lists, and the list of
// the three export commands used last (settings section 21).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pelo {

// A row holds 23 characters: the caption (format name and file type,
// padded with blanks) in characters 1 to 19 and the command number in four
// digits in characters 20 to 23.
constexpr int kExportRowCaptionLength = 19;
constexpr int kExportRowLength = 23;
constexpr int kExportTableRows = 25;
using ExportTableRow = std::string;
using ExportTableRows = std::array<ExportTableRow, kExportTableRows>;

// The fixed rows, in menu order.
const ExportTableRows& ExportTable();

// Characters 20 to 23 of the row as a number; 0 when they are not one.
std::int16_t ExportRowCommand(std::string_view row);
// Characters 1 to 19 of the row.
std::string ExportRowCaptionText(std::string_view row);

// The three export commands of section 21, newest first.
std::array<std::uint16_t, 3> ExportRecentCommands();
// Moves command to the front of the list (the entries before it move one
// place down; a new command drops the oldest) and stores section 21. The
// section is read afresh, so what a routine stored in its other fields in
// the meantime stays.
void ExportRecentPush(std::uint16_t command);

}  // namespace pelo
