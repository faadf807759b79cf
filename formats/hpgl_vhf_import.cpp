/*
 * Rebuilds tool-path records from plotter text that carries tool calls and cutting data.
 * ReadHpglVhfFile cuts the bytes into commands and feeds them one at a time to VhfReader, which
 * turns moves into records and a tool call into a block of header records. A comment line after
 * the call goes back and rewrites that header, so the call has to come first. Coordinates carry
 * over between commands because a field may be empty. Output goes to one of two files, and certain
 * GA commands choose which.
 */
#include "formats/hpgl_vhf_import.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "formats/import_commands.h"
#include "formats/path_append_output.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/pen_colors.h"
#include "platform/tool_header.h"
#include "platform/tool_record.h"
#include "toolpath/tool_header_records.h"
#include "vector/drawing_view.h"

namespace pelo {

namespace {

constexpr int kHpglFileType = 19;
constexpr std::size_t kReadBlock = 50000;
// Beyond any coordinate (in mm) or number a machine is given.
constexpr double kLargestField = 1e9;

bool NumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// One number field of a command; rest is what follows it.
double ReadField(std::string_view& rest, double factor, double fallback, bool& error) {
  // An empty or missing field gives the fallback unscaled, since it is already in the caller's
  // unit. In "GA,,500" X and Y keep their last values and Z becomes 0.5.
  if (rest.empty() || rest.front() == ',') {
    if (!rest.empty()) rest.remove_prefix(1);
    return fallback;
  }
  std::size_t p = 0;
  while (p < rest.size() && !NumberChar(rest[p])) ++p;
  const std::size_t start = p;
  while (p < rest.size() && NumberChar(rest[p])) ++p;
  const std::string text(rest.substr(start, p - start));
  // An exponent is no part of the notation: "1e400" is one bad field, not
  // the three numbers 1, 400 and what follows.
  const bool exponent = p < rest.size() && (rest[p] == 'e' || rest[p] == 'E');
  // The character that ended the number goes with it.
  rest.remove_prefix(std::min(rest.size(), p + 1));
  char* end = nullptr;
  // The whole run has to read as one number: "1-2" is collected in one piece, but strtod stops
  // after the 1, so the field is an error.
  const double v = text.empty() ? 0.0 : std::strtod(text.c_str(), &end);
  // A value no coordinate or number of the device can have (a run of 400
  // digits, say) is as bad as one that does not read.
  if (text.empty() || exponent || end != text.c_str() + text.size() ||
      !(std::fabs(v * factor) <= kLargestField)) {
    error = true;
    return fallback;
  }
  return v * factor;
}

// A block that was not written whole is not looked at: the record still
// goes into the next one.
class Output : public PathAppendOutput {
 public:
  void put(const PathRecord& r) {
    // Makes room before adding, so a record always finds space in the block.
    if (full()) flush();
    PathAppendOutput::put(r, true);
  }
};

class VhfReader {
 public:
  explicit VhfReader(Output& out) : out_(out) {}

  void command(std::string c) {
    while (!c.empty() && c.back() == '\r') c.pop_back();
    if (c.empty()) return;
    switch (c[0]) {
      case '/':
        comment(c);
        break;
      case 'G':
      case 'P':
        move(c);
        break;
      case 'T':
        toolCall(c);
        break;
      default:
        break;
    }
  }

 private:
  void move(const std::string& c) {
    if (c.size() < 2 || c[1] != 'A') return;
    std::string_view rest(c);
    rest.remove_prefix(2);
    bool error = false;
    // "GA1000,2000,-500" gives 1.0, 2.0 and -0.5. The fields have to be read in this order, as
    // each call removes its own part from rest.
    const double x = ReadField(rest, 0.001, last_.x, error);
    const double y = ReadField(rest, 0.001, last_.y, error);
    const double z = ReadField(rest, 0.001, last_.z, error);
    // One bad field drops the whole move, and last_ stays as it was for the commands that follow.
    if (error) return;
    last_ = PathRecord{c[0] == 'G' ? kPathRapid3D : kPathDraw3D, static_cast<float>(x),
                       static_cast<float>(y), static_cast<float>(z)};
    out_.put(last_);
  }

  void toolCall(const std::string& c) {
    if (c == "T10" || c == "T20") return;
    if (c == "T0") {
      out_.put(PathRecord{kPathBlockEnd, 0, 0, 0});
      return;
    }
    std::string_view rest(c);
    rest.remove_prefix(1);
    bool error = false;
    const double n = ReadField(rest, 1.0, 0.0, error);
    // A field that cannot be read arrives as 0 and ends here. The upper limit keeps the number
    // within the 16 bits of ChangeStation.
    if (!(n > 0) || n > 65535) return;
    tool_ = static_cast<int>(n + 0.5);
    if (headerAt_ >= 0) out_.put(PathRecord{kPathBlockEnd, 0, 0, 0});
    // Written out first, so that position() below gives the place where the header will begin.
    out_.flush();
    ToolRecord tool;
    InitToolRecord(tool, 12);
    // The header starts with default cutting data and the tool's number; a comment line can
    // replace the data later.
    tool.ChangeStation = static_cast<std::uint16_t>(tool_);
    PathHeaderBlock block;
    FillPathHeaderRecords(0, tool, block, 80.0f);
    headerAt_ = out_.position();
    for (int i = 0; i < kPathHeaderRecords; ++i) out_.put(block.records[i]);
  }

  void comment(const std::string& c) {
    ToolRecord tool;
    // Starts from the defaults again, so values the comment doesn't name are not carried over from
    // the tool before.
    InitToolRecord(tool, 12);
    std::size_t i = 0;
    bool error = false;
    bool complete = false;
    while (!complete) {
      while (i < c.size() && c[i] == ' ') ++i;
      const std::string key = c.substr(std::min(i, c.size()), 4);
      // Running out of text also ends here, so a comment without "Spd=" changes nothing: only that
      // key completes the record.
      if (key.empty() || key == "/Bla") return;
      if (key.rfind("/T", 0) == 0) {
        // Steps over four characters; spaces after them are skipped, so in "/T12 FrS=" the next
        // key read is "FrS=".
        i += 4;
        continue;
      }
      i += key.size();
      float* field = nullptr;
      double factor = 1.0;
      if (key == "FrS=") field = &tool.TipRadius;
      if (key == "FrK=") field = &tool.BallRadius;
      if (key == "FWi=") field = &tool.FlankAngle;
      if (key == "SnR=") field = &tool.ShankRadius;
      if (key == "FEt=") field = &tool.PlungeDepth;
      if (key == "VXY=") field = &tool.FeedXY, factor = 0.001;
      if (key == "VEZ=") field = &tool.PlungeFeed, factor = 0.001;
      if (key == "Spd=") field = &tool.SpindleSpeed, complete = true;
      // An unknown key costs its four characters, and the search goes on right behind them.
      if (!field) continue;
      std::string_view rest(c);
      rest.remove_prefix(std::min(i, c.size()));
      const std::size_t before = rest.size();
      // The tool record is packed: its fields are written through memcpy.
      const float value = static_cast<float>(ReadField(rest, factor, 0.0, error));
      std::memcpy(field, &value, sizeof value);
      // ReadField shortens rest, so the difference in length is what it consumed, including the
      // character that ended the number.
      i += before - rest.size();
    }
    if (error || headerAt_ < 0) return;
    // The header may still sit in the buffer and has to be in the file before it can be rewritten
    // there.
    out_.flush();
    tool.ChangeStation = static_cast<std::uint16_t>(tool_);
    tool.ToolColor = static_cast<std::int16_t>(PenColorIndex(tool_));
    const std::int32_t end = out_.position();
    RewriteToolHeaderBlock(out_.file(), headerAt_ + 4, tool);
    // Rewriting moves the file position; without going back to the end, the next records would
    // land inside the existing ones.
    SysSeek(out_.file(), end);
  }

  Output& out_;
  PathRecord last_{0, 0, 0, 0};
  int tool_ = 0;
  // Stays -1 until the first tool call, which makes comments before it have no effect.
  std::int32_t headerAt_ = -1;
};

}  // namespace

void ReadHpglVhfFile(const std::string& fileName, const std::string& targetB,
                     const std::string& targetA) {
  FileRec in;
  FileAssign(in, fileName);
  FileReset(in, 1, 0);
  if (!in.isOpen()) return;
  CreateEmptyFile(targetB);
  CreateEmptyFile(targetA);
  Output out;
  if (!out.open(targetA)) {
    FileClose(in);
    return;
  }
  VhfReader reader(out);
  std::vector<char> block(kReadBlock);
  std::string command;
  auto finish = [&] {
    // The command goes on to the reader as well. Its empty X, Y and Z fields repeat the last
    // point, so the newly chosen output first receives a rapid there.
    if (command == "GA,,,18000" || command == "GA,,,0") {
      out.close();
      out.open(command == "GA,,,0" ? targetB : targetA);
    }
    reader.command(command);
    command.clear();
  };
  for (;;) {
    std::int32_t got = 0;
    FileBlockReadL(in, block.data(), static_cast<std::int32_t>(kReadBlock), got);
    for (std::int32_t k = 0; k < got; ++k) {
      const char ch = block[static_cast<std::size_t>(k)];
      if (ch == ';') {
        finish();
      } else if (ch == '\n') {
      } else {
        // Characters beyond the limit are dropped, but the command still runs up to its end mark.
        // A line end right after ';' leaves only a '\r', which the reader strips and ignores.
        if (command.size() < kVhfCommandLength) command.push_back(ch);
        if (ch == '\r') finish();
      }
    }
    // A short block marks the end of the file. If the size is an exact multiple of the block, one
    // more read returns 0 bytes and ends the loop.
    if (got < static_cast<std::int32_t>(kReadBlock)) break;
  }
  // A last command without its ';'.
  if (!command.empty()) finish();
  out.close();
  FileClose(in);
  LayerRecordCountsRefresh();
  ZoomToDisplayExtents("", 2);
}

void ImportHpglVhf(const std::string& targetB, const std::string& targetA) {
  const std::string name = ChooseImportFile("", kHpglFileType);
  // An empty name leaves before ReadHpglVhfFile empties the targets, so their contents survive.
  if (name.empty()) return;
  ReadHpglVhfFile(name, targetB, targetA);
}

}  // namespace pelo
