/*
 * Appends numbered lines to a text log and can later mark one of them as aborted. LogLine builds
 * its text with EventLogLine and writes it through the wrappers of file_io, which call LogLine
 * themselves when something fails. The Busy counter breaks that circle: while a BusyScope lives,
 * EventLogBusy tells the wrappers and CheckIOResult to write no line. ErrorState is cleared before
 * the log is opened, because the outcome of the opening is read from it.
 */
#include "platform/event_log.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/program_folder.h"

namespace pelo {

namespace {

int Busy = 0;

// Counts instead of setting a flag, so that the end of an inner scope leaves an outer one in
// force.
struct BusyScope {
  BusyScope() { ++Busy; }
  ~BusyScope() { --Busy; }
};

// "#" and the number right-aligned in four places, the blanks turned into
// zeros; longer numbers are written whole.
std::string NumberMark(std::int32_t number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%4d", static_cast<int>(number));
  std::string mark = std::string("#") + digits;
  for (std::size_t i = 1; i < mark.size() && i <= 3; ++i)
    if (mark[i] == ' ') mark[i] = '0';
  return mark;
}

// Cuts a line to the longest a log line may be and makes sure it still ends
// with CR LF, so that the next line starts on a line of its own.
void FitLine(std::string& line) {
  if (line.size() > kEventLogLineMax) {
    // 78 characters and CR LF make the 80 allowed.
    line.resize(kEventLogLineMax - 2);
    line += "\r\n";
  }
}

}  // namespace

bool EventLogBusy() {
  return Busy > 0;
}

std::string EventLogLine(std::int32_t number, std::string_view text) {
  std::string line = NumberMark(number) + " : " + std::string(text) + "\r\n";
  FitLine(line);
  return line;
}

void LogLine(std::int32_t number, std::string_view text) {
  const std::string line = EventLogLine(number, text);
  // Failed stores its code in ErrorState just before it calls here, so the value has to survive
  // the logging.
  const std::int32_t saved = ErrorState;
  ErrorState = 0;
  {
    BusyScope busy;
    FileRec log;
    FileAssign(log, ProgramFolder + kEventLogName);
    FileReset(log, 1, 2);
    if (ErrorState == 0) {
      // With records of one byte the size is also the position behind the last line.
      SysSeek(log, SysFileSize(log));
      std::int32_t written = 0;
      FileBlockWriteL(log, line.data(), static_cast<std::int32_t>(line.size()), written);
      FileClose(log);
    }
  }
  ErrorState = saved;
}

void LogLineTimed(std::string_view text) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "%02d.%02d.%02d  %02d:%02d:%02d h ", tm.tm_mday, tm.tm_mon + 1,
                tm.tm_year % 100, tm.tm_hour, tm.tm_min, tm.tm_sec);
  // The stamp has 21 characters, so a text of up to 48 keeps it whole: 8 + 48 + 1 + 21 + 2 = 80.
  LogLine(0, std::string(text) + " " + stamp);
}

void LogMarkAborted(std::int32_t number) {
  static constexpr std::string_view kMark = ": AbbruchEsc";
  const std::string mark = NumberMark(number);
  ErrorState = 0;
  BusyScope busy;
  FileRec log;
  FileAssign(log, kEventLogName);
  FileReset(log, 1, 2);
  if (ErrorState != 0) {
    ErrorState = 0;
    return;
  }
  std::int64_t size = SysFileSize(log);
  std::int64_t from = std::max<std::int64_t>(0, size - static_cast<std::int64_t>(kEventLogLineMax));
  std::string tail(static_cast<std::size_t>(size - from), '\0');
  SysSeek(log, from);
  std::int32_t got = 0;
  FileBlockReadL(log, tail.data(), static_cast<std::int32_t>(tail.size()), got);
  tail.resize(static_cast<std::size_t>(std::max(got, 0)));
  std::size_t at = tail.find(mark);
  if (at != std::string::npos) {
    std::string text = tail.substr(at);
    if (text.find(kMark) == std::string::npos) {
      // The old line end goes first, so that the mark lands on the same line.
      if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.resize(text.size() - 2);
      // A long line gives up its own end, never the mark's.
      text.resize(std::min(text.size(), kEventLogLineMax - 3 - kMark.size()));
      text += " ";
      text += kMark;
      text += "\r\n";
      SysSeek(log, from + static_cast<std::int64_t>(at));
      std::int32_t written = 0;
      FileBlockWriteL(log, text.data(), static_cast<std::int32_t>(text.size()), written);
      SysTruncate(log);
    }
  }
  FileClose(log);
  IOResult();
  ErrorState = 0;
}

}  // namespace pelo
