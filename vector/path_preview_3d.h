#pragma once
// The 3D wire preview of drawings and tool paths: a turned and tilted
// parallel projection drawn into the main view with the box of the data, an
// origin mark and an optional Z level above which the paths take a second
// colour. The pen operations are shared with the machine control, which
// draws the path of a running job with them and can record the projected
// lines into VekAR2.TMP as a flat drawing.
#include <cstdint>
#include <string>

#include "platform/drawing.h"
#include "platform/file_io.h"
#include "platform/path_record.h"

namespace pelo {

// The Z level value that means no level.
inline constexpr float kNoZLevel = 10000.0f;
inline constexpr int kPreviewRecordBuffer = 1000;
inline constexpr const char* kPreviewRecordFile = "VekAR2.TMP";

struct Preview3DContext {
  ColorCode belowColour = 7, aboveColour = 8;
  ColorCode moveColour = 7;
  double turn = 0, tilt = 0, cosTilt = 1, sinTilt = 0;
  struct {
    double x = 0, y = 0;
  } centre;
  float zLevel = kNoZLevel;
  float currentZ = 0;
  bool drawMoves = false;
  bool recording = false;
  FileRec recordFile;
  PathRecord buffer[kPreviewRecordBuffer] = {};
  int buffered = 0;
  bool boxDrawn = false;
  // Corners 0..3 at the lowest z, 4..7 the same at the highest z:
  // (xmin, ymin), (xmax, ymin), (xmax, ymax), (xmin, ymax).
  float cornerX[8] = {}, cornerY[8] = {};
};

// The projected point of (x, y, z) in world coordinates of the view.
void Preview3DProject(const Preview3DContext& c, float x, float y, float z, float& px, float& py);

// Fills the context for the box and the angles (degrees), starts recording
// when asked, fits the view to the projected box when asked (the window is
// left alone while recording) and draws the box and the origin mark.
void Preview3DSetup(const PathBounds& box, Preview3DContext& c, bool record, bool fit,
                    std::uint8_t drawMovesLetter, float tiltDegrees, float turnDegrees);
void Preview3DMoveTo(Preview3DContext& c, float z, float x, float y);
// A move drawn as a line when the context draws moves.
void Preview3DStroke(Preview3DContext& c, float z, float x, float y);
// A line in the above-level colour when either end lies above the Z level.
void Preview3DLineTo(Preview3DContext& c, float z, float x, float y);
// Writes and closes the recording and draws the box edges in front again.
void Preview3DFinish(Preview3DContext& c);

// The level plane as a grid of 11 lines in x and 11 in y across the box.
void Preview3DDrawLevelGrid(Preview3DContext& c, const PathBounds& box);

// Draws one path file of layer n by the preview's rules; moveMode is the
// move display mode 0..3 (0 moves not drawn). False when Esc stopped it.
bool Preview3DDrawFile(Preview3DContext& c, const std::string& name, int layer,
                       std::uint8_t moveMode);

// The plan view in depth colours of the files (both angles 0): each line is
// drawn in steps through the palette from the box's lowest to its highest z.
// False when Esc stopped it.
bool DrawDepthColouredPlan(const std::string* names, int count, const PathBounds& box);

}  // namespace pelo
