#pragma once
// The settings kept in globals for the whole run.

#include <cstddef>
#include <cstdint>

#include "platform/path_record.h"

namespace pelo {

// Settings that the program keeps in globals for the whole run, copied out
// of the image by ApplyStoredSettings at start-up. The operations that use
// them read the globals; the settings dialogs write both.

#pragma pack(push, 1)
// The frame drawn on the work sheet: flags (1 margin frame, 2 centre lines,
// 4 origin mark), margins in percent of the sheet when above 0, else the
// negated absolute size.
struct FrameSettingsRecord {
  std::uint8_t flags;
  float left;
  float bottom;
  std::uint8_t spare;
  float right;
  float top;
};
#pragma pack(pop)
static_assert(sizeof(FrameSettingsRecord) == 18);
static_assert(offsetof(FrameSettingsRecord, right) == 10);

inline float GridStepX = 0;
inline float GridStepY = 0;
inline std::uint8_t GridShown = 0;
// View options of section 3 byte 10; bit 64 asks for the frame file.
inline std::uint8_t ViewOptions = 0;
// The relief contrast of section 3 (signed word at 11): a negative value
// inverts the grey ramp, otherwise it stretches it by value / 10.
inline std::int16_t ReliefGamma = 0;
// Section 3 byte 81: relief heights are shown with the z origin added.
inline std::uint8_t HeightsWithZOrigin = 0;
// The work sheet; the type byte of its first record is the frame-file flag.
inline PathBounds2D WorkArea{{0, 0, 0}, {0, 100, 100}};
inline FrameSettingsRecord FrameSettings{};
// Layer number of the scratch path file.
inline std::int16_t ScratchLayerNumber = 15;
// Menu-bar logo animation; on when not 0.
inline std::uint8_t LogoAnimation = 2;
// Guide lines attract the cursor.
inline std::uint8_t GuideSnapActive = 0;
// Files with more records than this are drawn the fast way.
inline std::int32_t FastDrawLimit = 16000;
inline std::int16_t LanguageCode = 0;
// Diameter of the cylinder on which the numeric evaluator turns an angle in
// degrees into an arc length (0 = off).
inline float EvaluatorAngleDiameter = 0;

// Arc and curve resolution, copied from settings section 3 at start-up.
// ArcSmoothness scales the points per radian with the arc's size;
// ArcPointsMin and ArcPointsMax bound that density (SetArcResolution sets
// them from the arc quality level); CurveSegments is the number of points
// per Bezier curve and per B-spline span.
inline std::int16_t ArcSmoothness = 26;
inline float ArcPointsMin = 3.8197186f;
inline float ArcPointsMax = 80.0f;
inline std::uint8_t CurveSegments = 10;

// Convert DOS code page letters to ANSI on output (the settings dialog sets it).
inline std::uint8_t OemConvert = 1;

}  // namespace pelo
