#pragma once
// The main view's one redraw: a display type (bits 0..6; bit 7 keeps what is
// on the screen) chooses the background and the contents, which are read
// afresh from the work files every time. Around it the entry points that
// fix the world window first, the zooms, the pan step and the repaint after
// zoom at the cursor.
#include <cstdint>
#include <string>

#include "platform/main_window.h"
#include "platform/path_record.h"
#include "vector/view_state.h"

namespace pelo {

// The display type bit that keeps the background.
constexpr int kKeepBackground = 0x80;
// The display type that fixes the world window and draws nothing.
constexpr int kDisplayWindowOnly = 127;

// Settings section 0 byte 99, read by every entry point.
std::uint8_t ViewDrawFlags();

void RedrawDispatch(const std::string& name, int requestedType, int drawValue);
void RedrawView(const std::string& name, const PathBounds2D& window, int requestedType);
void RedrawCurrentView(const std::string& name, int requestedType);
void RedrawMode(int requestedType);
void RedrawForDisplayFlags(const PathBounds2D& window, int requestedType);
// Redraws with the work area unless LastFitRect is the window in use.
void RefitWhenNeeded(int requestedType);
void ZoomOut(const std::string& name, int requestedType);
void ZoomToDisplayExtents(const std::string& name, int requestedType);
void ZoomOutCommand(int requestedType);
void ZoomExtentsCommand(int requestedType);
// The zoom presets 10 % to 500 % (index 0 to 6) around the work area's centre.
void ZoomToPreset(int preset, int requestedType);
// Fits the view to the selection buffer; false when there is nothing to fit.
bool ZoomToSelection(int requestedType);
// One navigator pan step: dx and dy -1, 0 or 1. Redraws and answers true
// only when an axis moved.
bool PanView(const std::string& name, int requestedType, int dx, int dy);
void RedrawAfterZoom();
void SaveViewSettings();

void DeriveDisplayType(int& type);
// The extents that a display type shows (empty: max not above min).
void DisplayTypeExtents(const std::string& name, int type, PathBounds2D& box);

void DrawDrawingLayers(int flags);
void DrawDrawingContents(int flags);
void DrawToolPathLayers();
void DrawToolPathLayerTracks();
void DrawGuideLines();
void DrawIntersectionPoints();
void DrawDirectionMarks(const std::string& name);

ColorCode CurrentLayerColor();
// Colour 15 on a black view, 8 otherwise.
ColorCode PathColorForBackground();

}  // namespace pelo
