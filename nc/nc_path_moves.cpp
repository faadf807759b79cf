#include "nc/nc_path_moves.h"

#include <cmath>
#include <string>

#include "nc/nc_arc_blocks.h"
#include "nc/nc_block_writer.h"
#include "nc/nc_feed_moves.h"
#include "nc/nc_number_format.h"
#include "nc/nc_path_scan.h"
#include "nc/nc_piece_approach.h"
#include "nc/nc_tool_change.h"
#include "platform/file_slots.h"
#include "platform/plane_geometry.h"

namespace pelo {

namespace {

// The positioning of the piece start with more words behind its move words.
void Positioning(NcWriterState& st, std::string_view after = {}) {
  std::string words;
  NcFormatMoveXYZ(st, st.PieceStart, words);
  words += after;
  NcWriteToolChange(st, words);
}

void Rounding(const NcWriterState& st, PathRecord& r) {
  float x = r.x, y = r.y;
  NcRoundToResolution(st, x);
  NcRoundToResolution(st, y);
  r.x = x;
  r.y = y;
}

void CutMove(NcWriterState& st, PathRecord& r, const PathRecord& angles, float feed) {
  NcWriteCutMove(st, r, angles, feed);
  NcCheckPathLength(st);
}

void Arc(NcWriterState& st, PathRecord& r, float depth) {
  WriteNcPieceApproach(st, depth);
  st.FeedKind = 0;
  WriteNcArc(st, r, st.FeedXY);
  st.ArcPending = false;
}

void HandleRecord(NcWriterState& st, PathRecord& r) {
  switch (r.type) {
    case kPathDraw:
      if (st.ArcPending) {
        Arc(st, r, st.CuttingDepth);
        break;
      }
      Rounding(st, r);
      if (st.PieceStartPending || r.x != st.LastPosition.x || r.y != st.LastPosition.y ||
          st.LastPosition.z != st.CuttingDepth) {
        WriteNcPieceApproach(st, st.CuttingDepth);
        r.z = st.CuttingDepth;
        if (st.Dialect == 12 && r.x == st.LastPosition.x && r.y == st.LastPosition.y &&
            r.z == st.LastPosition.z) {
          break;
        }
        AddPathLength(st, r);
        st.FeedKind = 0;
        CutMove(st, r, st.PieceRotaryAngles, st.FeedXY);
      }
      break;
    case kPathMove:
      st.PieceStart = r;
      st.PieceRotaryAngles = st.RotaryAngles;
      if (st.Dialect == 39 || st.Dialect == 108) {
        st.PieceStartPending = false;
        std::string rotary;
        NcFormatRotaryWords(st, st.PieceRotaryAngles, rotary);
        Positioning(st, rotary);
      } else {
        st.PieceStart.z = -st.FlyHeight;
        st.PieceStartPending = true;
      }
      st.PlungeDepth3D = st.Z3dOffset;
      break;
    case kPathDraw3D:
      if (st.Dialect == 39 || st.Dialect == 108) {
        st.FeedKind = 0;
        CutMove(st, r, st.RotaryAngles, st.FeedXY);
        break;
      }
      if (st.ArcPending) {
        Arc(st, r, st.LastPosition.z);
        break;
      }
      Rounding(st, r);
      r.z += st.Z3dOffset;
      if (st.PieceStartPending) WriteNcPieceApproach(st, st.PlungeDepth3D);
      AddPathLength(st, r);
      if (r.x != st.LastPosition.x || r.y != st.LastPosition.y || r.z != st.LastPosition.z ||
          r.z == st.Z3dOffset) {
        if (IsSteepRiseMove(r, st.LastPosition)) {
          st.FeedKind = 1;
          CutMove(st, r, st.PieceRotaryAngles, st.PlungeFeed);
        } else {
          st.FeedKind = 0;
          CutMove(st, r, st.PieceRotaryAngles, st.FeedXY);
        }
      }
      st.Pending3DCut = true;
      break;
    case kPathArcMark:
      st.ArcAuxPoint = r;
      st.ArcPending = true;
      break;
    case kPathRapid3D:
      if (st.PieceStart.type == 0) st.PieceStart = r;
      if (st.PieceStartPending) WriteNcPieceApproach(st, st.PieceStart.z);
      st.PieceStart = r;
      st.PieceRotaryAngles = st.RotaryAngles;
      Positioning(st);
      st.PlungeDepth3D = st.Z3dOffset;
      break;
    case kPathMoveNoFeed:
      st.PieceStart = r;
      st.PieceRotaryAngles = st.RotaryAngles;
      st.PieceStart.z = -st.FlyHeight;
      st.PieceStartPending = false;
      st.PlungeDepth3D = st.Z3dOffset;
      break;
    case kPathNcApproach:
      NcWriteBlock(st, "G0 Z" + NcFormatNumber(st, st.Settings.SafeZ));
      st.LastPosition.z = -st.Settings.SafeZ;
      st.PieceStart.z = -st.Settings.SafeZ;
      WriteNcRapidMove(st, r);
      break;
    case kPathNcPieceStart:
      st.PieceStart.x = r.x;
      st.PieceStart.y = r.y;
      st.PieceStartPending = false;
      Positioning(st);
      st.PlungeDepth3D = st.Z3dOffset;
      break;
    case kPathRotary:
      st.RotaryAngles.x = r.x;
      st.RotaryAngles.y = r.y;
      st.RotaryAngles.z = r.z;
      if (st.Dialect == 108 && std::fabs(r.z) > 0.01f) st.CAxisWarning = true;
      break;
    case kPathTool155:
      if (r.z >= 0) st.PlungeFeed = r.z;
      break;
    case kPathTool156:
      st.FeedXY = r.x;
      st.CuttingDepth = r.y;
      st.Z3dOffset = 0;
      st.FlyHeight = r.z;
      st.PlungeDepth3D = st.Z3dOffset;
      break;
    case kPathTool157:
      st.AnnouncedSpindle = r.x;
      st.ToolLifeLimit = r.y > 1.0f ? r.y : 1e9;
      st.AnnouncedTool = static_cast<std::int32_t>(std::nearbyint(r.z));
      st.ToolOrdinal = static_cast<std::int16_t>(st.ToolOrdinal + 1);
      st.NewToolAnnounced = true;
      break;
    default:
      break;
  }
}

}  // namespace

// Thin form of the move loop: pieces are approached, plunged and cut, arcs
// and safe-height rapids written, tool records announce the next tool; no
// drawing, arc fitting, head offset, y shift or supplement files yet.
void WriteNcPathMoves(NcWriterState& st) {
  std::int16_t slot = 0;
  if (DatOpen(st.SourcePathFile, kDatPathOpen, slot) == 0) return;
  st.ArcPending = false;
  st.PieceStartPending = true;
  st.Pending3DCut = false;
  st.PlungeDepth3D = st.Z3dOffset;
  st.ToolOrdinal = -1;

  bool stop = false;
  std::int32_t n = 0;
  do {
    DatRead(slot, kDatBlockRecords, n);
    if (n <= 0) break;
    for (std::int32_t i = 0; i < n && !st.NcWriteFailed; ++i) HandleRecord(st, PathBlockBuffer[i]);
    stop = NcEscAbortRequested();
  } while (n == kDatBlockRecords && !stop && !st.NcWriteFailed);
  DatClose(slot);
}

}  // namespace pelo
