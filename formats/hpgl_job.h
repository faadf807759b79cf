#pragma once
// The state of one HP-GL family job and its output: the 5000-byte buffer of
// the file and printer-queue channels, the byte-by-byte serial channel, and
// the number texts the device dialects share.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "nc/plotter_output.h"
#include "platform/file_io.h"
#include "platform/path_record.h"
#include "platform/tool_record.h"

namespace pelo {

// Device numbers of the family (the stored number 18 to 100 writes nothing).
constexpr std::int16_t kHpglPlain = -1;
constexpr std::int16_t kHpglLastDevice = 17;

enum class HpglChannel : std::uint8_t { Serial = 0, File = 1, Printer = 2 };

constexpr std::size_t kHpglBufferSize = 5000;

struct HpglJob {
  std::int16_t device = kHpglPlain;
  // The settings as the job reads them; the safe height is raised to 0.5.
  ParPlotter settings{};
  float res = 0.025f;  // mm per device unit
  char sep = ' ';
  float safeHeight = 0.5f;
  bool surface = false;  // zero at the workpiece surface, else at the fly height

  HpglChannel channel = HpglChannel::File;
  char buffer[kHpglBufferSize];
  std::uint16_t fill = 0;
  FileRec file;
  std::string outputName;

  std::uint8_t lastKind = kPathMove;
  float lastX = 0, lastY = 0, lastZ = 0;
  float feedXY = 1.0f;
  float plungeFeed = 1.0f;
  float plungeDepth = 0.0f;
  float flyHeight = 0.5f;
  float cutHeight = 0.5f;
  float spindleSpeed = 1000.0f;
  float spindleSpeedSent = 0.0f;
  float speedSent = 0.0f;
  std::int16_t requestedTool = 0;
  std::int16_t currentTool = 0;
  std::string toolName;
  ToolRecord tool{};
  PathRecord arcMark{};  // type 0: no arc pending
  float fourthAxisSent = -9999.0f;

  bool firstDraw = true;
  bool firstMove = true;
  bool toolChangePending = false;
  bool notFirstTool = false;
  bool speedChanged = false;
  bool aborted = false;
};

// A line of output built in place (no allocation); longer texts are cut.
class HpglText {
 public:
  HpglText() = default;
  explicit HpglText(std::string_view s) { add(s); }
  HpglText& add(std::string_view s);
  HpglText& add(char c);
  // x rounded to the nearest integer (ties to even), clamped to 32 bits.
  HpglText& rounded(double x);
  // x / res rounded, the coordinate of a device unit.
  HpglText& units(double x, float res) { return rounded(x / res); }
  std::string_view view() const { return std::string_view(chars_, len_); }

 private:
  char chars_[512];
  std::size_t len_ = 0;
};

// Sends a text as it stands.
void HpglEmit(HpglJob& job, std::string_view text);
// Sends a text followed by CR LF.
void HpglWriteLine(HpglJob& job, std::string_view text);
inline void HpglWriteLine(HpglJob& job, const HpglText& text) {
  HpglWriteLine(job, text.view());
}
// Writes the filled part of the buffer to the output file; a short write
// sets ErrorState 102.
void HpglFlushBuffer(HpglJob& job);

// x rounded to the nearest integer, ties to even, in plain decimal. Values
// beyond the 32-bit range are written clamped, a value that is not a number
// as 0.
std::string FormatRoundedInt(double x);
std::int32_t RoundedInt32(double x);
std::int16_t RoundedInt16(double x);
// Four decimals with trailing zeros dropped (and the point with them):
// 90 -> "90", 12.5 -> "12.5", 0.125 -> "0.125"; a value that is not a
// finite number as "0".
std::string FormatTrimmedReal(double x);

// The speed conversions of the device dialects (v in m/min).
float SpeedMmPerSecond(float v);
float VisionSpeedValue(float v);

}  // namespace pelo
