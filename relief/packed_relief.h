#pragma once
// The packed relief file (.HRP): the header as tagged items, then one record
// per row: a repeat of the row before, a raw row, or a packed row of absolute
// values, small differences and runs of equal values. Little-endian, no
// padding.
#include <cstdint>
#include <string>
#include <vector>

#include "relief/relief_header.h"

namespace pelo {

// Header tags 1 to 14 carry the fields; 60 ends the header.
inline constexpr std::uint8_t kHrpTagKind = 1, kHrpTagRowFormat = 2, kHrpTagRows = 3,
                              kHrpTagColumns = 4, kHrpTagRawMin = 5, kHrpTagRawMax = 6,
                              kHrpTagXStep = 7, kHrpTagYStep = 8, kHrpTagZStep = 9,
                              kHrpTagXOrigin = 10, kHrpTagYOrigin = 11, kHrpTagZOrigin = 12,
                              kHrpTagShortText = 13, kHrpTagName = 14, kHrpTagEnd = 60;
// First bytes of the row records.
inline constexpr std::uint8_t kHrpPackedRow = 0, kHrpRawRow = 10, kHrpRepeatRow = 11;
// Codes inside a packed row: an absolute value; 64 + n - 1 for n differences;
// 128 + n - 1 for n columns of the running value (n = 1..64).
inline constexpr std::uint8_t kHrpAbsolute = 63, kHrpDifferences = 64, kHrpEqualRun = 128;
inline constexpr int kHrpLongestRun = 64;

// The header items of a header in tag order, the end tag last; the kind is
// always written as 2.
void PackReliefHeader(const ReliefHeader& header, std::vector<std::uint8_t>& out);
// The packed form of one row: the row code 0, the value of column 0, then the
// codes until every column has its value.
void PackReliefRow(const std::int16_t* values, int columns, std::vector<std::uint8_t>& out);
// The record of one row as the writer puts it into the file: the packed
// form, or the raw row when the packed one would be longer than the row's
// own bytes. previous is null for the first row, which never repeats.
void EncodeReliefRow(const std::int16_t* values, const std::int16_t* previous, int columns,
                     std::vector<std::uint8_t>& out);

// Writes the .HRP of a 16-bit relief file. False when no complete file was
// written: the source could not be read (quietly), it holds float rows, a
// write failed, or the user stopped with Esc; a partial file is deleted.
bool WritePackedRelief(const std::string& sourceName, const std::string& targetName);

// Decodes an .HRP into a relief file. The target always agrees with its
// header: rows the file lacks (its data end early, or a packed row is
// incomplete, shown as "Fehler!") are written as cells without height, row
// records beyond the header's count are ignored. A header without rows or
// columns is refused and nothing is written. True when every row came from
// the file.
bool ReadPackedRelief(const std::string& sourceName, const std::string& targetName);
// The header items of an .HRP as the reader takes them, unvalidated; false
// when the file cannot be read or names no rows or no columns.
bool ReadPackedReliefHeader(const std::string& sourceName, ReliefHeader& header);

}  // namespace pelo
