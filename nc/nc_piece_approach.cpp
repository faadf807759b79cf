#include "nc/nc_piece_approach.h"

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
  std::string words = MoveWords(st, st.PieceStart);
  words += after;
  NcWriteToolChange(st, words);
}

std::string RadiusCompWord(std::uint8_t mode) {
  if (mode == 2) return " G41";
  if (mode == 3) return " G42";
  return {};
}

void ApproachPieceStart(NcWriterState& st) {
  switch (st.Dialect) {
    case 5: {
      NcRetractToFlyHeight(st);
      const std::string comp = RadiusCompWord(st.CompensationMode);
      Positioning(st, comp);
      if (!comp.empty()) st.RadiusCompOn = true;
      break;
    }
    case 12:
      NcRetractToFlyHeight(st);
      if (const NcDialect12State* own = NcOwnIf<NcDialect12State>(st); own && own->UseG41ForTool) {
        Positioning(st, " G41");
        st.RadiusCompOn = true;
      } else {
        Positioning(st);
      }
      break;
    case 39:
    case 108: {
      NcRetractToFlyHeight(st);
      std::string words = MoveWords(st, st.PieceStart);
      std::string rotary;
      NcFormatRotaryWords(st, st.PieceRotaryAngles, rotary);
      NcWriteToolChange(st, words + rotary);
      break;
    }
    case 81: {
      NcRetractToFlyHeight(st);
      Positioning(st);
      const std::string comp = RadiusCompWord(st.CompensationMode);
      if (!comp.empty()) {
        NcWriteBlock(st, comp);
        st.RadiusCompOn = true;
      }
      break;
    }
    case 100: {
      // The lathe comes in on the axis line and feeds across to the start.
      NcRetractToFlyHeight(st);
      st.LastPosition.y = 0;
      PathRecord onAxis = st.PieceStart;
      onAxis.y = 0;
      NcWriteToolChange(st, MoveWords(st, onAxis));
      NcWriteFeedMove(st, MoveWords(st, st.PieceStart), st.PlungeFeed);
      break;
    }
    case 102:
      if (st.ToolInEffect != st.AnnouncedTool) {
        // The tool is changed at the height it is at, then lifted.
        PathRecord here = st.PieceStart;
        here.z = st.LastPosition.z;
        NcWriteToolChange(st, MoveWords(st, here));
        NcRetractToFlyHeight(st);
      } else {
        NcRetractToFlyHeight(st);
        Positioning(st);
      }
      break;
    default:
      NcRetractToFlyHeight(st);
      Positioning(st);
      break;
  }
}

void Plunge(NcWriterState& st, float depth) {
  const int d = st.Dialect;
  if (d == 25 || d == 81) {
    st.FeedInEffect = 0;
    NcToolDownState& own = NcOwn<NcToolDownState>(st);
    if (!own.MOn && (d == 81 || st.AnnouncedTool <= 1000)) {
      NcWriteBlock(st, "M12");
      own.MOn = true;
    }
  }
  st.PieceStart.z = depth;
  AddPathLength(st, st.PieceStart);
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
  switch (st.RotaryAxisLetter) {
    case 1:
      return " A" + NcFormatNumber(st, x);
    case 2:
      return " B" + NcFormatNumber(st, x);
    case 3:
      return " C" + NcFormatNumber(st, x);
    default:
      return {};
  }
}

}  // namespace

void NcRetractToFlyHeight(NcWriterState& st) {
  const float height = -st.FlyHeight;
  // A tool change that the retract carries may position with the piece
  // start's z, so it must already be the retract height and not the depth
  // the tool-life check left there.
  st.PieceStart.z = height;
  if (st.LastPosition.z == height) return;
  const std::string f = NcFormatNumber(st, st.FlyHeight);
  std::string words;
  switch (st.Dialect) {
    case 11:
      words = " Y" + f;
      break;
    case 25:
    case 31:
    case 45:
    case 81:
      words = " Z" + NcFormatNumber(st, height);  // path z as it stands
      break;
    case 32:
      words = (NcLatheWrapX(st) ? " X" : " Z") + f;
      break;
    case 38:
    case 93:
      break;  // these controllers take no Z word
    case 39:
    case 108: {
      std::string rotary;
      NcFormatRotaryWords(st, st.PieceRotaryAngles, rotary);
      words = " Z" + f + rotary;
      break;
    }
    case 44:
      words = "Z " + f;
      break;
    case 74:
      words = " X" + f;
      break;
    case 87:
      words = " Z" + f + NcFormatDOffset(st.AnnouncedTool);
      break;
    case 102:
      words = " X" + NcFormatNumber(st, st.FlyHeight + st.Settings.WrapDiameter);
      break;
    case 107:
    case 111:
      NcWriteBlock(st, "S0");
      st.LastPosition.z = height;
      return;
    default:
      words = " Z" + f;
      break;
  }
  NcWriteToolChange(st, words);
  st.LastPosition.z = height;
  NcToolDownState* own = NcOwnIf<NcToolDownState>(st);
  if (own != nullptr && own->MOn) {
    NcWriteBlock(st, "M22");
    own->MOn = false;
  }
}

void WriteNcPieceApproach(NcWriterState& st, float depth) {
  if (!st.PieceStartPending && !st.Pending3DCut) return;
  if (st.PieceStartPending) {
    ApproachPieceStart(st);
  } else {
    st.PieceStart = st.LastPosition;  // the plunge starts where the 3D cuts ended
  }
  if (depth > st.PieceStart.z || st.Pending3DCut) Plunge(st, depth);
  st.PieceStartPending = false;
  st.Pending3DCut = false;
  st.PlungeDepth3D = st.Z3dOffset;
}

void WriteNcRapidMove(NcWriterState& st, const PathRecord& r) {
  const int d = st.Dialect;
  if (!st.RotaryWrapOn) {
    const std::string w = RotaryWord(st, r.x);
    if (d == 1 || d == 42) {
      NcWriteBlock(st, "G00" + w);
    } else if (d == 4) {
      NcWriteBlock(st, "R" + w);
    } else if (d == 5 || d == 81) {
      if (st.RadiusCompOn) {
        NcWriteBlock(st, "G40");
        st.RadiusCompOn = false;
      }
      NcWriteBlock(st, "G0" + w);
    } else if (d == 9) {
      NcWriteBlock(st, "FASTABS" + w);
    } else if (d == 12) {
      NcWriteDueCoolant(st);
      if (st.RadiusCompOn) {
        NcWriteBlock(st, "G0 G40" + w);
        st.RadiusCompOn = false;
      } else {
        NcWriteBlock(st, "G0" + w);
      }
    } else if (d == 22 || d == 47 || d == 54) {
      NcWriteBlock(st, "L" + w + " R FMAX M");
    } else if (d == 69 || d == 93 || d == 105) {
      NcWriteBlock(st, "L" + w + " F MAX");
    } else if (d == 70 || d == 71) {
      NcWriteBlock(st, "L" + w + " F5000");
    } else if (d == 106) {
      NcCoolantOff(st);
      NcWriteBlock(st, "FASTABS" + w);
    } else {
      NcWriteBlock(st, "G0" + w);
    }
  }
  // The move loop takes this y off the records of the piece that follows.
  if (d == 55 && st.Settings.NcMindPieceMode == 1) NcOwn<NcDialect55State>(st).PieceStartY = r.y;
}

}  // namespace pelo
