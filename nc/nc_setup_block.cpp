/*
 * Writes the blocks that set a controller up before its first move. WriteNcSetupBlock runs the
 * row's own function or, failing that, hands its text to NcWriteSetupPieces, which takes the
 * pieces in order through WritePiece. They share one NcWriterState, so a piece that changes the
 * state can alter the words built after it.
 */
#include "nc/nc_setup_block.h"

#include <cstddef>
#include <cstdint>

#include "nc/nc_block_writer.h"
#include "nc/nc_number_format.h"
#include "nc/nc_setup_words.h"
#include "nc/nc_spindle_feed.h"
#include "nc/nc_start_lines.h"

namespace pelo {

namespace {

std::string WordOf(const NcSetupWords& w, char key) {
  switch (key) {
    case 'T':
      return w.TC();
    case 'M':
      return w.MC();
    case 'S':
      return w.SP();
    case 'Z':
      return w.SafeZ();
    case 't':
      return w.t();
    case 'C':
      return w.CL();
    case 'N': {
      std::string number;
      NcFormatToolNumber(w.st, number);
      return number;
    }
    default:
      return {};
  }
}

// The piece's text with each {x} replaced by its word.
std::string Expanded(const NcSetupWords& w, std::string_view piece) {
  // Only braces around exactly one character form a placeholder: in "G0 Z{Z}" the safe height
  // replaces {Z}, and i skips the key and the closing brace. An unknown key yields no text; other
  // braces are copied as they stand.
  std::string block;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    if (piece[i] == '{' && i + 2 < piece.size() && piece[i + 2] == '}') {
      block += WordOf(w, piece[i + 1]);
      i += 2;
    } else {
      block += piece[i];
    }
  }
  return block;
}

void WritePiece(const NcSetupWords& w, std::string_view piece) {
  if (piece == "@tool") {
    w.Tool();
  } else if (piece == "@due") {
    w.Due();
  } else if (piece.starts_with("@start ")) {
    // "{P}" stands where the position goes; the words behind it follow.
    const std::string_view move = piece.substr(7);
    // Only the words behind {P} are expanded. For "@start G0 X{P} Z{Z}", Start gets "G0 X" and
    // then " Z" with the safe height.
    const std::size_t at = move.find("{P}");
    if (at == std::string_view::npos) {
      w.Start(move);
    } else {
      w.Start(move.substr(0, at), Expanded(w, move.substr(at + 3)));
    }
  } else if (piece.starts_with("@approach ")) {
    // Reads one digit directly behind the space, so the piece must have one and the modes end at
    // 9.
    w.Approach(piece[10] - '0');
  } else if (piece == "@dwell") {
    NcDwellBySpeed(w.st);
  } else if (piece.starts_with("@first ")) {
    NcFirstMoveBlock(w.st, piece.substr(7), "");
  } else if (piece.starts_with("@raw ")) {
    w.Raw(std::string(piece.substr(5)) + w.EOB());
  } else {
    w.B(Expanded(w, piece));
  }
}

}  // namespace

void NcWriteSetupPieces(NcWriterState& st, std::string_view pieces) {
  const NcSetupWords w{st};
  NcForEachPiece(pieces, [&](std::string_view piece) { WritePiece(w, piece); });
}

void NcTakeFirstTool(NcWriterState& st) {
  st.ToolInEffect = static_cast<std::uint16_t>(st.FirstToolStation);
  st.SpindleInEffect = st.FirstToolSpindle;
}

void NcFirstMoveBlock(NcWriterState& st, std::string_view p, std::string_view q) {
  NcWriteBlock(st, std::string(p) + NcFormatNumber(st, st.FirstMove.x) + " Y" +
                       NcFormatNumber(st, st.FirstMove.y) + std::string(q));
  NcTakeFirstMoveAsLast(st);
}

void NcBlankToolAndLift(NcWriterState& st) {
  const NcSetupWords w{st};
  const PathRecord& lo = st.FileBoundsMin;
  const PathRecord& hi = st.FileBoundsMax;
  // K lies above the upper corner: a fly height of 10 and a top of 5 give 1.1 * 10 + 5 = 16.
  w.B("G98 X" + w.n(lo.x) + " Y" + w.n(lo.y) + " Z" + w.n(lo.z) + " I" + w.n(hi.x) + " J" +
      w.n(hi.y) + " K" + w.n(1.1f * st.FirstFlyHeight + hi.z));
  w.Tool();
  w.B(w.TC() + w.MC());
  w.B(w.SP() + " M3");
  w.Due();
  w.B("G00 Z" + w.SafeZ());
}

void NcStartMove(NcWriterState& st, std::string_view pSet, std::string_view pUnset,
                 std::string_view q) {
  if (!NcStartPositionSet(st)) {
    NcFirstMoveBlock(st, pUnset, q);
    return;
  }
  NcWriteBlock(st, std::string(pSet) + NcFormatNumber(st, st.Settings.ToolChangeX) + " Y" +
                       NcFormatNumber(st, st.Settings.ToolChangeY) + std::string(q));
}

void NcStartMove(NcWriterState& st, std::string_view p, std::string_view q) {
  NcStartMove(st, p, p, q);
}

void WriteNcSetupBlock(NcWriterState& st) {
  const NcDialectInfo& row = NcSequenceRow(st);
  if (row.Setup != nullptr) {
    row.Setup(st);
  } else if (row.SetupPieces != nullptr) {
    NcWriteSetupPieces(st, row.SetupPieces);
  }
  // Copied after the set-up has run, because its blocks may change the tool in effect. A row with
  // neither form writes no blocks but still gets both values.
  st.AnnouncedTool = st.ToolInEffect;
  st.FlyHeight = st.Settings.SafeZ;
}

}  // namespace pelo
