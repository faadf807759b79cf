#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pelo {

// The event log MENUREC.TXT in the program folder: lines of "#", the number
// in at least four digits, " : ", the text and CR LF, at most 80 characters.
inline constexpr const char* kEventLogName = "MENUREC.TXT";
inline constexpr std::size_t kEventLogLineMax = 80;

// Appends one line. The log is never created here (start-up does that); when
// it cannot be opened the line is lost. ErrorState is the caller's again
// afterwards in every case.
void LogLine(std::int32_t number, std::string_view text);

// LogLine with number 0 and the text followed by a blank, the date and the
// time ("21.12.26  14:03:07 h ").
void LogLineTimed(std::string_view text);

// Marks the latest line of that number with " : AbbruchEsc", once.
void LogMarkAborted(std::int32_t number);

// The line LogLine writes for number and text, line end included.
std::string EventLogLine(std::int32_t number, std::string_view text);

// True while the log file itself is being worked on: the wrappers and the
// I/O check then write no lines of their own.
bool EventLogBusy();

}  // namespace pelo
