#include "machine/din_file_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "machine/din_file_dialects.h"
#include "machine/din_file_state.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_job.h"
#include "machine/machine_record.h"
#include "platform/event_log.h"
#include "platform/message_area_slots.h"
#include "platform/number_format.h"
#include "platform/oem_text.h"
#include "platform/os_services.h"

namespace pelo {
namespace {

// At most this many entries of the job's tool list get comment lines.
constexpr std::size_t kCommentedTools = 199;
// A spindle speed written as a percentage is one of this top speed.

const IsoDialectRow& RowOf(const IsoContext& c) {
  return IsoDialect(c.Dialect);
}

IsoContext* Context() {
  return MachineDriverContext.find<IsoContext>();
}

std::string Int(std::int64_t v) {
  return std::to_string(v);
}

double Round3(double v) {
  return std::round(v * 1000.0) / 1000.0;
}

void Flush(IsoContext& c) {
  if (c.Buffer.empty()) return;
  std::uint16_t written = 0;
  FileBlockWrite(c.File, c.Buffer.data(), static_cast<std::uint16_t>(c.Buffer.size()), written);
  if (written != c.Buffer.size()) c.WriteFailed = true;
  c.Buffer.clear();
}

// One line through the block numbering into the buffer. A line is never
// cut: words dropped from a move line would make it a different program.
void WriteLine(IsoContext& c, std::string_view text) {
  if (text.empty()) return;
  if (RowOf(c).numberEveryLine && c.BlockNumber == c.LastNumbered) ++c.BlockNumber;
  std::string line;
  if (c.BlockNumber != c.LastNumbered) {
    line = "N" + Int(c.BlockNumber) + " ";
    c.LastNumbered = c.BlockNumber;
  }
  line.append(text);
  line += RowOf(c).lineEnd;
  if (c.Buffer.size() + line.size() >= kIsoBufferSize) Flush(c);
  if (line.size() >= kIsoBufferSize) {
    c.Buffer = std::move(line);
    Flush(c);
    return;
  }
  c.Buffer += line;
}

std::string Num(const IsoContext& c, double v) {
  return IsoFormatNumber(c, v);
}

std::string ToolWord(IsoContext& c) {
  c.ToolWritten = c.Tool;
  switch (RowOf(c).toolWord) {
    case IsoToolWord::GetTool:
      return "GETTOOL " + Int(c.Tool);
    case IsoToolWord::TOrTTFrom1000:
      if (c.Tool >= 1000) return "TT" + Int(c.Tool - 1000);
      break;
    case IsoToolWord::T:
      break;
  }
  return "T" + Int(c.Tool);
}

std::string SpindleWord(IsoContext& c) {
  c.SpindleWritten = c.SpindleSpeed;
  const IsoDialectRow& row = RowOf(c);
  switch (row.spindleWord) {
    case NcSpindleWord::PercentOf54000:
      return row.wordPrefix + ("S" + Int(std::llround(NcSpindlePercent(c.SpindleSpeed))));
    case NcSpindleWord::SpindleCw:
      return row.wordPrefix + NcSpindleCwText(Int(c.SpindleSpeed));
    default:
      return row.wordPrefix + ("S" + Int(c.SpindleSpeed));
  }
}

std::string FeedWord(IsoContext& c, float feed) {
  if (feed <= 0.01f) feed = 0.01f;
  c.FeedWritten = feed;
  const double f = feed;
  const IsoDialectRow& row = RowOf(c);
  const double value = NcFeedInUnit(row.feedWord, f);
  if (row.feedWord == NcFeedWord::Velocity)
    return row.wordPrefix + ("VEL " + Int(std::llround(value)));
  return row.wordPrefix + ("F" + Num(c, value));
}

std::string SpindleOnWord(IsoContext& c) {
  if (!c.SpindleOnPending) return {};
  c.SpindleOnPending = false;
  return c.Coolant ? RowOf(c).coolantOn : RowOf(c).coolantOff;
}

std::string ToolChangeWord(const IsoContext& c) {
  return c.ToolChangeM06 ? " M06" : " M66";
}

// A dialect whose second axis is written as Z writes the Z axis as Y.
bool SwapsYAndZ(const IsoContext& c) {
  return RowOf(c).yWord == NcYWordForm::Z;
}

// The second axis word of a y position: the rotary angle in rotary mode.
std::string SecondAxisWord(const IsoContext& c, double y) {
  if (c.RotaryOn) {
    const std::string letter = RowOf(c).rotaryLetter;
    return letter.empty() ? std::string() : letter + Num(c, y * c.RotaryFactor);
  }
  return (SwapsYAndZ(c) ? " Z" : " Y") + Num(c, y);
}

// The words of the coordinates that differ from the last position written;
// the position becomes the move's end. Z is written negated.
std::string AxisWords(IsoContext& c, float x, float y, float z) {
  const auto rx = static_cast<float>(Round3(x)), ry = static_cast<float>(Round3(y)),
             rz = static_cast<float>(Round3(z));
  std::string words;
  if (rx != c.LastPosition.x) {
    c.LastPosition.x = rx;
    words += " X" + Num(c, rx);
  }
  if (ry != c.LastPosition.y) {
    c.LastPosition.y = ry;
    words += SecondAxisWord(c, ry);
  }
  if (rz != c.LastPosition.z) {
    c.LastPosition.z = rz;
    words += (SwapsYAndZ(c) ? " Y" : " Z") + Num(c, -static_cast<double>(rz));
  }
  return words;
}

// The park height, or the height at which the job crosses the work when
// that is higher (a park Z of 0 would be a rapid across the surface).
float SafeRetractZ(const IsoContext& c) {
  return std::max(c.RetractZ, c.HighestRapidZ);
}

// The retract of a tool change: the tool is at retractZ afterwards, so the
// move that follows writes its Z again.
void Retract(IsoContext& c, std::string_view prefix) {
  const float z = SafeRetractZ(c);
  WriteLine(c, std::string(prefix) + Num(c, z));
  c.LastPosition.z = static_cast<float>(Round3(-static_cast<double>(z)));
}

void MoveLine(IsoContext& c, std::string_view prefix, const std::string& words) {
  if (!words.empty()) WriteLine(c, std::string(prefix) + words);
}

// What the tokens of a piece text stand for besides the context: the
// machine record (the header's work area) and the start position, or the
// move a tool change goes on with.
struct PieceValues {
  const ParMachine* machine = nullptr;
  std::string start;
  float x = 0, y = 0, z = 0;
  // The move's words keep the height the tool stands at.
  bool across = false;
};

// The text of one token of a piece's line.
std::string Token(IsoContext& c, std::string_view name, const PieceValues& v, std::string& words,
                  bool& wordsTaken) {
  auto moveWords = [&]() -> const std::string& {
    if (!wordsTaken) {
      // Across: the sideways part alone, or the whole move when it is a
      // vertical one.
      words = AxisWords(c, v.x, v.y, v.across ? c.LastPosition.z : v.z);
      if (v.across && words.empty()) words = AxisWords(c, v.x, v.y, v.z);
      wordsTaken = true;
    }
    return words;
  };
  if (name == "T") return ToolWord(c);
  if (name == "S") return SpindleWord(c);
  if (name == "F0.8") return FeedWord(c, 0.8f);
  if (name == "START") return v.start;
  if (name == "0") return Num(c, 0.0);
  if (name == "AX") return Num(c, v.machine->WorkAreaX);
  if (name == "AY") return Num(c, v.machine->WorkAreaY);
  if (name == "AZ") return Num(c, v.machine->WorkAreaZ);
  if (name == "NAME") return c.ProgramName;
  if (name == "TC") return ToolChangeWord(c);
  if (name == "TOOL") return Int(c.Tool);
  if (name == "WORDS") return moveWords();
  if (name == "LASTXY") return "X" + Num(c, c.LastPosition.x) + " Y" + Num(c, c.LastPosition.y);
  if (name == "HOMEXY") return "X" + Num(c, c.HomeX) + " Y" + Num(c, c.HomeY);
  if (name == "HOMEX") return Num(c, c.HomeX);
  if (name == "LASTROT") return SecondAxisWord(c, c.LastPosition.y);
  return "{" + std::string(name) + "}";
}

// Writes the lines of a piece text (see din_file_dialects.h).
void WritePiece(IsoContext& c, std::string_view piece, const PieceValues& v) {
  std::string words;
  bool wordsTaken = false;
  while (!piece.empty()) {
    const std::size_t end = piece.find('\n');
    std::string_view part = piece.substr(0, end);
    piece = end == std::string_view::npos ? std::string_view() : piece.substr(end + 1);
    if (part.size() > 1 && part[0] == '?' && part.find(':') != std::string_view::npos) {
      const std::string_view condition = part.substr(1, part.find(':') - 1);
      part.remove_prefix(condition.size() + 2);
      const bool holds = condition == "coolant"  ? c.Coolant
                         : condition == "rotary" ? c.RotaryOn
                         : condition == "plain"  ? !c.RotaryOn
                         : condition == "later"  ? !c.FirstToolChange
                                                 : false;
      if (!holds) continue;
    }
    if (part == "{ON}") {
      c.SpindleOnPending = true;
      continue;
    }
    if (part == "{FEED0}") {
      c.FeedWritten = 0.0f;
      continue;
    }
    if (part.starts_with("{RETRACT ") && part.ends_with("}")) {
      Retract(c, part.substr(9, part.size() - 10));
      continue;
    }
    if (part.starts_with("{MOVE ") && part.ends_with("}")) {
      Token(c, "WORDS", v, words, wordsTaken);
      MoveLine(c, part.substr(6, part.size() - 7), words);
      continue;
    }
    std::string line;
    for (std::size_t k = 0; k < part.size(); ++k) {
      const std::size_t close = part[k] == '{' ? part.find('}', k) : std::string_view::npos;
      if (close == std::string_view::npos) {
        line += part[k];
        continue;
      }
      line += Token(c, part.substr(k + 1, close - k - 1), v, words, wordsTaken);
      k = close;
    }
    WriteLine(c, line);
  }
}

// The tool change's move goes across at the height the change left the
// tool at, and only then down: a rapid never descends while it moves
// sideways.
void ToolChange(IsoContext& c, float x, float y, float z) {
  PieceValues v;
  v.x = x, v.y = y, v.z = z, v.across = true;
  WritePiece(c, RowOf(c).toolChange, v);
  MoveLine(c, RowOf(c).rapidPrefix, AxisWords(c, x, y, c.LastPosition.z));
  MoveLine(c, RowOf(c).rapidPrefix, AxisWords(c, x, y, z));
  c.FirstToolChange = false;
  c.SpindleOnPending = true;
}

void RapidMove(IsoContext& c, float x, float y, float z) {
  if (c.Tool != c.ToolWritten) {
    ToolChange(c, x, y, z);
    return;
  }
  const std::string words = AxisWords(c, x, y, z);
  MoveLine(c, RowOf(c).rapidPrefix, words);
}

void FeedMove(IsoContext& c, float x, float y, float z) {
  std::string words = AxisWords(c, x, y, z);
  if (words.empty()) return;
  const IsoDialectRow& row = RowOf(c);
  const bool own = row.wordsOnOwnLines;
  if (c.SpindleSpeed != c.SpindleWritten) {
    if (own)
      WriteLine(c, SpindleWord(c));
    else
      words += " " + SpindleWord(c);
  }
  if (c.Feed != c.FeedWritten) {
    if (own)
      WriteLine(c, FeedWord(c, c.Feed));
    else
      words += " " + FeedWord(c, c.Feed);
  }
  if (c.SpindleOnPending) {
    switch (row.spindleOn) {
      case IsoSpindleOnPlace::OwnLine:
        WriteLine(c, SpindleOnWord(c));
        break;
      case IsoSpindleOnPlace::G0LineBeforeMove: {
        const std::string on = SpindleOnWord(c);
        if (!on.empty()) WriteLine(c, "G0 " + on);
        WriteLine(c, "G1" + words);
        words.clear();
        break;
      }
      case IsoSpindleOnPlace::InMove:
        words += " " + SpindleOnWord(c);
        break;
    }
  }
  MoveLine(c, row.feedPrefix, words);
}

const MachineClampDevice& ChosenClamp(const ParMachine& m) {
  // A machine file may carry any index; outside 1..20 the first device.
  const int i = m.ActiveClampDevice >= 1 && m.ActiveClampDevice <= 20 ? m.ActiveClampDevice : 1;
  return m.ClampDevices[i - 1];
}

std::string DateTime() {
  if (IsoFixedMoment) return DateStringOf(*IsoFixedMoment) + TimeStringOf(*IsoFixedMoment);
  std::string date, time;
  DateString(date);
  TimeString(time);
  return date + time;
}

std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first);
}

std::string Whole(float v) {
  return Trimmed(RealToStr(0, 0, v));
}
std::string Three(float v) {
  return Trimmed(RealToStr(0, 3, v));
}

void WriteToolComments(IsoContext& c, const MachineJob* job) {
  if (!job) return;
  const std::string open = RowOf(c).commentOpen, close = RowOf(c).commentClose;
  const std::size_t n = std::min(job->Items.size(), kCommentedTools);
  for (std::size_t i = 0; i < n; ++i) {
    const ToolRecord& t = job->Items[i];
    if (t.ChangeStation == 0) break;
    // Tool names are held in the DOS code page; the program is written in
    // the ANSI one, as the NC output writes it.
    std::string name = t.Name.str();
    PStrOemToAnsi(name);
    WriteLine(c, open + " WSt=" + Int(t.ChangeStation) + "  Weg=" + Whole(t.JobPathLength) +
                     "  FrText=" + name + "  ---" + close);
    WriteLine(c, open + " FEt=" + Three(t.PlungeDepth) + "  Off=" + Three(t.FlyHeight) +
                     "  FrS=" + Three(t.TipRadius) + "  FWi=" + Three(t.FlankAngle) + close);
    WriteLine(c, open + " FrK=" + Three(t.BallRadius) + "  VXY=" + Three(t.FeedXY) +
                     "  EVZ=" + Three(t.PlungeFeed) + "  Spd=" + Whole(t.SpindleSpeed) + close);
    WriteLine(c, open + " Zu1=" + Three(t.StepDepth) + "  Zu2=" + Three(t.ValueBrZ) +
                     "  Zu3=" + Three(t.ValueSof) + "  Zu4=" + Three(t.PlungeAngle) +
                     "  Zu5=" + Three(t.Extra128) + close);
  }
}

std::int32_t SpindleRequest(const ParMachine& m, float speed) {
  if (m.SpindleSpeedControl != 'J' || !std::isfinite(speed)) return 0;
  return static_cast<std::int32_t>(std::lround(std::clamp(speed, -2.0e9f, 2.0e9f)));
}

std::string BareName(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (const auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  if (name.size() > 8) name.resize(8);
  return name;
}

void WriteHeader(IsoContext& c, const ParMachine& m) {
  const MachineClampDevice& clamp = ChosenClamp(m);
  const float sx = clamp.OriginX, sy = clamp.OriginY;
  PieceValues v;
  v.machine = &m;
  v.start = "X" + Num(c, sx) + " Y" + Num(c, sy);
  ++c.BlockNumber;
  WritePiece(c, RowOf(c).header, v);
  c.HomeX = sx;
  c.HomeY = sy;
  c.LastPosition.x = static_cast<float>(Round3(sx));
  c.LastPosition.y = static_cast<float>(Round3(sy));
}

}  // namespace

std::string IsoFormatNumber(const IsoContext& c, double value) {
  const IsoNumberForm form = RowOf(c).numbers;
  if (form == IsoNumberForm::Micrometres) return Int(std::llround(value * 1000.0));
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", Round3(value));
  std::string s = text;
  // Trailing zeros of the decimals go, and the point with the last of them.
  // For texts of up to 9 characters this is the cut of a 9-character field
  // at its zeros; a longer text (from -10000 or 100000 on) keeps its last
  // decimals, which that cut would drop. C's negative zero is written as 0.
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  if (form == IsoNumberForm::DecimalsWithPoint && s.find('.') == std::string::npos) s += '.';
  return s;
}

void IsoBeginJob(const ParMachine& m, const MachineJob* job) {
  MachineDriverContext.release<IsoContext>();
  IsoContext& c = MachineDriverContext.get<IsoContext>();
  c.Buffer.reserve(kIsoBufferSize);
  const auto dialect = static_cast<std::int16_t>(m.DinIsoDialect);
  if (dialect < 0 || dialect >= kIsoDialectCount) {
    // Only a machine file brings such a number; the tables have no row for it.
    LogLine(0, "DIN/ISO-Dialekt " + Int(m.DinIsoDialect) + " unbekannt, Dialekt 0 verwendet");
    c.Dialect = 0;
  } else {
    c.Dialect = dialect;
  }
  const std::string fileName = m.OutputFileName.str();
  // The program goes to a file beside the target that takes its place only
  // when it is complete: a controller never finds half a program there, and
  // the previous one stays until then.
  FileAssign(c.File, fileName);
  FileRewriteReplacing(c.File, 1);

  const IsoDialectRow& row = RowOf(c);
  if (row.firstLine) WriteLine(c, row.firstLine);
  if (row.commentOpen) {
    WriteLine(c, std::string(row.commentOpen) + " " + DateTime() + " " + row.commentClose);
    WriteToolComments(c, job);
  }
  if (job && !job->Items.empty()) {
    c.SpindleSpeed = SpindleRequest(m, job->Items[0].SpindleSpeed);
    c.Tool = job->Items[0].ChangeStation;
  }
  c.Coolant = m.Output1DuringJob == 'J';
  c.ToolChangeM06 = m.AutomaticToolChanger == 'J';
  c.ProgramName = BareName(fileName);
  c.RetractZ = m.ParkZ;
  WriteHeader(c, m);
  if (m.RotaryRadius > 0.0f) {
    c.RotaryFactor = static_cast<float>(57.29577951308232 / m.RotaryRadius);
    c.RotaryOn = true;
  } else {
    c.RotaryFactor = 1.0f;
    c.RotaryOn = false;
  }
}

void IsoRepeatPause(const ParMachine&) {
  IsoContext* c = Context();
  if (!c) return;
  WriteLine(*c, "M05");
  WriteLine(*c, "M09");
  RapidMove(*c, c->LastPosition.x, c->LastPosition.y, -SafeRetractZ(*c));
  WriteLine(*c, "M01");
  if (c->SpindleOnPending) WriteLine(*c, SpindleOnWord(*c));
  if (c->SpindleSpeed > 0) WriteLine(*c, "M03");
}

void IsoMove(const ParMachine&, bool rapid, float x, float y, float z) {
  IsoContext* c = Context();
  if (!c) return;
  if (rapid) {
    if (std::isfinite(z)) c->HighestRapidZ = std::max(c->HighestRapidZ, -z);
    RapidMove(*c, x, y, z);
  } else {
    FeedMove(*c, x, y, z);
  }
}

void IsoSetSpindleSpeed(const ParMachine& m, float speed) {
  if (IsoContext* c = Context()) c->SpindleSpeed = SpindleRequest(m, speed);
}

void IsoToolChange(std::int16_t tool, const ParMachine&) {
  if (IsoContext* c = Context()) c->Tool = static_cast<std::uint16_t>(tool);
}

void IsoContourStart(const ParMachine&) {
  if (IsoContext* c = Context()) ++c->BlockNumber;
}

void IsoSetSpeed(const ParMachine&, float speed) {
  if (IsoContext* c = Context()) c->Feed = speed * 60.0f / 1000.0f;
}

void IsoFinishJob(const ParMachine& m, bool) {
  IsoContext* c = Context();
  if (!c) return;
  c->RotaryFactor = 1.0f;
  WritePiece(*c, RowOf(*c).stopLines, PieceValues{});
  // The rise and the park move are written whatever ParkAfterJob holds;
  // the tool rises before it moves sideways.
  const float up = -SafeRetractZ(*c);
  RapidMove(*c, c->LastPosition.x, c->LastPosition.y, up);
  RapidMove(*c, m.ParkX, m.ParkY, up);
  WritePiece(*c, RowOf(*c).endLines, PieceValues{});
  Flush(*c);
  if (c->WriteFailed) {
    // The block write has set the I/O error the command loop reports.
    SysAbandon(c->File);
  } else if (MachineJobState != 0) {
    // A stopped or refused run is no program: the previous file stays.
    SysAbandon(c->File);
    const std::string text = "Programm nicht gespeichert, " + m.OutputFileName.str() + " bleibt";
    LogLine(0, text);
    MessageAreaShowLine(1, text.substr(0, 79), 15, 0);
  } else {
    FileClose(c->File);
  }
  MachineDriverContext.release<IsoContext>();
}

void IsoRegisterDriver() {
  MachineDriver d;
  d.beginJob = IsoBeginJob;
  d.repeatPause = IsoRepeatPause;
  d.move = IsoMove;
  d.setSpindleSpeed = IsoSetSpindleSpeed;
  d.toolChange = IsoToolChange;
  d.contourStart = IsoContourStart;
  d.setSpeedXY = IsoSetSpeed;
  d.setSpeedZ = IsoSetSpeed;
  d.finishJob = IsoFinishJob;
  MachineRegisterDriver(kMachineDinIso, d);
}

}  // namespace pelo
