/*
 * Draws tool paths as a turned and tilted wire view inside their bounding box, and also as a flat
 * plan coloured by depth. For the wire view, setup fills the context with angles, colours and box
 * corners; the move, stroke and line calls then project each point, and finish closes the
 * recording and redraws some box edges. The context carries the current z from call to call,
 * because a line's colour depends on both its ends. The plan needs no context and draws directly
 * in world coordinates.
 */
#include "vector/path_preview_3d.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/cancel.h"
#include "platform/file_slots.h"
#include "platform/main_window.h"
#include "platform/pen_colors.h"
#include "platform/plane_geometry.h"
#include "platform/relief_view_hooks.h"
#include "platform/settings_image.h"
#include "platform/tool_record.h"
#include "platform/world_view.h"

namespace pelo {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr ColorCode kBoxColour = 11;

// Stores points already projected, hence z 0. The buffer is written out as soon as it is full, so
// there is always room for one more record on entry; finish writes the remainder.
void Record(Preview3DContext& c, std::uint8_t type, float px, float py) {
  if (!c.recording) return;
  c.buffer[c.buffered++] = PathRecord{type, px, py, 0.0f};
  if (c.buffered == kPreviewRecordBuffer) {
    std::uint16_t written = 0;
    FileBlockWrite(c.recordFile, c.buffer, static_cast<std::uint16_t>(c.buffered), written);
    c.buffered = 0;
  }
}

void MoveToCorner(const Preview3DContext& c, int i) {
  WorldMoveTo(c.cornerX[i], c.cornerY[i]);
}
void LineToCorner(const Preview3DContext& c, int i) {
  WorldLineTo(c.cornerX[i], c.cornerY[i]);
}

float PlungeDepthOfLayer(int layer) {
  // A layer without a tool gives 0, which the caller takes as no set depth.
  if (layer < 0 || layer >= kToolCount) return 0;
  const auto table = std::make_unique<ToolTable>();
  ParGet(kParToolTableSection, table.get(), kToolTableBytes);
  return table->tools[layer].PlungeDepth;
}

struct Point3 {
  float x = 0, y = 0, z = 0;
};

}  // namespace

// Turns the point about the box centre, then tilts it. At tilt 0 the result is the plain plan and
// z has no effect; at tilt 90 y drops out and a z of 5 appears at -5.
void Preview3DProject(const Preview3DContext& c, float x, float y, float z, float& px, float& py) {
  float xr = x, yr = y;
  RotatePointAbout(xr, yr, c.centre, static_cast<float>(c.turn));
  px = xr;
  py = static_cast<float>(yr * c.cosTilt - z * c.sinTilt);
}

// Must run before the other calls that take the context. It also resets the cut level, so a caller
// that wants one sets it afterwards.
void Preview3DSetup(const PathBounds& box, Preview3DContext& c, bool record, bool fit,
                    std::uint8_t drawMovesLetter, float tiltDegrees, float turnDegrees) {
  const bool lightSheet = WorkAreaColor == 257 || WorkAreaColor == 260 || WorkAreaColor == 261;
  c.belowColour = lightSheet ? 8 : 7;
  c.aboveColour = lightSheet ? 7 : 8;
  c.moveColour = 7;
  c.drawMoves = drawMovesLetter == 'J';
  c.tilt = tiltDegrees * kDegree;
  c.turn = turnDegrees * kDegree;
  c.cosTilt = std::cos(c.tilt);
  c.sinTilt = std::sin(c.tilt);
  c.centre.x = (box.min.x + box.max.x) / 2.0;
  c.centre.y = (box.min.y + box.max.y) / 2.0;
  c.zLevel = kNoZLevel;
  c.currentZ = 0;
  c.buffered = 0;
  c.recording = false;
  if (record) {
    FileAssign(c.recordFile, kPreviewRecordFile);
    FileRewrite(c.recordFile, sizeof(PathRecord));
    c.recording = IOResult() == 0;
  }
  // Corners 0 to 3 go round the box at its smallest z, 4 to 7 in the same order at its largest, so
  // i and i + 4 share an upright edge.
  const float xs[4] = {box.min.x, box.max.x, box.max.x, box.min.x};
  const float ys[4] = {box.min.y, box.min.y, box.max.y, box.max.y};
  for (int i = 0; i < 8; ++i)
    Preview3DProject(c, xs[i % 4], ys[i % 4], i < 4 ? +box.min.z : +box.max.z, c.cornerX[i],
                     c.cornerY[i]);
  if (fit) {
    float x1 = c.cornerX[0], x2 = x1, y1 = c.cornerY[0], y2 = y1;
    for (int i = 1; i < 8; ++i) {
      x1 = std::min(x1, c.cornerX[i]), x2 = std::max(x2, c.cornerX[i]);
      y1 = std::min(y1, c.cornerY[i]), y2 = std::max(y2, c.cornerY[i]);
    }
    // The lower limits here and below keep the divisions valid for a view or a box without extent.
    const double pw = std::max(1, ViewRect.right - ViewRect.left);
    const double ph = std::max(1, ViewRect.bottom - ViewRect.top);
    double w = std::max<double>(x2 - x1, 1e-3), h = std::max<double>(y2 - y1, 1e-3);
    // Widens the shorter side so that the box stays centred and undistorted. A 100 by 100 box in
    // an 800 by 400 view grows by 50 on the left and right, to 200 by 100.
    if (w / h < pw / ph) {
      const double grow = (h * pw / ph - w) / 2;
      x1 = static_cast<float>(x1 - grow), x2 = static_cast<float>(x2 + grow);
    } else {
      const double grow = (w * ph / pw - h) / 2;
      y1 = static_cast<float>(y1 - grow), y2 = static_cast<float>(y2 + grow);
    }
    // While recording, the world window is left as it is.
    if (!c.recording)
      SetWorldWindow(PathBounds2D{{kPathBoundsMin, x1, y1}, {kPathBoundsMax, x2, y2}});
  }
  SetPenColor(kBoxColour);
  for (int level = 0; level < 8; level += 4) {
    MoveToCorner(c, level);
    // The remainder brings the fourth line back to the first corner and closes the rim.
    for (int i = 1; i <= 4; ++i) LineToCorner(c, level + i % 4);
  }
  for (int i = 0; i < 4; ++i) {
    MoveToCorner(c, i);
    LineToCorner(c, i + 4);
  }
  c.boxDrawn = true;
  float ox, oy;
  Preview3DProject(c, 0, 0, 0, ox, oy);
  std::int16_t sx, sy;
  WorldToScreen(ox, oy, sx, sy);
  DrawOriginMarker(sx, sy, kBoxColour);
}

// Takes z before x and y, unlike the projection.
void Preview3DMoveTo(Preview3DContext& c, float z, float x, float y) {
  float px, py;
  Preview3DProject(c, x, y, z, px, py);
  WorldMoveTo(px, py);
  c.currentZ = z;
  Record(c, kPathMove, px, py);
}

// Shows a motion without cutting. With moves hidden the pen still travels to the point, so the
// next line starts in the right place.
void Preview3DStroke(Preview3DContext& c, float z, float x, float y) {
  float px, py;
  Preview3DProject(c, x, y, z, px, py);
  if (c.drawMoves) {
    SetPenColor(c.moveColour);
    WorldLineTo(px, py);
    Record(c, kPathDraw, px, py);
  } else {
    WorldMoveTo(px, py);
    Record(c, kPathMove, px, py);
  }
  c.currentZ = z;
}

void Preview3DLineTo(Preview3DContext& c, float z, float x, float y) {
  float px, py;
  Preview3DProject(c, x, y, z, px, py);
  // One end above the level is enough for the upper colour: with level 2, a line from z 1 to 3
  // gets it, one from 1 to 2 does not. The current z still belongs to the line's start here and
  // must be updated afterwards.
  SetPenColor(c.currentZ > c.zLevel || z > c.zLevel ? c.aboveColour : c.belowColour);
  WorldLineTo(px, py);
  c.currentZ = z;
  Record(c, kPathDraw, px, py);
}

void Preview3DFinish(Preview3DContext& c) {
  if (c.recording) {
    // The part-filled buffer has to go out before the file is closed, or the last points would be
    // lost.
    if (c.buffered > 0) {
      std::uint16_t written = 0;
      FileBlockWrite(c.recordFile, c.buffer, static_cast<std::uint16_t>(c.buffered), written);
    }
    c.buffered = 0;
    FileClose(c.recordFile);
    c.recording = false;
  }
  if (c.boxDrawn) {
    // These edges lie in front of the paths.
    SetPenColor(kBoxColour);
    for (int i = 0; i < 3; ++i) {
      MoveToCorner(c, 3);
      LineToCorner(c, i);
    }
    for (int i = 0; i < 2; ++i) {
      MoveToCorner(c, i);
      LineToCorner(c, i + 4);
    }
  }
}

// Draws eleven lines each way, a tenth of the box apart, and nothing when no level is set. The
// lines lie exactly on the level, so they take the lower colour.
void Preview3DDrawLevelGrid(Preview3DContext& c, const PathBounds& box) {
  if (!(c.zLevel < kNoZLevel)) return;
  const float z = c.zLevel;
  for (int i = 0; i <= 10; ++i) {
    const float x = box.min.x + (box.max.x - box.min.x) * i / 10.0f;
    const float y = box.min.y + (box.max.y - box.min.y) * i / 10.0f;
    Preview3DMoveTo(c, z, x, box.min.y);
    Preview3DLineTo(c, z, x, box.max.y);
    Preview3DMoveTo(c, z, box.min.x, y);
    Preview3DLineTo(c, z, box.max.x, y);
  }
}

// Replays one file through the calls above, turning 2D contours into plunges, cuts and lifts.
// False means stopped by Esc; a file that cannot be opened gives true and draws nothing.
bool Preview3DDrawFile(Preview3DContext& c, const std::string& name, int layer,
                       std::uint8_t moveMode) {
  DatBuffers(kDatPathOpen, true);
  std::int16_t slot = 0;
  DatOpen(name, kDatPathOpen, slot, 0);
  if (slot == 0) {
    DatBuffers(kDatPathOpen, false);
    return true;
  }
  c.belowColour = PenColorIndex(layer);
  static constexpr ColorCode kMoveColours[4] = {7, 7, 3, 12};
  // Modes 1 to 3 show the moves; the mask below keeps any other value inside the colour table.
  c.drawMoves = moveMode >= 1 && moveMode <= 3;
  c.moveColour = kMoveColours[moveMode & 3];
  float depth = PlungeDepthOfLayer(layer);
  bool firstMove = true, penUp = true, axis = false;
  PathRecord rotary{};
  Point3 last;
  bool stopped = false;
  // Its own loop: Esc is asked after every block, the last one too, and the
  // end of a block moves the pen to its last point.
  for (;;) {
    std::int32_t got = 0;
    DatRead(slot, kDatBlockRecords, got);
    if (got <= 0) break;
    for (std::int32_t i = 0; i < got; ++i) {
      const PathRecord r = PathBlockBuffer[i];
      bool drawn = true;
      Point3 p{r.x, r.y, r.z};
      switch (r.type) {
        case kPathDraw:
          // A set depth overrides the z of a plain draw; without one the record's own z is used.
          if (depth > 0) p.z = depth;
          // The first draw after a move starts with a plunge at the last point.
          if (penUp) Preview3DStroke(c, p.z, last.x, last.y);
          penUp = false;
          Preview3DLineTo(c, p.z, p.x, p.y);
          break;
        case kPathMove:
          p.z = 0;
          if (firstMove) {
            Preview3DMoveTo(c, 0, p.x, p.y);
            firstMove = false;
          } else {
            // The lift above the last point, then across.
            if (!penUp) Preview3DStroke(c, 0, last.x, last.y);
            Preview3DStroke(c, 0, p.x, p.y);
          }
          penUp = true;
          break;
        case kPathDraw3D:
          // With moves hidden, a purely vertical 3D draw just shifts the pen.
          if (c.drawMoves || p.x != last.x || p.y != last.y)
            Preview3DLineTo(c, p.z, p.x, p.y);
          else
            Preview3DMoveTo(c, p.z, p.x, p.y);
          penUp = false;
          break;
        case kPathRapid3D:
          if (firstMove) {
            Preview3DMoveTo(c, p.z, p.x, p.y);
            firstMove = false;
          } else {
            Preview3DStroke(c, p.z, p.x, p.y);
          }
          break;
        case kPathRotary:
          // In mode 2 the first rotary record switches on the axis marks and hides the moves from
          // there on.
          if (moveMode == 2) {
            rotary = r;
            axis = true;
            c.drawMoves = false;
          }
          drawn = false;
          break;
        case kPathTool151:
          c.belowColour = RecordColorIndex(r);
          drawn = false;
          break;
        case kPathTool156:
          depth = r.y;
          drawn = false;
          break;
        case kPathTool157:
          // The next move then jumps to its point, without a travel line from the previous tool's
          // end.
          firstMove = true;
          drawn = false;
          break;
        default:
          drawn = false;
          break;
      }
      // Records without a position leave the last point alone, so a tool change does not shift the
      // next plunge or lift.
      if (!drawn) continue;
      last = p;
      if (axis && ScaleX > 0) {
        // The mark is 20 screen units long at any zoom. It is drawn towards the tool point, which
        // leaves the pen there for the next line.
        const double ax = rotary.x, ay = rotary.y, l = 20.0 / ScaleX;
        float fx, fy, tx, ty;
        Preview3DProject(c, static_cast<float>(p.x + l * std::sin(ay)),
                         static_cast<float>(p.y + l * std::sin(ax)),
                         static_cast<float>(p.z - l * std::cos(ax) * std::cos(ay)), fx, fy);
        Preview3DProject(c, p.x, p.y, p.z, tx, ty);
        WorldMoveTo(fx, fy);
        SetPenColor(3);
        WorldLineTo(tx, ty);
      }
    }
    if (CheckEscAbort()) {
      stopped = true;
      break;
    }
    const std::uint8_t lastType = PathBlockBuffer[got - 1].type;
    if (lastType == kPathDraw || lastType == kPathDraw3D) {
      float px, py;
      Preview3DProject(c, last.x, last.y, last.z, px, py);
      WorldMoveTo(px, py);
    }
    if (got < kDatBlockRecords) break;
  }
  DatClose(slot);
  DatBuffers(kDatPathOpen, false);
  return !stopped;
}

// Maps z to palette entries, the smallest z to the highest index. False means stopped by Esc;
// files that cannot be opened are passed over.
bool DrawDepthColouredPlan(const std::string* names, int count, const PathBounds& box) {
  const int top = PaletteMaxIndex;
  // With 255 as top index the box depth spreads over 223 steps, from 255 down to 32, leaving the
  // entries below free. A palette with a top index under 33 is used in full.
  const int k = top < 33 ? top : top - 32;
  const float zMin = box.min.z;
  // A depth range below 1 counts as 1, which avoids a division by zero and keeps tiny differences
  // from spanning the whole palette.
  const double scale = k / std::max<double>(std::fabs(box.max.z - box.min.z), 1.0);
  if (ReliefViewHooks.drawPaletteButton) ReliefViewHooks.drawPaletteButton();
  auto index = [&](float z) {
    // Depths outside the box are held at the ends of the palette.
    return std::clamp(top - static_cast<int>(std::nearbyint((z - zMin) * scale)), 0, top);
  };
  // Splits a line into equal pieces, one per palette entry. From index 250 to 247 it draws four
  // quarters in 250, 249, 248 and 247; equal indices give a single piece.
  auto segment = [&](const Point3& a, const Point3& b) {
    const int from = index(a.z), to = index(b.z);
    const int steps = std::abs(to - from) + 1, dir = to >= from ? 1 : -1;
    WorldMoveTo(a.x, a.y);
    for (int i = 1; i <= steps; ++i) {
      SetPenColor(static_cast<ColorCode>(from + dir * (i - 1)));
      WorldLineTo(a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps);
    }
  };
  DatBuffers(kDatPathOpen, true);
  bool stopped = false;
  for (int f = 0; f < count && !stopped; ++f) {
    // Fewer than two records cannot make a line.
    if (DatRecordCount(names[f]) < 2) continue;
    std::int16_t slot = 0;
    DatOpen(names[f], kDatPathOpen, slot, 0);
    if (slot == 0) continue;
    // Each file starts at the box's largest z until a depth record sets another.
    float depth = box.max.z;
    Point3 prev;
    bool havePrev = false;
    // Its own loop: Esc is asked after every block, the last one too.
    for (;;) {
      std::int32_t got = 0;
      DatRead(slot, kDatBlockRecords, got);
      if (got <= 0) break;
      for (std::int32_t i = 0; i < got; ++i) {
        const PathRecord& r = PathBlockBuffer[i];
        switch (r.type) {
          case kPathMove:
            // The start of the 3D draws that follow.
            prev = {r.x, r.y, depth};
            havePrev = true;
            break;
          case kPathDraw:
          case kPathDraw3D: {
            const Point3 p{r.x, r.y, r.type == kPathDraw ? depth : +r.z};
            // A draw with no point before it just sets the starting point.
            if (havePrev) segment(prev, p);
            prev = p;
            havePrev = true;
            break;
          }
          case kPathTool156:
            depth = r.y;
            break;
          default:
            break;
        }
      }
      if (CheckEscAbort()) {
        stopped = true;
        break;
      }
      if (got < kDatBlockRecords) break;
    }
    DatClose(slot);
  }
  DatBuffers(kDatPathOpen, false);
  return !stopped;
}

}  // namespace pelo
