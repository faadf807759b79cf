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
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/file_slots.h"
#include "platform/general_options.h"
#include "platform/oem_text.h"
#include "platform/plane_geometry.h"
#include "platform/progress_bar.h"
#include "platform/settings_image.h"
#include "platform/tool_header.h"
#include "platform/world_view.h"
#include "toolpath/arc_fitting.h"
#include "toolpath/path_reduction.h"

namespace pelo {

namespace {

constexpr int kCopyMode = 13;         // raster operation: copy the pen
constexpr ColorCode kPathColor = 13;  // the path while it is written
constexpr float kFullCircle = 6.2831855f;
constexpr float kQuarterCircleLess = 1.5629814f;  // dialect 4 takes no arc of 90 degrees
constexpr float kArcFitRadiusLimit = 10000.0f;

// Which of the user's supplement files the program folder holds, looked up
// once per run: pieces may count in the hundred thousands.
struct Supplements {
  bool cycle = false;       // Zyklus.PGM
  bool startText = false;   // ErgaenzStart.TXT
  bool endText = false;     // ErgaenzEnde.TXT
  bool pieceStart = false;  // ErgaenzStart.DIN
  bool pieceEnd = false;    // ErgaenzEnde.DIN
};

Supplements FindSupplements() {
  Supplements s;
  s.cycle = FileExistsEx("Zyklus.PGM");
  s.startText = FileExistsEx("ErgaenzStart.TXT");
  s.endText = FileExistsEx("ErgaenzEnde.TXT");
  s.pieceStart = FileExistsEx("ErgaenzStart.DIN");
  s.pieceEnd = FileExistsEx("ErgaenzEnde.DIN");
  return s;
}

void CopySupplement(NcWriterState& st, bool present, const char* name) {
  if (present) NcCopyTextFile(st, name);
}

// Nearest integer of a record value; values no path holds give 0.
long RoundedInt(float v) {
  const double r = std::nearbyint(static_cast<double>(v));
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return 0;
  return static_cast<long>(r);
}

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

// Depths measured from a raised zero.
void DepthReduction(const NcWriterState& st, float& z) {
  if (!NcSequenceRow(st).RaisedZero) return;
  z -= st.DepthReduction;
  if (z < 0) z = 0;
}

void DepthReduction(const NcWriterState& st, PathRecord& r) {
  float z = r.z;
  DepthReduction(st, z);
  r.z = z;
}

// Heads side by side: tool 1000 + 2^k selects head k.
void HeadOffset(const NcWriterState& st, PathRecord& r) {
  if (!NcSequenceRow(st).HeadsSideBySide || st.AnnouncedTool <= 1000) return;
  static constexpr float kOffsets[9][2] = {{0, 0},    {0, 32},   {0, 64},   {0, 96},   {0, 128},
                                           {32, 128}, {64, 128}, {96, 128}, {128, 128}};
  const std::int32_t h = st.AnnouncedTool - 1000;
  for (int bit = 0; bit < 9; ++bit) {
    if (h & (1 << bit)) {
      r.x = r.x + kOffsets[bit][0];
      r.y = r.y + kOffsets[bit][1];
      return;
    }
  }
}

bool NcMindPieces(const NcWriterState& st) {
  return NcSequenceRow(st).MindsPieces && st.Settings.NcMindPieceMode == 1;
}

// In piece mode every piece is cut around its own start y.
void YShift(const NcWriterState& st, PathRecord& r) {
  const NcPieceStartYState* own = NcOwnIf<NcPieceStartYState>(st);
  if (own != nullptr && NcMindPieces(st)) r.y = r.y - own->PieceStartY;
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

// The first cut of a piece that lies at its start point is a drilling
// plunge, which the user's cycle file replaces.
bool IsDrillingPlunge(const NcWriterState& st, const PathRecord& r) {
  PathRecord start = st.PieceStart;
  Rounding(st, start);
  return start.x == r.x && start.y == r.y;
}

void Draw2D(NcWriterState& st, PathRecord& r, const Supplements& files) {
  if (!st.ArcPending) WorldLineTo(r.x, r.y);
  YShift(st, r);
  if (st.ArcPending) {
    Arc(st, r, st.CuttingDepth);
    return;
  }
  Rounding(st, r);
  HeadOffset(st, r);
  // A cut to where the tool already is, at the depth, with no piece to
  // start, writes nothing.
  if (!st.PieceStartPending && r.x == st.LastPosition.x && r.y == st.LastPosition.y &&
      st.LastPosition.z == st.CuttingDepth) {
    return;
  }
  const NcDialectInfo& row = NcSequenceRow(st);
  if (row.DrillCycleFile && st.PieceStartPending && IsDrillingPlunge(st, r)) {
    WriteNcPieceApproach(st, st.CuttingDepth);
    CopySupplement(st, files.cycle, "Zyklus.PGM");
    return;
  }
  WriteNcPieceApproach(st, st.CuttingDepth);
  r.z = st.CuttingDepth;
  if (row.DropsStandingCut && r.x == st.LastPosition.x && r.y == st.LastPosition.y &&
      r.z == st.LastPosition.z) {
    return;
  }
  AddPathLength(st, r);
  st.FeedKind = 0;
  CutMove(st, r, st.PieceRotaryAngles, st.FeedXY);
}

void Draw3D(NcWriterState& st, PathRecord& r) {
  if (!st.ArcPending) WorldLineTo(r.x, r.y);
  DepthReduction(st, r);
  YShift(st, r);
  if (NcSequenceRow(st).WritesRotaryAngles) {
    // The piece start is approached first: lifted, positioned at the fly
    // height and plunged, never reached by a rapid from the depth.
    if (st.PieceStartPending) WriteNcPieceApproach(st, st.PlungeDepth3D);
    st.FeedKind = 0;
    CutMove(st, r, st.RotaryAngles, st.FeedXY);
  } else if (st.ArcPending) {
    Arc(st, r, st.LastPosition.z);
  } else {
    Rounding(st, r);
    HeadOffset(st, r);
    r.z = r.z + st.Z3dOffset;
    if (st.PieceStartPending) WriteNcPieceApproach(st, st.PlungeDepth3D);
    AddPathLength(st, r);
    if (st.PieceStartPending || r.x != st.LastPosition.x || r.y != st.LastPosition.y ||
        r.z != st.LastPosition.z || r.z == st.Z3dOffset) {
      if (IsSteepRiseMove(r, st.LastPosition)) {
        st.FeedKind = 1;
        CutMove(st, r, st.PieceRotaryAngles, st.PlungeFeed);
      } else {
        st.FeedKind = 0;
        CutMove(st, r, st.PieceRotaryAngles, st.FeedXY);
      }
    }
  }
  st.Pending3DCut = true;
}

void Move2D(NcWriterState& st, PathRecord& r) {
  WorldMoveTo(r.x, r.y);
  HeadOffset(st, r);
  YShift(st, r);
  st.PieceStart = r;
  st.PieceRotaryAngles = st.RotaryAngles;
  // Also the multi-axis forms (39, 108) go to a piece through the approach:
  // a positioning written here at once would be a rapid from the depth of
  // the last cut to the next piece. Their approach adds the rotary words.
  st.PieceStart.z = -st.FlyHeight;
  st.PieceStartPending = true;
  st.PlungeDepth3D = st.Z3dOffset;
}

void Move3D(NcWriterState& st, PathRecord& r) {
  if (st.PieceStart.type == 0) st.PieceStart = r;
  WorldMoveTo(r.x, r.y);
  DepthReduction(st, r);
  HeadOffset(st, r);
  YShift(st, r);
  if (st.PieceStartPending) WriteNcPieceApproach(st, st.PieceStart.z);
  st.PieceStart = r;
  st.PieceRotaryAngles = st.RotaryAngles;
  Positioning(st);
  st.PlungeDepth3D = st.Z3dOffset;
}

void Separator(NcWriterState& st, const PathRecord& r, const Supplements& files) {
  const long x = RoundedInt(r.x);
  if (x == -1 || x == 999) {
    st.PieceStartPending = false;
    return;
  }
  // The separator's y asks for the start (1) or end (2) supplement text.
  const long supplement = RoundedInt(r.y);
  if (supplement == 1) {
    CopySupplement(st, files.startText, "ErgaenzStart.TXT");
    // The supplement may have moved the machine: the next move writes both axes.
    st.LastPosition.x = -9999.999f;
    st.LastPosition.y = -9999.999f;
  } else if (supplement == 2) {
    CopySupplement(st, files.endText, "ErgaenzEnde.TXT");
  }
}

// Takes the values a tool header record brings; false for every other
// record.
bool HandleToolRecord(NcWriterState& st, ToolHeaderPart part, const PathRecord& r) {
  const ToolRecord& tool = st.PathTool;
  switch (part) {
    case ToolHeaderPart::None:
      return false;
    case ToolHeaderPart::Shape:
      if (NcG41QuestionState* own = NcOwnIf<NcG41QuestionState>(st)) {
        own->UseG41ForTool = own->G41Answer && (tool.TipRadius > 0 || tool.FlankAngle > 0);
      }
      break;
    case ToolHeaderPart::NameStart:
    case ToolHeaderPart::NameRest:
      // Tool names are held in the DOS code page; the program is written in
      // the ANSI one of its head lines.
      st.ToolName = tool.Name.str();
      PStrOemToAnsi(st.ToolName);
      break;
    case ToolHeaderPart::Plunge:
      if (tool.PlungeFeed >= 0) st.PlungeFeed = tool.PlungeFeed;
      break;
    case ToolHeaderPart::Cutting:
      st.FeedXY = tool.FeedXY;
      st.CuttingDepth = tool.PlungeDepth;
      st.Z3dOffset = 0;
      st.FlyHeight = tool.FlyHeight;
      DepthReduction(st, st.CuttingDepth);
      st.PlungeDepth3D = st.Z3dOffset;
      break;
    case ToolHeaderPart::Machine:
      st.AnnouncedSpindle = tool.SpindleSpeed;
      st.ToolLifeLimit = tool.ToolLife > 1.0f ? tool.ToolLife : kNcNoToolLife;
      st.AnnouncedTool = HeaderRecordStation(r);
      st.ToolOrdinal = static_cast<std::int16_t>(st.ToolOrdinal + 1);
      st.NewToolAnnounced = true;
      break;
    case ToolHeaderPart::Colour:
      break;
  }
  return true;
}

void HandleRecord(NcWriterState& st, PathRecord& r, const Supplements& files) {
  if (HandleToolRecord(st, HeaderRecordToTool(r, st.PathTool), r)) return;
  switch (r.type) {
    case kPathDraw:
      Draw2D(st, r, files);
      break;
    case kPathMove:
      Move2D(st, r);
      break;
    case kPathDraw3D:
      Draw3D(st, r);
      break;
    case kPathArcMark:
      YShift(st, r);
      st.ArcAuxPoint = r;
      st.ArcPending = true;
      break;
    case kPathRapid3D:
      Move3D(st, r);
      break;
    case kPathMoveNoFeed:
      WorldMoveTo(r.x, r.y);
      st.PieceStart = r;
      st.PieceRotaryAngles = st.RotaryAngles;
      st.PieceStart.z = -st.FlyHeight;
      st.PieceStartPending = false;
      st.PlungeDepth3D = st.Z3dOffset;
      break;
    case kPathPen:
      Separator(st, r, files);
      break;
    case kPathNcPieceEnd:
      if (NcMindPieces(st)) CopySupplement(st, files.pieceEnd, "ErgaenzEnde.DIN");
      break;
    case kPathRotary:
      st.RotaryAngles.x = r.x;
      st.RotaryAngles.y = r.y;
      st.RotaryAngles.z = r.z;
      if (NcCAxisWarningState* own = NcOwnIf<NcCAxisWarningState>(st);
          own && std::fabs(r.z) > 0.01f) {
        own->CAxisWarning = true;
      }
      break;
    case kPathNcApproach:
      NcWriteBlock(st, "G0 Z" + NcFormatNumber(st, st.Settings.SafeZ));
      st.LastPosition.z = -st.Settings.SafeZ;
      st.PieceStart.z = -st.Settings.SafeZ;
      WriteNcRapidMove(st, r);
      break;
    case kPathNcPieceStart:
      WorldMoveTo(r.x, r.y);
      YShift(st, r);
      st.PieceStart.x = r.x;
      st.PieceStart.y = r.y;
      st.PieceStartPending = false;
      Positioning(st);
      st.PlungeDepth3D = st.Z3dOffset;
      if (NcMindPieces(st)) CopySupplement(st, files.pieceStart, "ErgaenzStart.DIN");
      break;
    default:
      break;
  }
}

// Arcs are fitted into a scratch file, which the run then writes from.
// Returns false when the user stopped the fitting.
bool FitArcsForRun(NcWriterState& st) {
  const NcDialectInfo& row = NcSequenceRow(st);
  if (st.RotaryWrapOn || st.DialectEntry().MultiAxis == 1 || row.NoArcFitting) return true;
  const float tolerance = ParGetRecord<ParGeneralOptions>(kParGeneralSection).ExportArcTolerance;
  if (!(tolerance > 0)) return true;
  // The fitting starts from a clear error state; an earlier error of the run
  // is kept unless the fitting finds one of its own.
  const std::int32_t before = ErrorState;
  DatBuffers(kDatPathOpen, false);
  SnapPathToGrid(st.SourcePathFile, 1, row.FineArcGrid ? 0.0001f : 0.001f);
  // A path in which no arc was found is written from where it stands.
  if (FitArcsFile(st.SourcePathFile, "VekAR2.TMP", kArcFitCentreDirection, kArcFitRadiusLimit,
                  tolerance, row.ShortArcs ? kQuarterCircleLess : kFullCircle, false))
    st.SourcePathFile = "VekAR2.TMP";
  DatBuffers(kDatPathOpen, true);
  if (ErrorState == 1) return false;
  if (ErrorState == 0) ErrorState = before;
  return true;
}

}  // namespace

void WriteNcPathMoves(NcWriterState& st) {
  // A fitting stopped by Esc leaves a partial file: no moves are written
  // from it, and the driver still ends the program.
  if (!FitArcsForRun(st)) return;
  std::int16_t slot = 0;
  if (DatOpen(st.SourcePathFile, kDatPathOpen, slot) == 0) return;
  ProgressStart(FileSizeChecked(DatSlotFile(slot)));
  const Supplements files = FindSupplements();
  std::int32_t count = 0;
  st.ArcPending = false;
  st.PieceStartPending = true;
  st.Pending3DCut = false;
  st.PlungeDepth3D = st.Z3dOffset;
  st.ToolOrdinal = -1;

  bool stop = false;
  std::int32_t n = 0;
  // Its own loop: the bar moves before the block is written, and the
  // controller's own Esc question follows every block, the last one too.
  do {
    DatRead(slot, kDatBlockRecords, n);
    if (n <= 0) break;
    count += n;
    ProgressUpdate(count);
    SetDrawMode(kCopyMode, kPathColor);
    for (std::int32_t i = 0; i < n && !st.NcWriteFailed; ++i)
      HandleRecord(st, PathBlockBuffer[i], files);
    stop = NcEscAbortRequested();
  } while (n == kDatBlockRecords && !stop && !st.NcWriteFailed);
  DatClose(slot);
}

}  // namespace pelo
