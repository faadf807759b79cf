/*
 * Carries the text of a job to its output and makes the number texts for it. HpglWriteLine and
 * HpglEmit collect bytes in job.buffer for the file and printer channels and call HpglFlushBuffer
 * before it would fill; the serial channel sends each byte at once. The last bytes stay in the
 * buffer until HpglFlushBuffer is called again, so a job needs that call before its file is
 * closed.
 */
#include "formats/hpgl_job.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "machine/serial_port.h"
#include "platform/error_state.h"

namespace pelo {

HpglText& HpglText::add(std::string_view s) {
  // Text beyond the 512 characters is dropped without a sign to the caller.
  const std::size_t n = std::min(s.size(), sizeof chars_ - len_);
  std::memcpy(chars_ + len_, s.data(), n);
  len_ += n;
  return *this;
}

HpglText& HpglText::add(char c) {
  if (len_ < sizeof chars_) chars_[len_++] = c;
  return *this;
}

HpglText& HpglText::rounded(double x) {
  char digits[16];
  // The longest result, -2147483648, has 11 characters, so the 16 always suffice.
  auto r = std::to_chars(digits, digits + sizeof digits, RoundedInt32(x));
  return add(std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
}

void HpglFlushBuffer(HpglJob& job) {
  if (job.fill == 0) return;
  std::int32_t written = 0;
  FileBlockWriteL(job.file, job.buffer, job.fill, written);
  if (written < job.fill) ErrorState = 102;
  // Cleared after a short write too; the unwritten bytes are not tried again.
  job.fill = 0;
}

void HpglEmit(HpglJob& job, std::string_view text) {
  if (job.channel == HpglChannel::Serial) {
    for (char c : text) {
      // Tested before each byte, so the rest of a text is dropped once the port reports a status.
      if (SerialStatus != 0) return;
      SerialWriteByte(static_cast<std::uint8_t>(c));
    }
    return;
  }
  // A text longer than the buffer goes out in pieces of a whole buffer.
  while (!text.empty()) {
    const std::size_t n = std::min(text.size(), kHpglBufferSize);
    // A piece of exactly 5000 bytes finds an empty buffer after this and fills it; the next call
    // flushes it first.
    if (job.fill + n >= kHpglBufferSize) HpglFlushBuffer(job);
    std::memcpy(job.buffer + job.fill, text.data(), n);
    job.fill = static_cast<std::uint16_t>(job.fill + n);
    text.remove_prefix(n);
  }
}

void HpglWriteLine(HpglJob& job, std::string_view text) {
  if (job.channel == HpglChannel::File || job.channel == HpglChannel::Printer) {
    // Line and line end in one piece, so the buffer is flushed before the
    // line and never between it and its CR LF.
    if (text.size() + 2 <= kHpglBufferSize) {
      // With 4990 bytes held, a text of 8 makes 4990 + 8 + 2 = 5000 and already flushes.
      if (job.fill + text.size() + 2 >= kHpglBufferSize) HpglFlushBuffer(job);
      std::memcpy(job.buffer + job.fill, text.data(), text.size());
      job.fill = static_cast<std::uint16_t>(job.fill + text.size());
      job.buffer[job.fill++] = '\r';
      job.buffer[job.fill++] = '\n';
      return;
    }
  }
  HpglEmit(job, text);
  HpglEmit(job, "\r\n");
}

std::int32_t RoundedInt32(double x) {
  // Not a number would pass both range tests below, and its cast to an integer is undefined.
  if (std::isnan(x)) return 0;
  // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
  const double r = std::nearbyint(x);
  if (r >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (r <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(r);
}

std::int16_t RoundedInt16(double x) {
  const std::int32_t r = RoundedInt32(x);
  if (r > 32767) return 32767;
  if (r < -32768) return -32768;
  return static_cast<std::int16_t>(r);
}

std::string FormatRoundedInt(double x) {
  return std::to_string(RoundedInt32(x));
}

std::string FormatTrimmedReal(double x) {
  if (!std::isfinite(x)) x = 0;
  char text[512];
  std::snprintf(text, sizeof text, "%9.4f", x);
  std::string s(text);
  // Longer texts lose their last decimals: 123456.7891 becomes "123456.789".
  if (s.size() > 10) s.resize(10);
  const std::size_t point = s.find('.');
  if (point != std::string::npos) {
    while (s.size() > point + 2 && s.back() == '0') s.pop_back();
    // The loop leaves one decimal; if it is zero, it goes together with the point: "90.0" becomes
    // "90".
    if (s.size() == point + 2 && s.back() == '0') s.resize(point);
  }
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first);
}

float SpeedMmPerSecond(float v) {
  // From m/min to mm/s, since 1 / 0.06 is 1000 / 60: 3 becomes 50. The result is kept within 1 to
  // 1000.
  float m = v / 0.06f;
  // Written as a negation so that a value that is not a number also becomes 1.
  if (!(m >= 1.0f)) m = 1.0f;
  if (m > 1000.0f) m = 1000.0f;
  return m;
}

float VisionSpeedValue(float v) {
  const float scaled = v * 1.524f;
  // Rounded to a whole number before the limits: v = 1 gives 15.24 and so 15, and v = 2 gives
  // 30.48 and so 30, the upper limit.
  float s = static_cast<float>(RoundedInt32(double(scaled) * 10.0));
  if (!(s >= 1.0f)) s = 1.0f;
  if (s > 30.0f) s = 30.0f;
  return s;
}

}  // namespace pelo
