#pragma once
// Triangle meshes cut into the relief height grid: the mesh is turned by
// three angles about a centre, cut by horizontal scan lines one grid row
// apart, and every span between two crossings is written with a z-buffer
// that keeps the highest surface, so the relief is the mesh seen from above.
// The span writer, the scan range and the median smoothing are shared with
// the DXF face import; the crossing routines with the contour crop.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/path_record.h"
#include "relief/relief_grid.h"

namespace pelo {

// Turns a point about the centre: angle 1 in the x-y plane, then angle 2 in
// the y-z plane, then angle 3 in the x-z plane (radians, 32-bit floats all
// through). Nothing at all happens when the three are 0. Each plane turns
// by the angle's cosine and sine, the same turn as through the point's own
// angle without an arc tangent per point.
struct MeshTurn {
  bool any = false;
  bool on[3] = {false, false, false};
  float c[3] = {1, 1, 1}, s[3] = {0, 0, 0};
  float cx = 0, cy = 0, cz = 0;
};
MeshTurn MakeMeshTurn(const PathRecord& centre, float angle1, float angle2, float angle3);
void ApplyMeshTurn(const MeshTurn& turn, float& x, float& y, float& z);
void RotatePointXYZ(float& x, float& y, float& z, const PathRecord& centre, float angle1,
                    float angle2, float angle3);
// The two-angle form (x-y, then y-z) of the 3D projection of drawings.
void RotatePoint3D(float& x, float& y, float& z, const PathRecord& centre, float angleXY,
                   float angleYZ);

// The z-buffer: the cell takes the raw height of z when that is higher. Raw
// values saturate at -32766 and 32767, so they never wrap. The grid header's
// raw limits widen.
void WriteReliefCell(ReliefGrid& grid, int column, float z);
// The span from (xSmall, zSmall) to (xLarge, zLarge) into the current row of
// the grid, z interpolated at the cell centres; a screen row of 0 or more
// also draws it on the screen.
void WriteReliefSpan(ReliefGrid& grid, float xSmall, float zSmall, float xLarge, float zLarge,
                     int screenRow);

// The scan lines over a y range: start at the y of the grid row nearest to
// yHigh plus margin times the y step, end at yLow minus margin times the y
// step, held to the grid (start when the end lies above it).
void MeshScanRange(const ReliefHeader& header, float yLow, float yHigh, float margin, float& start,
                   float& end);

// The crossings of a closed outline (points[0] repeated at its end) with the
// scan line y. A line through a point's y, or an odd count, is moved down
// by y step / 20 and tried again, 11 attempts in all. At most capacity
// crossings are collected (the walk stops there); the count is returned, 0
// when no attempt succeeded.
struct ScanCrossing {
  float x, z;
};
int ScanOutlineCrossings(const PathRecord* points, int pointCount, float y, float yStep,
                         ScanCrossing* crossings, int capacity);
// The same over a path of draw records as the contour crop reads it: a move
// record starts a new contour; only the x of the crossings are kept.
int ScanPathCrossings(const PathRecord* records, int count, float y, float yStep,
                      std::vector<float>& xs);
// The unused crossing with the largest x (ties go to the later one), or
// xs.size() when every one is used.
std::size_t TakeLargestUnusedCrossing(const std::vector<float>& xs, const std::vector<bool>& used);

// The screen row of y in the relief view, for the live span drawing.
int ReliefScreenRowOfY(float y);

// One triangle (three turned corners) into the grid; screenRows draws the
// spans live.
void RasteriseTriangle(ReliefGrid& grid, const PathRecord (&corners)[3], bool screenRows);

// Every triangle of a triangle file, turned by the angles (radians) about
// the centre, into the grid. Blocks of 9999 triangles; Esc between blocks
// (ErrorState 1). With showProgress the progress bar runs and the spans are
// drawn on the screen.
void RasteriseTrianglesToRelief(const std::string& triangleName, ReliefGrid& grid,
                                const PathRecord& centre, float angle1, float angle2, float angle3,
                                bool showProgress);

// The median smoothing after the gap filling: a median of three along the
// row, then across the rows. Nothing when ErrorState is above 0.
void SmoothReliefGrid(ReliefGrid& grid);

// A new relief of columns x rows cells over the x-y part of box, its height
// centred on the box's z range, with the mesh rasterised into it (angles in
// degrees, no progress). The target is the working relief unless named;
// Esc leaves the relief flat at its lowest value.
void MeshToReliefRaster(const std::string& triangleName, const PathBounds& box,
                        const PathRecord& centre, float angle1, float angle2, float angle3,
                        int columns, int rows, const std::string& target = "RELAR0.TMR");

// The cell indices of a box on a relief: columns from the x origin, rows
// counted from the top (rows - index), each held to the grid; all 0 for a
// relief without cells.
struct RasterIndexBox {
  int firstColumn = 0, lastColumn = 0, rowOfMaxY = 0, rowOfMinY = 0;
};
void ExtentsToRasterIndices(const ReliefHeader& header, const PathBounds2D& box,
                            RasterIndexBox& indices);

}  // namespace pelo
