/*
 * Builds the comment lines, names and first positioning blocks that program starts and tool
 * changes share. Text from outside, such as tool names and file names, passes through NcComment or
 * NcProgramName before it reaches a line, so it cannot end a comment or break a name form. The
 * positioning functions write rapid blocks and, where they move to a path point, carry that point
 * into LastPosition, from which the following moves go on.
 */
#include "nc/nc_start_lines.h"

#include "nc/nc_block_writer.h"
#include "nc/nc_number_format.h"
#include "nc/nc_output_settings.h"
#include "nc/nc_ui_hooks.h"
#include "nc/nc_user_text.h"
#include "platform/disk_helpers.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/oem_text.h"

namespace pelo {

namespace {

constexpr int kDiameterLabel = 222;

void WriteLine(NcWriterState& st, const std::string& line, bool asBlock) {
  if (asBlock) {
    NcWriteBlock(st, line);
  } else {
    NcWriteRawLine(st, line);
  }
}

}  // namespace

std::string NcQuotedControllerName(const NcWriterState& st) {
  return "\"" + NcDialectName(st.Settings, st.Dialect) + "\"  ";
}

std::string NcDiameterText(const NcWriterState& st) {
  std::string label = GetMessageText(kDiameterLabel, -29);
  PStrOemToAnsi(label);  // message texts are held in the DOS code page
  return label + RealToStr(8, 3, st.Settings.WrapDiameter);
}

// The swap depends on the opening: behind "(" the text "Cutter (6 mm)" becomes "Cutter [6 mm]",
// while behind ";" it stays as it is. Each character is replaced by one character, so the length
// is kept.
std::string NcCommentText(std::string_view opening, std::string text) {
  const bool round = opening.find('(') != std::string_view::npos;
  const bool square = opening.find('[') != std::string_view::npos;
  const bool quoted = opening.find('"') != std::string_view::npos;
  for (char& c : text) {
    // Both brackets are handled in one step; two separate replacements are not needed, as the new
    // character is of the other kind.
    if (round && (c == '(' || c == ')')) c = c == '(' ? '[' : ']';
    if (square && (c == '[' || c == ']')) c = c == '[' ? '(' : ')';
    if (quoted && c == '"') c = '\'';
    // No control character reaches the program: a line feed in a name
    // would start a block of its own.
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  }
  return text;
}

// Works byte by byte and keeps the length: "Sign 2.a" becomes "Sign_2_a". An empty title stays
// empty.
std::string NcProgramName(std::string_view title) {
  std::string name(title);
  for (char& c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '-';
    if (!plain) c = '_';
  }
  return name;
}

std::string NcComment(std::string_view opening, std::string text, std::string_view closing) {
  text = NcCommentText(opening, std::move(text));
  if (closing == "*/") {
    for (std::size_t at = text.find("*/"); at != std::string::npos; at = text.find("*/", at)) {
      text.insert(at + 1, " ");
    }
  }
  std::string line(opening);
  line += text;
  line += closing;
  return line;
}

void WriteNcToolComments(NcWriterState& st, std::string_view opening, std::string_view closing,
                         bool asBlocks) {
  if (!st.FileTools) return;
  const NcDialectInfo& row = NcSequenceRow(st);
  // The same ToolVariables setting makes NcFormatSpindle and NcFormatFeed write variable names
  // instead of numbers, so these lines give those names their values.
  const bool variables = row.ToolVariableLines && st.ChosenEntry().ToolVariables == 1;
  const bool upper = row.HeadTitles == NcHeadLines::Upper;
  for (int i = 0; i < st.FileToolCount; ++i) {
    const ToolRecord& t = st.FileTools[i];
    std::string ball;
    // The cut to 20 characters leaves 15 for the number behind " FrK=". Tools without a ball
    // radius get no such entry.
    if (t.BallRadius > 0) ball = (" FrK=" + RealToStr(0, 3, t.BallRadius)).substr(0, 20);
    std::string line =
        "T" + std::to_string(t.ChangeStation) + " FrS=" + RealToStr(0, 3, t.TipRadius) + ball +
        " FWi=" + RealToStr(0, 3, t.FlankAngle) + " SnR=" + RealToStr(0, 3, t.ShankRadius) +
        " FEt=" + RealToStr(0, 3, t.PlungeDepth) + "  " + TrimRight(t.Name.str());
    // Done before the comment signs are put round the line, so opening and closing stay as the
    // caller gave them. The variable lines below keep their case, which the names in the feed and
    // spindle words share.
    if (upper) UpperCaseDE(line);
    WriteLine(st, NcComment(opening, line, closing), asBlocks);
    if (variables) {
      // Counted from 1 in the order of FileTools; the words use ToolOrdinal + 1 for the same tool.
      const std::string k = std::to_string(i + 1);
      // The feeds are held in metres per minute and written in millimetres: 1.2 gives 1200. The
      // speed below needs no factor.
      WriteLine(st, ".VorschubXY" + k + " = " + FormatRoundedInteger(t.FeedXY * 1000), asBlocks);
      WriteLine(st, ".VorschubZ_" + k + " = " + FormatRoundedInteger(t.PlungeFeed * 1000),
                asBlocks);
      WriteLine(st, ".SpdDrehz__" + k + " = " + FormatRoundedInteger(t.SpindleSpeed), asBlocks);
    }
  }
}

void WriteNcCylinderNote(NcWriterState& st, std::string_view opening, std::string_view closing) {
  // RotaryWrapOn decides for the other rows; RawAlways lets the note through without wrapping.
  if (!st.RotaryWrapOn && NcSequenceRow(st).HeadDiameter != NcHeadDiameter::RawAlways) return;
  NcWriteRawLine(st, NcComment(opening, NcDiameterText(st), closing));
}

void WriteNcUserHeaderLines(NcWriterState& st) {
  ParNcUserText lines{};
  NcUi().editHeaderLines(NcDialectName(st.Settings, st.Dialect), lines);
  for (const auto& line : lines.Lines) {
    // Lines left empty are dropped instead of giving blank lines, and the rest keep their order.
    // They go out as typed, without comment signs.
    if (line.len == 0) continue;
    // Typed lines are stored in the DOS code page, as every keyboard input.
    std::string text = line.str();
    PStrOemToAnsi(text);
    NcWriteRawLine(st, text);
  }
}

void WriteNcSiemensFileHeader(NcWriterState& st) {
  std::string folder, extension, name;
  SplitPathParts(st.OutputFileName, folder, extension, name);
  // The dot has to go before NcProgramName, which would turn it into a second '_': a file "Sign
  // 1.MPF" gives %_N_Sign_1_MPF.
  if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
  // The name parts as the controller's file names hold them: no blank,
  // bracket, umlaut or control character.
  name = NcProgramName(name);
  NcWriteRawLine(st, "%_N_" + name + "_" + NcProgramName(extension));
  // The workpiece is named after the program: a name part never holds a
  // path separator, where the folder would.
  NcWriteRawLine(st, ";$PATH=/_N_WKS_DIR/_N_" + name + "_WPD");
}

void NcTakeFirstMoveAsLast(NcWriterState& st) {
  // Rounded in copies: FirstMove keeps its full values, and LastPosition gets the numbers at the
  // resolution of the program. LastPosition.z is left alone.
  float x = st.FirstMove.x, y = st.FirstMove.y;
  NcRoundToResolution(st, x);
  NcRoundToResolution(st, y);
  st.LastPosition.x = x;
  st.LastPosition.y = y;
}

bool NcStartPositionSet(const NcWriterState& st) {
  // One coordinate at -9999 or below is enough to count the whole point as not set.
  return st.Settings.ToolChangeX > -9999 && st.Settings.ToolChangeY > -9999;
}

void NcWritePositioning(NcWriterState& st, int mode) {
  const std::string lift = "G0 Z" + NcFormatNumber(st, st.Settings.SafeZ);
  if (mode == 1) NcWriteBlock(st, lift);
  // Only the first-move branch updates LastPosition; after a move to the tool-change point it
  // still holds what it held before.
  if (NcStartPositionSet(st)) {
    NcWriteBlock(st, "G0 X" + NcFormatNumber(st, st.Settings.ToolChangeX) + " Y" +
                         NcFormatNumber(st, st.Settings.ToolChangeY));
  } else {
    NcWriteBlock(st, "G0 X" + NcFormatNumber(st, st.FirstMove.x) + " Y" +
                         NcFormatNumber(st, st.FirstMove.y));
    NcTakeFirstMoveAsLast(st);
  }
  if (mode == 2) NcWriteBlock(st, lift);
}

// Formatting the words rounds the caller's record and moves LastPosition, so each call has to
// stand for a block that is really written.
void NcWriteRapidXY(NcWriterState& st, PathRecord& rec) {
  std::string words;
  NcFormatXYWords(st, rec, words);
  NcWriteBlock(st, "G0" + words);
}

void NcWriteRapidXYFmax(NcWriterState& st, PathRecord& rec) {
  std::string words;
  NcFormatXYWords(st, rec, words);
  NcWriteBlock(st, "L" + words + " FMAX");
}

void NcRotarySetup(NcWriterState& st) {
  if (!st.RotaryDiameterSet) return;
  const char* letter = NcRotaryLetterText(st.RotaryAxisLetter);
  // Two blanks stand in for a missing letter, since a null pointer must not be added to a
  // std::string.
  if (letter == nullptr) letter = "  ";
  // The settings hold the diameter and the block wants the radius: 80 gives 40.
  const std::string radius = NcFormatNumber(st, st.Settings.WrapDiameter / 2);
  NcWriteBlock(st,
               std::string(st.WrappedAxis == kNcWrapX ? "G115 Y0" : "G115 X0") + letter + radius);
}

}  // namespace pelo
