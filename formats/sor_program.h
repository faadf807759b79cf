#pragma once
// The SOR program interpreter: the text programs of engraving machines, a
// main section and subprograms of move, draw, arc, circle, rectangle, tool
// and call statements, run into path records (moves 11, draws 10, 3D draws
// 12 with z negated, tool records 128).
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/path_record.h"

namespace pelo {

enum SorError : std::int16_t {
  kSorOk = 0,
  kSorStopped = 1,       // Esc confirmed, or an "O" without its direction sign
  kSorNestedPr = 2,      // a "PR" line inside a section without "END" yet
  kSorTooManySubs = 3,   // a "PR" line with the section table full
  kSorNoMain = 4,        // no section "MAIN"
  kSorWriteFailed = 5,   // the target came short
  kSorNoNumber = 6,      // a number is missing
  kSorBadNumber = 7,     // a number cannot be read
  kSorRounding = 8,      // a corner cannot be rounded
  kSorCallDepth = 9,     // calls nested deeper than kSorMaxCallDepth (also a call of itself)
  kSorRepeatCount = 10,  // a call repeated more than kSorMaxRepeat times
  kSorRecordLimit = 11,  // the run would write more than its record limit
  kSorStepLimit = 12,    // the run would carry out more than its statement limit
  kSorTimeLimit = 13,    // the run took longer than its time limit (the preview's)
  kSorTooLong = 14,      // the program has more than kSorMaxLines lines
  kSorNoFile = 15,       // the file is missing, a folder or empty
};

inline constexpr int kSorMaxCallDepth = 32;
inline constexpr std::int64_t kSorMaxRepeat = 10000;
inline constexpr std::size_t kSorMaxLines = 1'000'000;
inline constexpr std::size_t kSorSectionSlots = 1000;
inline constexpr std::size_t kSorLineChars = 59;
inline constexpr std::size_t kSorUnknownChars = 255;

// What one run may do. The import runs with the defaults; the file-dialog
// preview, which runs a program merely because it is selected, with fewer
// records, a deadline and no Esc question.
struct SorRunLimits {
  std::size_t maxRecords = 2'000'000;
  std::int64_t maxSteps = 20'000'000;
  std::chrono::milliseconds maxTime{0};  // 0: none
  bool checkEsc = true;
};
SorRunLimits SorPreviewLimits();

struct SorRunResult {
  std::int16_t error = kSorOk;
  std::vector<PathRecord> records;  // what was written up to the end or the error
  std::string unknownKeywords;      // each followed by one blank, at most 255 characters
};

// Both passes over the program lines (without their line ends).
SorRunResult RunSorProgram(const std::vector<std::string>& lines, const SorRunLimits& limits = {});

// Runs the SOR file and rewrites target with the records. When there is no
// file of the name (or a folder, or an empty file) the error is kSorNoFile
// and target and text stay as they are. text receives the unknown keywords,
// cut to maxText characters.
void ImportSorFile(const std::string& sorName, const std::string& target, std::string& text,
                   std::int16_t& error, std::size_t maxText = kSorUnknownChars,
                   const SorRunLimits& limits = {});

// The preview's run: the program into target under SorPreviewLimits; true
// when target holds records.
bool SorPreviewToPathFile(const std::string& sorName, const std::string& target);

}  // namespace pelo
