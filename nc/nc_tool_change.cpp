/*
 * Decides at each rapid positioning whether a tool change or a plain approach is written, and runs
 * the change. NcWriteToolChange compares the announced tool with the one in effect; if they
 * differ, the controller's family picks a slot of NcSequenceSlots, by default
 * NcWriteRowToolChange, which runs the block function of the row. The bool handed back through
 * these levels tells whether the target has been written; if not, NcWriteApproach writes it.
 * NcAdoptTool ends the difference between the two tools, so a change that skips it stays due.
 */
#include "nc/nc_tool_change.h"

#include <string>

#include "nc/nc_block_writer.h"
#include "nc/nc_coolant_words.h"
#include "nc/nc_number_format.h"
#include "nc/nc_slots_state.h"
#include "platform/number_format.h"

namespace pelo {

// The four slots are equal because the differences lie in the controller's row. This also
// initialises the global NcSequenceSlots, so it should not depend on other globals being ready.
NcToolChangeSequences NcDefaultSequences() {
  return {NcWriteRowToolChange, NcWriteRowToolChange, NcWriteRowToolChange, NcWriteRowToolChange};
}

namespace {

// The sequence of the controller; returns true when it wrote the approach.
bool WriteSequence(NcWriterState& st, std::string_view target) {
  // Taken by reference at each change, so a sequence replaced through NcSequences takes effect at
  // the next one.
  NcToolChangeSequences& seq = NcSequenceSlots;
  switch (NcSequenceRow(st).ToolChange) {
    case NcToolChangeFamily::General:
      return seq.General(st, target);
    case NcToolChangeFamily::LengthComp:
      return seq.LengthComp(st, target);
    case NcToolChangeFamily::Heidenhain:
      return seq.Heidenhain(st, target);
    case NcToolChangeFamily::Special:
      return seq.Special(st, target);
    case NcToolChangeFamily::None:
      break;
  }
  // These controllers have no tool change of their own: the tool is taken
  // over so that the program goes on with it, and the approach is written.
  NcAdoptTool(st);
  // False hands the approach back to NcWriteToolChange.
  return false;
}

// Copies the parts into a string of its own, so views of temporaries may be passed.
std::string Joined(std::string_view a, std::string_view b, std::string_view c = {}) {
  std::string s(a);
  s += b;
  s += c;
  return s;
}

// Clearing the flag with the block keeps a later approach from writing G40 again.
void CancelRadiusComp(NcWriterState& st) {
  if (!st.RadiusCompOn) return;
  NcWriteBlock(st, "G40");
  st.RadiusCompOn = false;
}

// Up to the safe height and over the piece start at rapid.
void OverPieceStart(NcWriterState& st) {
  NcWriteBlock(st, "G0 Z" + NcFormatNumber(st, st.Settings.SafeZ));
  NcWriteBlock(st, "G0" + NcStartXY(st));
}

}  // namespace

NcToolChangeSequences& NcSequences() {
  return NcSequenceSlots;
}

void NcResetToolChangeSequences() {
  NcSequenceSlots = NcDefaultSequences();
}

bool NcWriteRowToolChange(NcWriterState& st, std::string_view target) {
  const NcDialectInfo& row = NcSequenceRow(st);
  // Taken over first, so that the blocks below see the new tool and speed. With InBlocks the block
  // function has to call NcAdoptTool itself, as NcChangeDigmaHsm4 does.
  if (row.ToolTaking == NcToolTaking::BeforeBlocks) NcAdoptTool(st);
  // A row without a block function counts as not approached, and the frame writes the approach.
  const bool approached = row.ToolChangeBlocks && row.ToolChangeBlocks(st, std::string(target));
  // Set after the blocks, so Due and NotDue override whatever these left in CoolantDue.
  switch (row.CoolantAfterChange) {
    case NcCoolantAfterChange::Due:
      st.CoolantDue = true;
      break;
    case NcCoolantAfterChange::NotDue:
      st.CoolantDue = false;
      break;
    case NcCoolantAfterChange::Untouched:
      break;
  }
  // NcFormatFeed gives no word for 0, so a feed has to be set again before one can be written.
  if (row.ChangeForgetsFeed) st.FeedInEffect = 0;
  return approached;
}

void NcAdoptTool(NcWriterState& st) {
  const NcToolAdoption adoption = NcSequenceRow(st).ToolAdoption;
  // Tool and speed both stay, so the tools go on differing and the change is written again at the
  // next positioning.
  if (adoption == NcToolAdoption::Nothing) return;
  const std::int32_t before = st.ToolInEffect;
  // With OffsetToolsSpeedOnly an announced 1000 is still taken over, but 1003 is not: ToolInEffect
  // keeps the old number, the speed is taken and the path length runs on.
  if (adoption != NcToolAdoption::OffsetToolsSpeedOnly || st.AnnouncedTool <= kNcOffsetToolsAbove) {
    st.ToolInEffect = st.AnnouncedTool;
  }
  if (adoption != NcToolAdoption::ToolOnly) st.SpindleInEffect = st.AnnouncedSpindle;
  // Compared with the number from before, so taking over the same tool again does not restart its
  // length.
  if (st.ToolInEffect != before) st.PathLength = 0;
}

// Not a plain getter: LastPosition moves as the text is built, so call it where the block is
// written at once.
std::string NcStartXY(NcWriterState& st) {
  std::string text;
  NcFormatXYWords(st, st.PieceStart, text);
  return text;
}

std::string NcStartXYZ(NcWriterState& st) {
  // The record is packed: its fields are rounded by value.
  PathRecord& p = st.PieceStart;
  // Copies are needed because a reference to a field of a packed record cannot be bound safely.
  // They are written back so that the record equals the numbers in the program when the caller
  // copies it.
  float x = p.x, y = p.y, z = p.z;
  NcRoundToResolution(st, x);
  NcRoundToResolution(st, y);
  NcRoundToResolution(st, z);
  p.x = x;
  p.y = y;
  p.z = z;
  // Z is stored with the opposite sign to the program's: a z of 2 is written as Z-2.
  return NcFormatXWord(st, p.x) + NcFormatYWord(st, p.y) + " Z" + NcFormatNumber(st, -p.z);
}

std::string NcWrapTarget(const NcWriterState& st, std::string_view target) {
  if (!st.RotaryWrapOn) return std::string(target);
  return Joined(" Y", NcFormatNumber(st, st.Settings.ToolChangeY), target);
}

std::string NcToolNo(const NcWriterState& st) {
  std::string text;
  // The low 16 bits are read as a signed number, so 0 to 32767 come out unchanged.
  IntToStrW(static_cast<std::int16_t>(st.ToolInEffect & 0xFFFF), 0, text);
  return text;
}

// The target is joined directly to the G word, so it brings its own leading blank. A form without
// a case here would write no block and lose the target.
void NcWriteApproach(NcWriterState& st, std::string_view target) {
  switch (NcSequenceRow(st).Approach) {
    case NcApproachForm::G0:
      NcWriteBlock(st, "G0", target);
      break;
    case NcApproachForm::G00:
      NcWriteBlock(st, "G00", target);
      break;
    case NcApproachForm::G01F12000:
      NcWriteBlock(st, "G01", target, " F12000");
      break;
    case NcApproachForm::R:
      NcWriteBlock(st, "R", target);
      break;
    case NcApproachForm::CoolantOffFastAbs:
      // Written before the move, so the coolant is off during the rapid.
      NcCoolantOff(st);
      [[fallthrough]];
    case NcApproachForm::FastAbs:
      NcWriteBlock(st, "FASTABS", target);
      break;
    case NcApproachForm::Ptp:
      NcWriteBlock(st, "PTP {", target, "}");
      break;
    case NcApproachForm::Mov:
      // The arc mode is ended once; the cleared flag keeps the next approach to a single MOV
      // block.
      if (st.ArcModeSet) {
        NcWriteBlock(st, "HCI");
        st.ArcModeSet = false;
      }
      NcWriteBlock(st, "MOV", target);
      break;
    case NcApproachForm::CancelCompG0:
      CancelRadiusComp(st);
      NcWriteBlock(st, "G0", target);
      break;
    case NcApproachForm::CancelCompG00:
      CancelRadiusComp(st);
      NcWriteBlock(st, "G00", target);
      break;
    case NcApproachForm::DueCoolantG0:
      // The coolant words come ahead of the rapid, whichever way the compensation stands.
      NcWriteDueCoolant(st);
      if (st.RadiusCompOn) {
        NcWriteBlock(st, "G0 G40", target);
        st.RadiusCompOn = false;
      } else {
        NcWriteBlock(st, "G0", target);
      }
      break;
    case NcApproachForm::OverStartG0:
      OverPieceStart(st);
      NcWriteBlock(st, "G0", target);
      break;
    case NcApproachForm::OverStartBySettingG0:
      // The option governs the two extra rapids alone; the feed is forgotten with either setting.
      if (st.Settings.NcMindOption47 == 1) OverPieceStart(st);
      st.FeedInEffect = 0;
      NcWriteBlock(st, "G0", target);
      break;
    case NcApproachForm::ForgetFeedG0:
      st.FeedInEffect = 0;
      NcWriteBlock(st, "G0", target);
      break;
    case NcApproachForm::EndMotionG0:
      // M15 belongs to state 1, but any other state is reset to 0 as well.
      if (st.MotionState == 1) NcWriteBlock(st, "M15");
      st.MotionState = 0;
      NcWriteBlock(st, "G0", target);
      break;
    case NcApproachForm::LineRFmaxM:
      NcWriteBlock(st, "L", target, " R FMAX M");
      break;
    case NcApproachForm::LineFmax:
      NcWriteBlock(st, "L", target, " FMAX");
      break;
    case NcApproachForm::LineFSpaceMax:
      NcWriteBlock(st, "L", target, " F MAX");
      break;
    case NcApproachForm::LineF5000:
      NcWriteBlock(st, "L", target, " F5000");
      break;
  }
}

void NcWriteToolChange(NcWriterState& st, std::string_view target) {
  // Set before the branch, so it holds for the first block of a change as well as for a plain
  // approach.
  st.NumberNextPositioning = true;
  if (st.ToolInEffect != st.AnnouncedTool) {
    // Sequences that end without an approach block would otherwise lose the
    // target: LastPosition has taken it already, and the next block would
    // start from a point the machine never reached.
    if (!WriteSequence(st, target) && !target.empty()) NcWriteApproach(st, target);
  } else if (!target.empty()) {
    NcWriteApproach(st, target);
  }
  // Cleared on each path, also when an empty target with no change due wrote nothing.
  st.NewToolAnnounced = false;
}

}  // namespace pelo
