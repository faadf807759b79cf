#pragma once
// The engraving fonts (*.HZE): one font at a time is current, its header and
// glyph data in memory, and RenderGlyph turns one character into path
// records under a placement transform.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pelo {

// File layout: a 1661-byte header, then G bytes of glyph records, then an
// optional kerning class table of 6401 bytes.
constexpr int kHzeHeaderSize = 1661;
constexpr int kHzeDescriptionOffset = 15;
constexpr int kHzeIndexOffset = 48;  // 6 bytes per code 32..256
constexpr int kHzeGlyphLengthOffset = 1392;
constexpr int kHzeKerningOffset = 1398;
constexpr int kHzeClassTableSize = 6401;
constexpr int kHzeGlyphBufferSize = 65535;
constexpr int kHzeReadWindow = 2048;
inline constexpr const char* kDefaultFontName = "G1500010.HZE";

void HzeFontStateInit();
void HzeFontHeaderReset();
void HzeFontFree();
void HzeHeaderDefaults(std::uint8_t* header);

// Whether the file is a font that loads: a whole header and all the glyph
// data it names (no folder, no empty or cut file).
bool HzeFontFileLoads(std::string_view fileName);

// Makes a font of the program folder current; a font that is current
// already is not read again.
void HzeFontSelect(std::string_view fileName);

// Writes the current header alone as a new font file; false for an empty
// name or a failed write.
bool WriteEmptyFontFile(std::string_view fileName);

// An identity of the current font's content (header, glyph data, kerning
// classes), never 0; 0 when no font is current or its glyphs are read from
// the file while they are drawn, so that nothing laid out with it is kept.
std::uint64_t HzeFontStamp();

// A drawing call of a rendered glyph at world coordinates: a move, a line,
// or the start marker (kind 11) of a contour.
struct GlyphDrawCall {
  enum Kind : std::uint8_t { Move, Line, Marker };
  Kind kind;
  float x, y;
  bool operator==(const GlyphDrawCall&) const = default;
};
// Makes the recorded calls again, as RenderGlyph made them.
void ReplayGlyphDrawCalls(const std::vector<GlyphDrawCall>& calls);

bool GlyphPresent(int code);
double GlyphAdvance(int code);
// Kerning of a pair in tenths of the character size.
std::int16_t KerningAmount(int first, int second);
// The number of a pair in the built-in pair list (0 when it has none).
int KerningPairNumber(int first, int second);
// The kerning class of a code (0: not kerned).
int KerningClass(int code);
// Whether the current font brought its own kerning class table.
bool HzeClassTableLoaded();

#pragma pack(push, 1)
struct GlyphRenderParams {
  std::int16_t Slot;  // 0: no file output
  std::uint16_t Code;
  float X;
  float Y;
  float Size;
  float WidthFactor;
  float ShearX;
  float ShearY;
  float Rotation;
  std::uint8_t CentredShear;
  std::uint8_t DrawNow;
};
#pragma pack(pop)
static_assert(sizeof(GlyphRenderParams) == 34);

// Appends the glyph's path records (types 10, 11 and 128) to the output slot
// and draws them when asked. With centred shear the origin in the params is
// moved so that the rotation still turns about it.
void RenderGlyph(GlyphRenderParams& params);

struct SplinePoint {
  double x = 0;
  double y = 0;
};

// The smooth spline of the glyph curves: an Akima spline through pts, with
// the direction points before the first and after the last; emits the
// points of every piece but not pts[0], segments points per piece.
void EmitAkimaSpline(const std::vector<SplinePoint>& pts, SplinePoint before, SplinePoint after,
                     int segments, const std::function<void(SplinePoint)>& emit);

}  // namespace pelo
