#pragma once
// Services between the program and the operating system: date and time
// texts, outside programs, the text clipboard, beeps and boxes, mouse
// capture, memory, disks and folders, and the numeric input evaluator.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_state.h"

namespace pelo {

// Time and date. The texts of a given moment are separate so that they can
// be checked without waiting for that moment.
void GetTimeParts(std::uint16_t& hour, std::uint16_t& minute, std::uint16_t& second,
                  std::uint16_t& hundredths);
void GetHundredths(std::uint16_t& hundredths);
// "09:07:03 h ".
void TimeString(std::string& text);
std::string TimeStringOf(const std::tm& moment);
// "05.03.26" and two blanks.
void DateString(std::string& text);
std::string DateStringOf(const std::tm& moment);
// Weekday 1 = Sunday ... 7 = Saturday.
void GetDateParts(std::uint16_t& year, std::uint16_t& month, std::uint16_t& day,
                  std::uint16_t& weekday);
// A packed DOS file stamp (date in the high word, time in the low word) as a
// date value: days since 30 December 1899 with the time as the fraction.
double FileTimeToDateValue(std::int32_t packed);
std::uint32_t TickCount();

// Outside programs. The command line is split into an argument vector
// (blanks separate, double quotes group); no shell ever sees it.
void RunProgram(std::string_view commandLine);
// Starts argv[0] with the other entries as its arguments, each passed as it
// stands (a blank in a file name stays inside its argument); no wait.
void RunProgramArgs(const std::vector<std::string>& argv);
bool RunProgramAndWait(std::string_view commandLine, bool hidden);
// Starts argv as RunProgramArgs does and waits until it ends; true when it
// was started and ended normally (its exit code is not looked at).
bool RunProgramArgsAndWait(const std::vector<std::string>& argv);
// Opens a file or a web address with the desktop's default program, without
// waiting; false when that could not be started (tests replace the host's
// document opener).
bool OpenDocument(const std::string& target);
// The milliseconds of the program's clock (the host's, which tests replace).
std::uint64_t ClockMs();
void RunProgramWaitReturn(std::string_view commandLine, int wait);
void GetWindowsDir(std::string& text);
void GetProgramPath(std::string& text, int maxLength);
void ChangeDir(std::string_view path);
void GetOsVersion(std::uint32_t& major, std::uint32_t& minor, std::uint32_t& platform);

// Memory and disks.
std::int32_t AvailPhysMemory();
std::int64_t DiskFreeBytes(int drive);
std::int64_t DiskFreeByLetter(char letter);
// The free bytes of the file system that holds the named file (its folder,
// the current one for a bare name); -1 when that cannot be asked.
std::int64_t DiskFreeBytesForFile(std::string_view fileName);

// Boxes, beeps, capture. Button sets as the platform numbers them: 0 OK,
// 1 OK and Cancel, 3 Yes, No and Cancel, 4 Yes and No, ...
void MessageBeepKind(int kind);
bool SystemModalBox(std::string_view caption, std::string_view text, int buttons);
void CaptureMouse();
void ReleaseMouse();

// Text clipboard, texts of at most 255 characters.
void ClipboardPutText(std::string_view text);
void ClipboardGetText(std::string& text);

// Number conversions. The codes are 0 on success, otherwise the 1-based
// position of the first character that does not belong to the number.
std::int32_t StrToIntVal(std::string_view text, int& code);
float StrToSingleVal(std::string_view text, int& code);
// What the user types into a number field: numbers joined by + - * x / :,
// a comma as decimal point, W turning degrees into an arc length on the
// cylinder of the NC settings. Code 255 when no number was found.
float EvalNumberExpr(std::string_view text, int& code);
void PStrCopy(std::string_view text, int start, int count, std::string& result);
void PStrSetLength(std::string& text, int length);

}  // namespace pelo
