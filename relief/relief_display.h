#pragma once
// The relief in the main view: the mapping of screen pixels to relief
// cells, the painters of the height, slope, threshold and light-shaded
// images, the vector overlays, the drop shadow, the cell markers of the point
// tools and the fitted world window of the previews. Every painter draws one
// 8-bit picture line per screen line and reads a stored row only when the
// line maps to a new one.
#include <cstdint>
#include <string>

#include "platform/path_record.h"
#include "relief/relief_header.h"
#include "relief/relief_raster.h"

namespace pelo {

inline constexpr const char* kWorkReliefName = "RELAR0.TMR";
inline constexpr int kReliefIndexTableSize = 3200;
inline constexpr int kReliefPictureMaxWidth = 3198;

// Where one relief lies on the screen.
struct ReliefScreenWindowInfo {
  int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
  int visibleColumns = 0, visibleRows = 0;
  int pictureLeft = 0;  // screen x of the picture's left edge
  int pictureWidth = 0;
  bool drawable() const { return visibleColumns > 1 && visibleRows > 1 && pictureWidth > 0; }
};
ReliefScreenWindowInfo ReliefScreenWindow(const ReliefHeader& header);

// Index tables of kReliefIndexTableSize entries.
void BuildColumnIndexTable(int count, int limit, std::uint16_t* table, double scale);
void BuildViewColumnTable(int count, int limit, std::uint16_t* table, double xStep);
void BuildFileColumnTable(int count, int limit, int firstScreenX, std::uint16_t* table,
                          double xOrigin, double xStep);
// The stored row shown on screen line; negative above the relief.
int ReliefStoredRowForLine(const ReliefHeader& header, int line);

// What the last painting did (the tests read it).
struct ReliefPaintStats {
  int rowsRead = 0;
  int linesDrawn = 0;
};

// The slope image's contrast factor for the contrast setting 1..5.
int SlopeContrastFactor(std::uint8_t contrast);

void RedrawRelief();
void DrawReliefGrey();
void DrawReliefSlopeImage();
void DrawReliefRendered(const std::string& reliefName);
// The rendered image through its shaded raster, shaded afresh only when the
// relief file changed since the last call.
void DrawReliefRenderedCached(const std::string& reliefName);
// Forgets the shaded raster of the cached painter.
void ForgetShadedRelief();
void DrawReliefRaster(const ReliefRaster& raster);
void DrawReliefFileStyled(const std::string& reliefName);
void DrawReliefGreyScaled(const std::string& reliefName);
void DrawReliefThreshold(float heightMm);
// The height image with a cut at a raw height: an upper cut shows every
// height at or above it in the colour of the raw maximum, a lower cut every
// height at or below it in the colour of the raw minimum.
void DrawReliefCutPreview(int rawLimit, bool lower);
void DrawReliefShadow();
void DrawReliefOverlays();

// Replaces the heights by light values for a light at (lx, ly, lz) in mm;
// false when Esc stopped it (ErrorState 1, the raster then unchanged).
bool ReliefLightShading(ReliefRaster& raster, float lx, float ly, float lz);
inline constexpr float kReliefLightX = -5000, kReliefLightY = 5000, kReliefLightZ = 10000;

void DrawReliefCellFrame(const ReliefHeader& header, int column, int row, int down, int right,
                         int up, int left);
void DrawReliefCellBox(const ReliefHeader& header, int column, int row, int down, int right, int up,
                       int left, std::int16_t colour);

int ReliefHeightColourIndex(int raw, int reference, double factor);

// A raster window: columns left..right, stored rows top..bottom.
struct ReliefRasterWindow {
  int left = 0, top = 0, right = 0, bottom = 0;
};
void GetReliefWindowForHeader(const ReliefHeader& header, const PathBounds2D& box,
                              ReliefRasterWindow& window);
void GetReliefWindowForBox(const std::string& reliefName, const PathBounds2D& box,
                           ReliefRasterWindow& window);
void GetWorkReliefWindow(const PathBounds2D& box, ReliefRasterWindow& window);

void SetWorldWindowFitted(int x0, int y0, int x1, int y1, bool rounding);
double ReliefPreviewScale(int rows, int columns);

}  // namespace pelo
