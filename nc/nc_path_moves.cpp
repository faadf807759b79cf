#include "nc/nc_path_moves.h"

#include <cmath>
#include <string>

#include "nc/nc_block_writer.h"
#include "nc/nc_feed_moves.h"
#include "nc/nc_number_format.h"
#include "nc/nc_tool_change.h"
#include "platform/file_slots.h"

namespace pelo {

namespace {

void Positioning(NcWriterState& st) {
  PathRecord target = st.PieceStart;
  std::string words;
  NcFormatMoveXYZ(st, target, words);
  NcWriteToolChange(st, words);
}

void HandleRecord(NcWriterState& st, PathRecord& r) {
  switch (r.type) {
    case kPathMove:
    case kPathMoveNoFeed:
      st.PieceStart = r;
      st.PieceStart.z = -st.FlyHeight;
      st.PieceRotaryAngles = st.RotaryAngles;
      Positioning(st);
      st.PieceStartPending = false;
      st.PlungeDepth3D = st.Z3dOffset;
      break;
    case kPathRapid3D:
      st.PieceStart = r;
      st.PieceRotaryAngles = st.RotaryAngles;
      Positioning(st);
      st.PieceStartPending = false;
      st.PlungeDepth3D = st.Z3dOffset;
      break;
    case kPathDraw:
      r.z = st.CuttingDepth;
      st.FeedKind = 0;
      NcWriteCutMove(st, r, st.PieceRotaryAngles, st.FeedXY);
      break;
    case kPathDraw3D:
      r.z += st.Z3dOffset;
      st.FeedKind = 0;
      NcWriteCutMove(st, r, st.PieceRotaryAngles, st.FeedXY);
      st.Pending3DCut = true;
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

// Thin form of the move loop: moves become positionings, draws feed moves,
// tool records announce the next tool; no arcs, approaches or supplements yet.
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
