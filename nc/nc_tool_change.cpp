#include "nc/nc_tool_change.h"

#include <string>

#include "nc/nc_block_writer.h"
#include "nc/nc_coolant_words.h"
#include "nc/nc_dialect_lists.h"
#include "nc/nc_number_format.h"
#include "nc/nc_tool_change_general.h"
#include "nc/nc_tool_change_heidenhain.h"
#include "nc/nc_tool_change_length_comp.h"
#include "nc/nc_tool_change_special.h"
#include "platform/number_format.h"

namespace pelo {

namespace {

enum class SequenceFamily { General, LengthComp, Heidenhain, Special, None };

SequenceFamily FamilyOf(int d) {
  if (d == 23 || d == 36) return SequenceFamily::None;
  if (DialectIn(d, {7,  12, 24, 26, 27, 40, 42, 43, 50, 61, 62, 63,
                    64, 65, 67, 76, 77, 83, 84, 85, 87, 90, 98})) {
    return SequenceFamily::LengthComp;
  }
  if (DialectIn(d, {1, 22, 47, 54, 68, 69, 70, 71, 73, 93, 99, 105})) {
    return SequenceFamily::Heidenhain;
  }
  if (DialectIn(d, {2,  4,  9,  20, 25, 29, 30, 31,  32,  39,  44,  45,  55, 59,
                    66, 74, 75, 78, 81, 88, 91, 101, 102, 103, 106, 108, 109})) {
    return SequenceFamily::Special;
  }
  return SequenceFamily::General;
}

NcToolChangeSequences DefaultSequences() {
  return {NcToolChangeGeneral, NcToolChangeLengthComp, NcToolChangeHeidenhain, NcToolChangeSpecial};
}

NcToolChangeSequences& SequenceSlots() {
  static NcToolChangeSequences sequences = DefaultSequences();
  return sequences;
}

// The sequence of the dialect; returns true when it wrote the approach.
bool WriteSequence(NcWriterState& st, std::string_view target) {
  NcToolChangeSequences& seq = SequenceSlots();
  switch (FamilyOf(st.Dialect)) {
    case SequenceFamily::General:
      return seq.General(st, target);
    case SequenceFamily::LengthComp:
      return seq.LengthComp(st, target);
    case SequenceFamily::Heidenhain:
      return seq.Heidenhain(st, target);
    case SequenceFamily::Special:
      return seq.Special(st, target);
    case SequenceFamily::None:
      break;
  }
  // These controllers have no tool change of their own: the tool is taken
  // over so that the program goes on with it, and the approach is written.
  NcAdoptTool(st);
  return false;
}

std::string Joined(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string s(a);
  s += b;
  s += c;
  return s;
}

}  // namespace

NcToolChangeSequences& NcSequences() {
  return SequenceSlots();
}

void NcResetToolChangeSequences() {
  SequenceSlots() = DefaultSequences();
}

void NcAdoptTool(NcWriterState& st) {
  const int d = st.Dialect;
  if (d == 38 || d == 44) return;
  const std::int32_t before = st.ToolInEffect;
  if (d != 25 || st.AnnouncedTool <= 1000) st.ToolInEffect = st.AnnouncedTool;
  if (d != 29 && d != 30 && d != 31) st.SpindleInEffect = st.AnnouncedSpindle;
  if (st.ToolInEffect != before) st.PathLength = 0;
}

std::string NcStartXY(NcWriterState& st) {
  std::string text;
  NcFormatXYWords(st, st.PieceStart, text);
  return text;
}

std::string NcStartXYZ(NcWriterState& st) {
  // The record is packed: its fields are rounded by value.
  PathRecord& p = st.PieceStart;
  float x = p.x, y = p.y, z = p.z;
  NcRoundToResolution(st, x);
  NcRoundToResolution(st, y);
  NcRoundToResolution(st, z);
  p.x = x;
  p.y = y;
  p.z = z;
  return NcFormatXWord(st, p.x) + NcFormatYWord(st, p.y) + " Z" + NcFormatNumber(st, -p.z);
}

std::string NcWrapTarget(const NcWriterState& st, std::string_view target) {
  if (!st.RotaryWrapOn) return std::string(target);
  return Joined(" Y", NcFormatNumber(st, st.Settings.ToolChangeY), target);
}

std::string NcToolNo(const NcWriterState& st) {
  std::string text;
  IntToStrW(static_cast<std::int16_t>(st.ToolInEffect & 0xFFFF), 0, text);
  return text;
}

void NcWriteApproach(NcWriterState& st, std::string_view target) {
  const int d = st.Dialect;
  if (DialectIn(d, {1, 25, 30, 33, 36, 42, 45, 51, 52, 72, 87, 98})) {
    NcWriteBlock(st, Joined("G00", target));
  } else if (d == 4) {
    NcWriteBlock(st, Joined("R", target));
  } else if (d == 5 || d == 81) {
    if (st.RadiusCompOn) {
      NcWriteBlock(st, "G40");
      st.RadiusCompOn = false;
    }
    NcWriteBlock(st, Joined(d == 5 ? "G0" : "G00", target));
  } else if (d == 9) {
    NcWriteBlock(st, Joined("FASTABS", target));
  } else if (d == 12) {
    NcWriteDueCoolant(st);
    if (st.RadiusCompOn) {
      NcWriteBlock(st, Joined("G0 G40", target));
      st.RadiusCompOn = false;
    } else {
      NcWriteBlock(st, Joined("G0", target));
    }
  } else if (DialectIn(d, {20, 39, 56, 108, 109})) {
    st.FeedInEffect = 0;
    NcWriteBlock(st, Joined("G0", target));
  } else if (DialectIn(d, {22, 47, 54})) {
    NcWriteBlock(st, Joined("L", target, " R FMAX M"));
  } else if (d == 31) {
    if (st.ArcModeSet) {
      NcWriteBlock(st, "HCI");
      st.ArcModeSet = false;
    }
    NcWriteBlock(st, Joined("MOV", target));
  } else if (d == 40) {
    NcWriteBlock(st, "G0 Z" + NcFormatNumber(st, st.Settings.SafeZ));
    NcWriteBlock(st, "G0" + NcStartXY(st));
    NcWriteBlock(st, Joined("G0", target));
  } else if (d == 44) {
    NcWriteBlock(st, Joined("PTP {", target, "}"));
  } else if (d == 55) {
    if (st.Settings.NcMindOption47 == 1) {
      NcWriteBlock(st, "G0 Z" + NcFormatNumber(st, st.Settings.SafeZ));
      NcWriteBlock(st, "G0" + NcStartXY(st));
    }
    st.FeedInEffect = 0;
    NcWriteBlock(st, Joined("G0", target));
  } else if (d == 68 || d == 99) {
    NcWriteBlock(st, Joined("L", target, " FMAX"));
  } else if (DialectIn(d, {69, 73, 93, 105})) {
    NcWriteBlock(st, Joined("L", target, " F MAX"));
  } else if (d == 70 || d == 71) {
    NcWriteBlock(st, Joined("L", target, " F5000"));
  } else if (d == 101) {
    if (st.MotionState == 1) NcWriteBlock(st, "M15");
    st.MotionState = 0;
    NcWriteBlock(st, Joined("G0", target));
  } else if (d == 102 || d == 103) {
    NcWriteBlock(st, Joined("G01", target, " F12000"));
  } else if (d == 106) {
    NcCoolantOff(st);
    NcWriteBlock(st, Joined("FASTABS", target));
  } else {
    NcWriteBlock(st, Joined("G0", target));
  }
}

void NcWriteToolChange(NcWriterState& st, std::string_view target) {
  st.NumberNextPositioning = true;
  if (st.ToolInEffect != st.AnnouncedTool) {
    // Sequences that end without an approach block would otherwise lose the
    // target: LastPosition has taken it already, and the next block would
    // start from a point the machine never reached.
    if (!WriteSequence(st, target) && !target.empty()) NcWriteApproach(st, target);
  } else if (!target.empty()) {
    NcWriteApproach(st, target);
  }
  st.NewToolAnnounced = false;
}

}  // namespace pelo
