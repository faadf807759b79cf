/*
 * Brings the tool to a pending piece and down to its cutting depth. WriteNcPieceApproach lets the
 * row's approach form write the retract, the positioning and the compensation word, then plunges
 * when the depth lies below the height reached. The steps hand over through the writer state:
 * PieceStart is the target, LastPosition is where the tool stands, and flags such as RadiusCompOn
 * record words that must be cancelled later. Path z is positive below the surface, so a fly height
 * of 5 is z -5.
 */
#include "nc/nc_piece_approach.h"

#include <algorithm>
#include <string>

#include "nc/nc_block_writer.h"
#include "nc/nc_coolant_words.h"
#include "nc/nc_feed_moves.h"
#include "nc/nc_number_format.h"
#include "nc/nc_path_scan.h"
#include "nc/nc_tool_change.h"

namespace pelo {

namespace {

// The move words to a record, behind which a caller may add more words.
std::string MoveWords(NcWriterState& st, PathRecord& target) {
  std::string words;
  NcFormatMoveXYZ(st, target, words);
  return words;
}

void Positioning(NcWriterState& st, std::string_view after = {}) {
  // Every piece starts with this block: the common controller's words are
  // built in place.
  char plain[kNcPlainMoveRoom + 16];
  // The buffer keeps 16 characters for the added words, enough for " G41". Longer words, or a null
  // from the plain formatter, take the string path below.
  if (after.size() <= 16) {
    if (char* end = NcFormatPlainMoveXYZ(st, st.PieceStart, plain)) {
      end = std::copy(after.begin(), after.end(), end);
      NcWriteToolChange(st, std::string_view(plain, static_cast<std::size_t>(end - plain)));
      return;
    }
  }
  std::string words = MoveWords(st, st.PieceStart);
  words += after;
  NcWriteToolChange(st, words);
}

// The word starts with a space so that it can follow move words directly. Any mode but 2 and 3
// gives an empty text, which the callers take as no compensation and then leave RadiusCompOn as it
// is.
std::string RadiusCompWord(std::uint8_t mode) {
  if (mode == 2) return " G41";
  if (mode == 3) return " G42";
  return {};
}

void ApproachPieceStart(NcWriterState& st) {
  switch (NcSequenceRow(st).PieceApproach) {
    case NcPieceApproachForm::CompensatedPositioning: {
      NcRetractToFlyHeight(st);
      const std::string comp = RadiusCompWord(st.CompensationMode);
      Positioning(st, comp);
      // WriteNcRapidMove and the program end read this flag to decide on a G40, so it is set only
      // when a compensation word was written.
      if (!comp.empty()) st.RadiusCompOn = true;
      break;
    }
    case NcPieceApproachForm::G41ByQuestion:
      NcRetractToFlyHeight(st);
      if (const NcG41QuestionState* own = NcOwnIf<NcG41QuestionState>(st);
          own && own->UseG41ForTool) {
        Positioning(st, " G41");
        st.RadiusCompOn = true;
      } else {
        Positioning(st);
      }
      break;
    case NcPieceApproachForm::WithRotaryAngles: {
      NcRetractToFlyHeight(st);
      std::string words = MoveWords(st, st.PieceStart);
      std::string rotary;
      NcFormatRotaryWords(st, st.PieceRotaryAngles, rotary);
      NcWriteToolChange(st, words + rotary);
      break;
    }
    case NcPieceApproachForm::CompensationBlock: {
      NcRetractToFlyHeight(st);
      Positioning(st);
      const std::string comp = RadiusCompWord(st.CompensationMode);
      // Here the word gets a block of its own behind the positioning, and mode 0 or 1 writes no
      // extra block.
      if (!comp.empty()) {
        NcWriteBlock(st, comp);
        st.RadiusCompOn = true;
      }
      break;
    }
    case NcPieceApproachForm::AcrossFromAxis: {
      // The lathe comes in on the axis line and feeds across to the start.
      NcRetractToFlyHeight(st);
      // The last y becomes 0 without a block, so the positioning starts and ends on the axis. With
      // a piece start at x 10, y 25 the tool goes to x 10, y 0 first and then feeds to y 25 at the
      // plunge feed.
      st.LastPosition.y = 0;
      PathRecord onAxis = st.PieceStart;
      onAxis.y = 0;
      NcWriteToolChange(st, MoveWords(st, onAxis));
      NcWriteFeedMove(st, MoveWords(st, st.PieceStart), st.PlungeFeed);
      break;
    }
    case NcPieceApproachForm::ChangeAtHeight:
      if (st.ToolInEffect != st.AnnouncedTool) {
        // The tool is changed at the height it is at, then lifted.
        PathRecord here = st.PieceStart;
        // The change is made on a copy: PieceStart gets its own z from the retract that follows.
        here.z = st.LastPosition.z;
        NcWriteToolChange(st, MoveWords(st, here));
        NcRetractToFlyHeight(st);
      } else {
        NcRetractToFlyHeight(st);
        Positioning(st);
      }
      break;
    case NcPieceApproachForm::Positioning:
      NcRetractToFlyHeight(st);
      Positioning(st);
      break;
  }
}

void Plunge(NcWriterState& st, float depth) {
  const NcToolDownForm down = NcSequenceRow(st).ToolDown;
  if (down != NcToolDownForm::None) {
    st.FeedInEffect = 0;
    NcToolDownState& own = NcOwn<NcToolDownState>(st);
    // MOn stays set until a retract or the program end writes M22, so several plunges in a row
    // share one M12. The M12 form takes any tool number, other forms only numbers up to 1000.
    if (!own.MOn && (down == NcToolDownForm::M12 || st.AnnouncedTool <= 1000)) {
      NcWriteBlock(st, "M12");
      own.MOn = true;
    }
  }
  // PieceStart now holds the depth instead of the fly height, which is why NcRetractToFlyHeight
  // sets its z again for the next piece.
  st.PieceStart.z = depth;
  AddPathLength(st, st.PieceStart);
  // Only a depth below the offset counts as a plunge into material. With an offset of 0, depth 3
  // uses the plunge feed, while depth 0 or -2 uses the XY feed.
  if (depth > st.Z3dOffset) {
    st.FeedKind = 1;
    NcWriteCutMove(st, st.PieceStart, st.PieceRotaryAngles, st.PlungeFeed);
  } else {
    st.FeedKind = 0;
    NcWriteCutMove(st, st.PieceStart, st.PieceRotaryAngles, st.FeedXY);
  }
  NcCheckPathLength(st);
}

std::string RotaryWord(const NcWriterState& st, float x) {
  const char* letter = NcRotaryLetterText(st.RotaryAxisLetter);
  return letter != nullptr ? letter + NcFormatNumber(st, x) : std::string();
}

// The retract is written: the tool is up, and a tool down by M12 is ended.
void RetractDone(NcWriterState& st, float height) {
  st.LastPosition.z = height;
  NcToolDownState* own = NcOwnIf<NcToolDownState>(st);
  // M22 is the partner of the M12 from Plunge and follows the retract block, so the word ends only
  // once the tool is up.
  if (own != nullptr && own->MOn) {
    NcWriteBlock(st, "M22");
    own->MOn = false;
  }
}

}  // namespace

void NcRetractToFlyHeight(NcWriterState& st) {
  const float height = -st.FlyHeight;
  // A tool change that the retract carries may position with the piece
  // start's z, so it must already be the retract height and not the depth
  // the tool-life check left there.
  st.PieceStart.z = height;
  // The comparison is exact. It holds for a repeated call because the retract stores this same
  // value in LastPosition.z.
  if (st.LastPosition.z == height) return;
  const NcDialectInfo& row = NcSequenceRow(st);
  // NcWriteToolChange writes the move and also any tool change that is due, so even this short
  // form goes through it.
  if (row.ZWord == NcZWordForm::Z && !row.WritesRotaryAngles) {
    // The retract of every piece: its word is built in place.
    char word[64];
    const char* end = NcPutNumberWord(st, word, 'Z', st.FlyHeight);
    NcWriteToolChange(st, std::string_view(word, static_cast<std::size_t>(end - word)));
    RetractDone(st, height);
    return;
  }
  const std::string f = NcFormatNumber(st, st.FlyHeight);
  std::string words;
  switch (row.ZWord) {
    case NcZWordForm::Y:
      words = " Y" + f;
      break;
    case NcZWordForm::PathZ:
      words = " Z" + NcFormatNumber(st, height);  // path z as it stands
      break;
    case NcZWordForm::LatheXOrZ:
      words = (NcLatheWrapX(st) ? " X" : " Z") + f;
      break;
    // The words stay empty, but NcWriteToolChange is still called and the fly height is still
    // recorded as reached.
    case NcZWordForm::None:
      break;  // these controllers take no Z word
    case NcZWordForm::SpacedZ:
      words = "Z " + f;
      break;
    case NcZWordForm::X:
      words = " X" + f;
      break;
    case NcZWordForm::ZAndDOffset:
      words = " Z" + f + NcFormatDOffset(st.AnnouncedTool);
      break;
    // The height is counted from the wrap diameter: fly height 5 on diameter 80 gives X85.
    case NcZWordForm::XOverDiameter:
      words = " X" + NcFormatNumber(st, st.FlyHeight + st.Settings.WrapDiameter);
      break;
    // A spindle stop takes the place of the height move, so the height is recorded here and the
    // common ending is passed over.
    case NcZWordForm::SpindleSpeed:
      NcWriteBlock(st, "S0");
      st.LastPosition.z = height;
      return;
    // Rows without rotary angles have already returned above, so this case serves those that add
    // the angles to the Z word.
    case NcZWordForm::Z:
      words = " Z" + f;
      if (row.WritesRotaryAngles) {
        std::string rotary;
        NcFormatRotaryWords(st, st.PieceRotaryAngles, rotary);
        words += rotary;
      }
      break;
  }
  NcWriteToolChange(st, words);
  RetractDone(st, height);
}

void WriteNcPieceApproach(NcWriterState& st, float depth) {
  if (!st.PieceStartPending && !st.Pending3DCut) return;
  if (st.PieceStartPending) {
    ApproachPieceStart(st);
  } else {
    st.PieceStart = st.LastPosition;  // the plunge starts where the 3D cuts ended
  }
  // This test needs the z that the approach has just set. At fly height 5 the start is z -5, so
  // depth 3 plunges and depth -5 does not. A pending 3D cut plunges at any depth.
  if (depth > st.PieceStart.z || st.Pending3DCut) Plunge(st, depth);
  // With both flags cleared, further calls write nothing until a new piece start or 3D cut is
  // pending.
  st.PieceStartPending = false;
  st.Pending3DCut = false;
  st.PlungeDepth3D = st.Z3dOffset;
}

void WriteNcRapidMove(NcWriterState& st, const PathRecord& r) {
  const NcDialectInfo& row = NcSequenceRow(st);
  // While the wrap is on no rapid is written, but the start y below is still recorded.
  if (!st.RotaryWrapOn) {
    const std::string w = RotaryWord(st, r.x);
    switch (row.RotaryRapid) {
      case NcRotaryRapidForm::G00:
        NcWriteBlock(st, "G00" + w);
        break;
      case NcRotaryRapidForm::R:
        NcWriteBlock(st, "R" + w);
        break;
      case NcRotaryRapidForm::G0AfterG40:
        if (st.RadiusCompOn) {
          NcWriteBlock(st, "G40");
          st.RadiusCompOn = false;
        }
        NcWriteBlock(st, "G0" + w);
        break;
      case NcRotaryRapidForm::FastAbs:
        NcWriteBlock(st, "FASTABS" + w);
        break;
      case NcRotaryRapidForm::G0G40:
        NcWriteDueCoolant(st);
        // This form cancels the compensation in the rapid block itself, unlike G0AfterG40, which
        // writes G40 in a block before it.
        if (st.RadiusCompOn) {
          NcWriteBlock(st, "G0 G40" + w);
          st.RadiusCompOn = false;
        } else {
          NcWriteBlock(st, "G0" + w);
        }
        break;
      case NcRotaryRapidForm::LRFmaxM:
        NcWriteBlock(st, "L" + w + " R FMAX M");
        break;
      case NcRotaryRapidForm::LFMax:
        NcWriteBlock(st, "L" + w + " F MAX");
        break;
      case NcRotaryRapidForm::LF5000:
        NcWriteBlock(st, "L" + w + " F5000");
        break;
      case NcRotaryRapidForm::FastAbsDry:
        NcCoolantOff(st);
        NcWriteBlock(st, "FASTABS" + w);
        break;
      case NcRotaryRapidForm::G0:
        NcWriteBlock(st, "G0" + w);
        break;
    }
  }
  // The move loop takes this y off the records of the piece that follows.
  if (row.MindsPieces && st.Settings.NcMindPieceMode == 1) {
    NcOwn<NcPieceStartYState>(st).PieceStartY = r.y;
  }
}

}  // namespace pelo
