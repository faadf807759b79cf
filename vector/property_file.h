#pragma once
// Object properties: one line of text per property number, kept in
// EIGENSCH.TMP and referred to by the z value of a move record
// (z = -(1000 + n)).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/file_io.h"

namespace pelo {

inline constexpr const char* kPropertyFileName = "EIGENSCH.TMP";
inline constexpr const char* kPropertyBackupName = "EIGENSCH.BAK";
inline constexpr const char* kPropertyInsertName = "EIGENSCH.DAT";
constexpr int kPropertyMaxNumber = 31999;
constexpr std::size_t kPropertyListMax = 5000;
// Longer texts would lose their line end in a 255-character line.
constexpr std::size_t kPropertyTextMax = 253;

// The property a z value refers to; -1 for none.
int PropertyNumberFromZ(float z);
// "#000012" for 12; more digits are written in full.
std::string PropertyHeaderLine(std::int32_t number);
// The number of a header line, or -1 when the line is no header.
std::int32_t PropertyHeaderNumber(const std::string& line);

// The text of property n in EIGENSCH.TMP; empty when it has none.
std::string ReadPropertyText(std::int32_t number);
// Highest number in EIGENSCH.TMP plus 1 (creates the file when missing).
std::int32_t NextPropertyNumber();
// Rewrites EIGENSCH.TMP with the text under number n (the old file becomes
// EIGENSCH.BAK); false when the new file could not be written whole.
bool StorePropertyText(std::int32_t number, const std::string& text);

// The distinct property numbers that the vectors of a drawing refer to, in
// the order they were first met.
struct PropertyList {
  std::vector<std::int32_t> numbers;
};
void PropertyListAdd(PropertyList& list, float z);

// Writes the header and text lines of the listed properties to an open file
// of record size 1; false on a short write.
bool WriteReferencedProperties(FileRec& file, const PropertyList& list);

// Takes over the bytes start..end of an open drawing file (record size 1) as
// the properties. Without merge they replace EIGENSCH.TMP; with merge each
// entry is added, and one whose number holds a text already gets the next
// free number: renumbered maps each such old number to its new one.
void ExtractProperties(FileRec& file, std::int64_t start, std::int64_t end, bool merge,
                       std::map<std::int32_t, std::int32_t>* renumbered = nullptr);

}  // namespace pelo
