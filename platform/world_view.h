#pragma once
// The world view: drawings and tool paths live in world coordinates
// (millimetres, y upward) and are shown in ViewRect through one mapping, a
// world window fitted into the view at a scale. Drawing is pen-plotter
// style (move to, line to) clipped against the world window.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/main_window.h"
#include "platform/path_record.h"
#include "platform/view_state.h"

namespace pelo {

inline constexpr float PixelAspect = 1.0f;
// Pixels kept free around a fitted rectangle, half on each side.
inline constexpr std::uint8_t ViewMargin = 8;

void SetWorldWindow(const PathBounds2D& box);
// Both results clamped to -32000..32000.
void WorldToScreen(float x, float y, std::int16_t& sx, std::int16_t& sy);
void WorldToScreen32(float x, float y, std::int32_t& sx, std::int32_t& sy);
void ScreenToWorld(int sx, int sy, float& x, float& y);

void WorldMoveTo(float x, float y);
void WorldLineTo(float x, float y);
// Lines to each point in turn, the same pixels as a WorldLineTo for each;
// runs that lie inside the world window go to the screen in one call.
struct WorldXY {
  float x, y;
};
void WorldLinesTo(const WorldXY* points, std::size_t count);
void WorldLineToOrPoint(float x, float y);

void DrawRecordMarker(const PathRecord& record);
void DrawSquareMarker(int size, float x, float y);
// One of 16 small figures around the screen point of a world point, drawn
// only when that lies inside ViewRect.
void DrawMarker(int kind, float x, float y);
void DrawMarkerAtScreen(int kind, int sx, int sy);
void DrawOriginMarker(int sx, int sy, ColorCode color);
void DrawWorldLabel(const std::string& text, ColorCode color, float x, float y);
void DrawWorldRect(const PathBounds2D& box);
void DrawGridDots();

}  // namespace pelo
