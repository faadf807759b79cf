/*
 * Builds the text of tool-call, tool-change and pre-selection words, and writes a few whole blocks
 * around them. The form comes from the sequence row of the run's controller, while the tool comes
 * from the writer state, so ToolInEffect must be set before a call word is formatted. Some forms
 * also leave marks in the state, such as the D offset in effect or a G27 that is due, and these
 * shape later output. Formatting a call is therefore not repeatable at will: a second call for the
 * same tool can give a different text.
 */
#include "nc/nc_tool_words.h"

#include <cstdint>

#include "nc/nc_block_writer.h"
#include "nc/nc_number_format.h"
#include "nc/nc_spindle_feed.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/plane_geometry.h"

namespace pelo {

namespace {

// Tool numbers above this select a D offset in the DOffsetAbove1000 form.
constexpr std::int32_t kDOffsetBase = 1000;

// Tools above 1000 are D offsets, and DOffsetInEffect remembers the last one, with 0 for none.
// From 0, tool 1005 gives M38 and then G98 P300 D5; a second call for 1005 gives an empty word.
// Tool 7 after that gives M48 and then G00 T7, and sets the memory back to 0.
std::string MultiCamToolCall(NcWriterState& st, std::int32_t n) {
  std::string word;
  NcToolDownState& own = NcOwn<NcToolDownState>(st);
  if (n > kDOffsetBase) {
    const std::int32_t offset = n - kDOffsetBase;
    if (own.DOffsetInEffect == 0) word = "M38";
    if (own.DOffsetInEffect != offset) {
      own.DOffsetInEffect = static_cast<std::int16_t>(offset);
      word += "\r\nG98 P300 D" + std::to_string(offset);
    }
    return word;
  }
  word = "G00 T" + std::to_string(n);
  if (own.DOffsetInEffect != 0) {
    word = "M48\r\n" + word;
    own.DOffsetInEffect = 0;
  }
  return word;
}

// The turret word of the lathe: station digits by the changer kind in bits 0
// and 1, repeated or padded by the option in bits 2 and 3, suffix by bits 4
// and 5.
std::string LatheToolCall(const NcWriterState& st, std::int32_t n) {
  const NcLatheState* lathe = NcOwnIf<NcLatheState>(st);
  const std::uint8_t type = lathe != nullptr ? lathe->ToolChangerType : 0;
  // Example: type 0x14 has kind 0, a repeat bit and suffix 1, so station 5 becomes T0505.0. With
  // type 0x01 the same station becomes T005000.
  const int kind = type & 0x03;
  const bool repeat = (type & 0x0C) != 0;
  const int suffix = (type >> 4) & 0x03;
  std::string t;
  if (kind == 0 || kind == 2) {
    t = FormatZeroPaddedInteger(n, 2);
    t += repeat ? t : "00";
  } else if (kind == 1) {
    t = FormatZeroPaddedInteger(n, 3);
    t += repeat && n < 256 ? t : "000";
  }
  if (suffix == 1) t += ".0";
  if (suffix == 2) t += ".1";
  return "T" + t;
}

// The named tool call of the Siemens dialects; a tool without a name gets a
// substitute name and one warning per run.
std::string NamedToolCall(NcWriterState& st, std::int32_t n) {
  // The trimmed name goes back into the state, so a name of blanks only counts as no name here and
  // for later readers.
  st.ToolName = TrimRight(st.ToolName);
  std::string name = st.ToolName;
  if (name.empty()) {
    name = "Werkzeug" + std::to_string(n);
    if (!st.UnnamedToolWarned) {
      ShowMessageBox(GetMessageText(542, 34) + "= " + name + "\r\n" + GetMessageText(2610, 39));
      st.UnnamedToolWarned = true;
    }
  }
  return "T=\"" + name + "\"";
}

// The station of a tool of the job, read as the signed number the pre-scan
// stored.
std::int32_t StationOf(const ToolRecord& tool) {
  // The cast keeps the low 16 bits with their sign, so a stored 65535 reads as -1.
  return static_cast<std::int16_t>(tool.ChangeStation);
}

// The tool-call word of the controller's form for tool n.
std::string ToolCallWord(NcWriterState& st, std::int32_t n) {
  const std::string num = std::to_string(n);
  switch (NcSequenceRow(st).ToolCallWord) {
    case NcToolCallWord::T:
      break;
    case NcToolCallWord::TZeroByChangeCode:
      // The change code is that of settings entry 2, for every controller of
      // this form.
      return st.Settings.DialectSettings[2].ToolChangeCode == kToolChangeM66 ? "T0" : "T" + num;
    case NcToolCallWord::TTAbove1000:
      // The limit itself belongs to the second form: 999 gives T999, 1000 gives TT0 and 1003 gives
      // TT3.
      return n < 1000 ? "T" + num : "TT" + std::to_string(n - 1000);
    case NcToolCallWord::TAndD:
      return "T" + num + " D" + num;
    case NcToolCallWord::TTwoDigits:
      return "T" + FormatZeroPaddedInteger(n, 2);
    case NcToolCallWord::TTwoDigitsTwice: {
      const std::string nn = FormatZeroPaddedInteger(n, 2);
      return "T" + nn + nn;
    }
    case NcToolCallWord::TTEquals:
      return "TT=" + num;
    case NcToolCallWord::TThenG27:
      // The word itself is the plain T form from the end of the function; the flag makes the next
      // cut write its G27.
      NcOwn<NcG41QuestionState>(st).G27Due = true;
      break;
    case NcToolCallWord::G00T:
      return "G00 T" + num;
    case NcToolCallWord::G17T:
      return "G17 T" + num;
    case NcToolCallWord::G0C:
      return "G0 C" + num;
    case NcToolCallWord::GetTool:
      return "GETTOOL " + num;
    case NcToolCallWord::ToolCallZ:
      return "TOOL CALL " + num + " Z";
    case NcToolCallWord::ToolCallW:
      return "TOOL CALL " + num + " W";
    case NcToolCallWord::Comment:
      return "(Werkzeug: T" + num + ")";
    case NcToolCallWord::DOffsetAbove1000:
      return MultiCamToolCall(st, n);
    case NcToolCallWord::Turret:
      return LatheToolCall(st, n);
    case NcToolCallWord::Named:
      return NamedToolCall(st, n);
    case NcToolCallWord::None:
      return std::string();
  }
  return "T" + num;
}

}  // namespace

void NcFormatToolCall(NcWriterState& st, std::string& text) {
  st.NumberNextToolCall = true;
  text = ToolCallWord(st, st.ToolInEffect);
  st.PathLength = 0;
}

void NcToolChangeMCode(const NcWriterState& st, std::string& text) {
  text.clear();
  const NcToolChangeM form = NcSequenceRow(st).ToolChangeM;
  if (form == NcToolChangeM::None) return;
  switch (st.DialectEntry().ToolChangeCode) {
    case kToolChangeM6:
      text = form == NcToolChangeM::M6 ? " M6" : " M06";
      break;
    case kToolChangeM66:
      text = " M66";
      break;
    case kToolChangeThird:
      // The other forms leave the text empty for this change code.
      if (form == NcToolChangeM::M06OrM) text = " M";
      break;
    case kToolChangeM00:
      text = " M00";
      break;
    default:
      break;
  }
}

void NcFormatToolNumber(NcWriterState& st, std::string& text) {
  st.NumberNextToolCall = true;
  text.clear();
  if (NcSequenceRow(st).PreselectsNextTool && st.FileTools) {
    const int k = st.ToolOrdinal + 1;
    // After the last tool the selection wraps to the first: with three tools and ordinal 2, k is 3
    // and entry 0 is taken.
    const ToolRecord& next = k >= 0 && k < st.FileToolCount ? st.FileTools[k] : st.FileTools[0];
    text = "T" + std::to_string(StationOf(next));
  }
  st.PathLength = 0;
}

void NcWriteToolCallBlock(NcWriterState& st, std::string_view between, std::string_view after) {
  // Tool and speed are put into effect first, because the two format calls below build their words
  // from the state.
  st.ToolInEffect = st.FirstToolStation;
  st.SpindleInEffect = st.FirstToolSpindle;
  std::string call, spindle;
  NcFormatToolCall(st, call);
  NcFormatSpindle(st, spindle);
  std::string block = call;
  block += between;
  block += spindle;
  block += after;
  NcWriteBlock(st, block);
  // Leaves the coolant words to be written later, by a move or whichever step the controller's
  // form assigns them to.
  st.CoolantDue = true;
}

void NcToolUseCondition(NcWriterState& st) {
  NcToolUseCounterState& own = NcOwn<NcToolUseCounterState>(st);
  // Counting comes before writing, so a counter at 0 gives $nutze1 in the first block.
  own.ToolUseCounter = static_cast<std::int16_t>(own.ToolUseCounter + 1);
  NcWriteBlock(st, "if $nutze" + std::to_string(own.ToolUseCounter) + "==1");
}

void NcToolVariables(NcWriterState& st) {
  const int k = st.ToolOrdinal;
  if (!st.FileTools || k < 0 || k > st.FileToolCount || k >= kToolCount) return;
  ToolRecord tool = st.FileTools[k];  // the width computation may adjust its copy
  // The variables are written only while the job's tool at this ordinal is the one in effect;
  // otherwise no block appears.
  if (StationOf(tool) != st.ToolInEffect) return;
  auto value = [](double v) { return RealToStr(0, 3, static_cast<float>(v)); };
  const float width = ToolWidthAtDepth(tool);
  NcWriteBlock(st, "//");
  NcWriteBlock(st, "$Tooldia=" + value(2.0 * tool.TipRadius));
  NcWriteBlock(st, "$Tooltip=" + value(tool.BallRadius));
  NcWriteBlock(st, "$Toolangle=" + value(tool.FlankAngle));
  NcWriteBlock(st, "$Tooldia2=" + value(2.0 * width));
  // The depth is read from the job's own record, since the width computation may have changed the
  // copy.
  NcWriteBlock(st, "$ZTIEFE=" + value(st.FileTools[k].PlungeDepth));
}

}  // namespace pelo
