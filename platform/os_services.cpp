/*
 * Wraps host and POSIX calls in small functions with fixed text and number formats. Local date and
 * time parts and texts are split from a single reading taken by LocalNow. A command line becomes
 * an argument vector for HostStartProcess, and the waiting variants go on with the process number
 * it returns. Typed input is evaluated by collecting characters into a number and folding each
 * number into a running total. Starting a program with RunProgramWaitReturn also changes shared
 * state: mouse capture, ViewState and the current folder.
 */
#include "platform/os_services.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "host/clipboard.h"
#include "host/clock.h"
#include "host/process.h"
#include "host/sound.h"
#include "platform/disk_helpers.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/message_boxes.h"
#include "platform/program_folder.h"
#include "platform/stored_settings.h"

namespace pelo {

namespace {

// The calendar fields and the milliseconds come from the same clock reading, so they cannot fall
// on different sides of a second change.
std::tm LocalNow(int* milliseconds = nullptr) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  if (milliseconds) {
    *milliseconds = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000);
  }
  return tm;
}

std::string TwoDigits(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v % 100);
  return buf;
}

}  // namespace

void GetTimeParts(std::uint16_t& hour, std::uint16_t& minute, std::uint16_t& second,
                  std::uint16_t& hundredths) {
  int ms = 0;
  const std::tm tm = LocalNow(&ms);
  hour = static_cast<std::uint16_t>(tm.tm_hour);
  minute = static_cast<std::uint16_t>(tm.tm_min);
  second = static_cast<std::uint16_t>(tm.tm_sec);
  // Whole hundredths, cut and not rounded: 987 ms gives 98, so the value stays within 0..99.
  hundredths = static_cast<std::uint16_t>(ms / 10);
}

void GetHundredths(std::uint16_t& hundredths) {
  int ms = 0;
  LocalNow(&ms);
  hundredths = static_cast<std::uint16_t>(ms / 10);
}

std::string TimeStringOf(const std::tm& m) {
  return TwoDigits(m.tm_hour) + ":" + TwoDigits(m.tm_min) + ":" + TwoDigits(m.tm_sec) + " h ";
}

void TimeString(std::string& text) {
  text = TimeStringOf(LocalNow());
}

std::string DateStringOf(const std::tm& m) {
  return TwoDigits(m.tm_mday) + "." + TwoDigits(m.tm_mon + 1) + "." + TwoDigits(m.tm_year % 100) +
         "  ";
}

void DateString(std::string& text) {
  text = DateStringOf(LocalNow());
}

void GetDateParts(std::uint16_t& year, std::uint16_t& month, std::uint16_t& day,
                  std::uint16_t& weekday) {
  const std::tm tm = LocalNow();
  year = static_cast<std::uint16_t>(tm.tm_year + 1900);
  month = static_cast<std::uint16_t>(tm.tm_mon + 1);
  day = static_cast<std::uint16_t>(tm.tm_mday);
  weekday = static_cast<std::uint16_t>(tm.tm_wday + 1);
}

// Unpacks, from the top bit down, 7 bits of year since 1980, 4 of month, 5 of day, 5 of hour, 6 of
// minute and 5 of two-second steps. For example 0x00210000 is 1 January 1980 at midnight and gives
// 29221.
double FileTimeToDateValue(std::int32_t packed) {
  const auto p = static_cast<std::uint32_t>(packed);
  const int year = 1980 + static_cast<int>((p >> 25) & 0x7F);
  const int month = static_cast<int>((p >> 21) & 0x0F);
  const int day = static_cast<int>((p >> 16) & 0x1F);
  const int hour = static_cast<int>((p >> 11) & 0x1F);
  const int minute = static_cast<int>((p >> 5) & 0x3F);
  const int second = static_cast<int>(p & 0x1F) * 2;
  // An all-zero stamp has month 0 and ends here with 0, as do the second fields 30 and 31, which
  // would mean 60 and 62 seconds.
  if (month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59) return 0;
  // Days from 1 January 1970 by the civil-from-days inverse.
  const int y = year - (month <= 2);
  // The year is counted from March, which puts the leap day at its end. January 1980 therefore
  // belongs to y = 1979: era 4, yoe 379, doy 306, doe 138732, and so day 3652 after 1 January
  // 1970. Adding 25569 moves the origin to 30 December 1899.
  const int era = y / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long days1970 = static_cast<long>(era) * 146097 + doe - 719468;
  return static_cast<double>(days1970 + 25569) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

std::uint32_t TickCount() {
  return HostTickCount();
}

void RunProgram(std::string_view commandLine) {
  HostStartProcess(SplitCommandLine(commandLine));
}

void RunProgramArgs(const std::vector<std::string>& argv) {
  HostStartProcess(argv);
}

bool RunProgramArgsAndWait(const std::vector<std::string>& argv) {
  const int pid = HostStartProcess(argv);
  if (pid <= 0) return false;
  int code = 0;
  return HostWaitProcess(pid, code);
}

bool OpenDocument(const std::string& target) {
  return HostOpenDocument(target);
}

std::uint64_t ClockMs() {
  return Clock().NowMs();
}

bool RunProgramAndWait(std::string_view commandLine, bool /*hidden*/) {
  // Programs of this platform have no window of their own to hide.
  const int pid = HostStartProcess(SplitCommandLine(commandLine));
  if (pid < 0) return false;
  int code = 0;
  return HostWaitProcess(pid, code);
}

void RunProgramWaitReturn(std::string_view commandLine, int wait) {
  // The capture is given up before the other program starts and taken again at the end, on the
  // path without waiting too.
  ReleaseMouse();
  HostStartProcess(SplitCommandLine(commandLine));
  PumpMessages();
  // Cleared before the wait, since a 1 left from an earlier redraw request would count as the
  // user's return.
  ViewState = 0;
  if (!ProgramFolder.empty()) ChangeDir(ProgramFolder);
  if (wait > 0) {
    // The user is back when the main window was asked to redraw and no
    // button is held for six rounds in a row.
    int counted = 0;
    // Six quiet rounds of 20 ms make at least 120 ms; a held button or another ViewState starts
    // the count again.
    while (counted < 6) {
      SleepMs(20);
      PollMouse();
      if (MouseButtons == 0 && ViewState == 1)
        ++counted;
      else
        counted = 0;
    }
  }
  ViewState = 0;
  CaptureMouse();
}

void GetWindowsDir(std::string& text) {
  // The system folder of this platform.
  text = "/etc";
}

void GetProgramPath(std::string& text, int maxLength) {
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  // readlink writes no terminating zero, so the string is built from the returned length; a failed
  // call gives an empty text. A negative maxLength means no limit.
  text = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
  if (maxLength >= 0 && text.size() > static_cast<std::size_t>(maxLength)) text.resize(maxLength);
}

void ChangeDir(std::string_view path) {
  std::string p(path);
  // One trailing slash is dropped, but "/" alone stays, as it would otherwise become an empty
  // path.
  if (p.size() > 1 && p.back() == '/') p.pop_back();
  if (::chdir(p.c_str()) != 0) {
    // The folder stays as it was; callers do not check.
  }
}

void GetOsVersion(std::uint32_t& major, std::uint32_t& minor, std::uint32_t& platform) {
  major = minor = 0;
  platform = 2;
  struct utsname u;
  // Only the two leading numbers are read: a release "6.8.0-45" gives 6 and 8. If uname fails,
  // both stay 0.
  if (::uname(&u) == 0) std::sscanf(u.release, "%u.%u", &major, &minor);
}

std::int32_t AvailPhysMemory() {
  return AvailPhysMemory2();
}

std::int64_t DiskFreeBytes(int drive) {
  return DiskFreeClamped(drive);
}

std::int64_t DiskFreeBytesForFile(std::string_view fileName) {
  // Either kind of slash ends the folder part, and the slash stays with it: "/tmp/a.nc" asks about
  // "/tmp/".
  const std::size_t slash = fileName.find_last_of("\\/");
  return FolderFreeBytes(slash == std::string_view::npos ? std::string_view()
                                                         : fileName.substr(0, slash + 1));
}

std::int64_t DiskFreeByLetter(char letter) {
  // 'A' becomes 1 and 'C' becomes 3; results outside 0..26 are moved to the nearer end.
  int drive = static_cast<unsigned char>(letter) - 64;
  if (drive < 0) drive = 0;
  if (drive > 26) drive = 26;
  return DiskFreeBytes(drive);
}

void MessageBeepKind(int kind) {
  switch (kind) {
    case 2:
      HostBeep(BeepKind::Information);
      break;
    case 3:
      HostBeep(BeepKind::Default);
      break;
    case 4:
      HostBeep(BeepKind::Warning);
      break;
    case 5:
      HostBeep(BeepKind::Error);
      break;
    case 6:
      HostBeep(BeepKind::Question);
      break;
    default:
      HostBeep(BeepKind::Simple);
      break;
  }
}

bool SystemModalBox(std::string_view caption, std::string_view text, int buttons) {
  // Sets of one button answer OK; every set with a second button is asked
  // as a yes/no question whose first button counts as the true answer.
  MessageBoxRequest request{
      std::string(caption), std::string(text),
      buttons == 0 ? MessageBoxRequest::Buttons::Ok : MessageBoxRequest::Buttons::YesNo};
  // An installed presenter takes the whole request; the boxes used without one get the text but
  // not the caption.
  if (MessageBoxPresenter) return MessageBoxPresenter(request);
  return buttons == 0 ? ShowMessageBox(text) : AskYesNo(text);
}

void CaptureMouse() {
  MouseCaptured = MainWindow != nullptr;
}

void ReleaseMouse() {
  MouseCaptured = false;
}

void ClipboardPutText(std::string_view text) {
  HostClipboardPut(std::string(text.substr(0, 255)));
}

void ClipboardGetText(std::string& text) {
  std::string got;
  // A failed read counts as an empty clipboard, whatever the call may have left in the string.
  if (!HostClipboardGet(got)) got.clear();
  if (got.size() > 255) got.resize(255);
  text = got;
}

// Accepts leading blanks, one sign and then digits up to the end of the text. On failure the
// result is 0: "12x" sets code 3, and an empty text sets code 1.
std::int32_t StrToIntVal(std::string_view text, int& code) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t first = i;
  std::int64_t value = 0;
  while (i < n && text[i] >= '0' && text[i] <= '9') {
    value = value * 10 + (text[i] - '0');
    // Stopping here keeps a long row of digits from overflowing 64 bits and leaves i on the digit
    // that went too far.
    if (value > 2147483648LL) break;
    ++i;
  }
  // The negative range reaches one further, so "-2147483648" is accepted.
  if (i == first || i < n || value > 2147483647LL + (negative ? 1 : 0)) {
    code = static_cast<int>(i) + 1;
    return 0;
  }
  code = 0;
  return static_cast<std::int32_t>(negative ? -value : value);
}

float StrToSingleVal(std::string_view text, int& code) {
  return static_cast<float>(StrToRealVal(text, code));
}

// Works strictly from left to right without precedence: "2+3*4" first makes 5 and then 20. An
// operator waits in op until the number after it is complete, and the end of the text completes
// the last one.
float EvalNumberExpr(std::string_view text, int& code) {
  float total = 0;
  char op = '+';
  bool applied = false, axis = false;
  std::string number;
  code = 255;
  // Folds the collected number into total with the waiting operator. With no digits collected it
  // changes neither total nor code, so the 255 set at the start survives a text without numbers.
  auto apply = [&]() {
    if (!number.empty()) {
      int c = 0;
      const auto v = static_cast<float>(StrToRealVal(number, c));
      code = c;
      if (c == 0) {
        switch (op) {
          case '+':
            total += v;
            break;
          case '-':
            total -= v;
            break;
          case '*':
            // With nothing applied yet, a leading * or / just takes the number, so "*5" gives 5
            // and not 0.
            total = applied ? total * v : v;
            break;
          case '/':
            total = applied ? total / v : v;
            break;
        }
        // Degrees become arc length as angle * diameter * pi / 360: "W90" on a diameter of 100
        // gives about 78.54. W has to stand before its number, since the flag is read when that
        // number is applied.
        if (axis)
          total = static_cast<float>(total * std::fabs(EvaluatorAngleDiameter) * std::numbers::pi /
                                     360.0);
        applied = true;
      }
    }
    number.clear();
  };
  for (char c : text) {
    // A sign right after the exponent letter belongs to the number ("1e-3").
    const bool exponentSign =
        (c == '+' || c == '-') && !number.empty() && (number.back() == 'E' || number.back() == 'e');
    if ((c >= '0' && c <= '9') || c == '.' || c == 'E' || c == 'e' || exponentSign) {
      number += c;
    } else if (c == ',') {
      number += '.';
    } else if (c == '+' || c == '-' || c == '*' || c == 'x' || c == '/' || c == ':') {
      // The pending number still belongs to the previous operator, so it is applied before op
      // changes.
      apply();
      op = c == 'x' ? '*' : c == ':' ? '/' : c;
    } else if (c == 'W' || c == 'w') {
      apply();
      axis = true;
    } else {
      number.clear();
    }
  }
  apply();
  return total;
}

void PStrCopy(std::string_view text, int start, int count, std::string& result) {
  // Positions are 1-based; a start before the text counts from its first
  // character, one after it gives an empty result.
  if (start < 1) start = 1;
  if (count < 0) count = 0;
  const auto from = static_cast<std::size_t>(start - 1);
  // substr throws when the start lies past the end, hence the check; a count reaching beyond the
  // end is cut by substr itself. "abcdef" from 3 with count 2 gives "cd".
  result = from >= text.size() ? std::string() : std::string(text.substr(from, count));
}

void PStrSetLength(std::string& text, int length) {
  if (length < 0) length = 0;
  if (length > 255) length = 255;
  // Growing pads with blanks, shrinking cuts the end.
  text.resize(static_cast<std::size_t>(length), ' ');
}

}  // namespace pelo
