#pragma once
// What the drawing primitives remember: the colours, pen, brush and fonts
// of DrawDC, the clip viewport, the pen number limit and the collected
// dashed polyline.
#include <cstdint>

#include "host/color.h"
#include "host/device_context.h"
#include "host/font.h"
#include "platform/main_window.h"
#include "platform/path_record.h"

namespace pelo {

inline ColorCode CurrentColor = 0;
inline ColorCode XorColor = 257;
inline ColorCode WorkAreaColor = 511;
inline ColorRef ViewFillRGB = MakeRgb(225, 225, 255);
inline HostPen PenSpec;
inline HostBrush BrushSpec;
// The four fonts of the program's texts.
inline FontSpec StdFont{"Courier New", 16, 8, 500, 0};
inline FontSpec UiFont{"Arial", 14, 6, 600, 0};
inline FontSpec TahomaFont{"Tahoma", 14, 5, 500, 0};
inline FontSpec TahomaBoldFont{"Tahoma", 14, 5, 600, 0};

struct ViewportRecord {
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

inline ViewportRecord Viewport;

// The highest layer number in use (layers 0..PenMaxIndex), at most 49.
inline std::uint8_t PenMaxIndex = 15;

// The dashed-outline collection: none (null) or room for 8001 records.
inline PathRecord* DashedPolylineBuffer = nullptr;
inline std::int16_t DashedPolylineCount = 0;
// 1 while the collected contour is to be dashed.
inline std::uint8_t DashedPolylineMode = 0;

}  // namespace pelo
