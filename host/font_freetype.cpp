/*
 * Renders text with FreeType as one-bit glyph masks and installs itself as the font backend.
 * OpenFreeTypeFont looks for an equal description in its cache before building a FreeTypeFont,
 * whose constructor sets size and rotation on the face once. TextWidth and Render then walk the
 * bytes and take masks and advances from GlyphOf, which loads each glyph on first use. Since
 * glyphs are kept as loaded, size and rotation must not change after construction.
 */
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <numbers>
#include <optional>
#include <vector>

#include "host/font.h"
#include "host/font_freetype.h"
#include "host/utf8.h"

namespace pelo {

namespace {

// Initialised once, on first use, and shared by all faces; null when FreeType fails to start,
// which the font constructor checks.
FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

// The file of a face and weight; the faces the program names have their
// free stand-ins, every other face falls back to the sans-serif one.
std::string FileForFace(const std::string& face, bool bold) {
  if (face == "Courier New" || face == "Lucida Console")
    return bold ? "LiberationMono-Bold.ttf" : "LiberationMono-Regular.ttf";
  if (face == "Tahoma") return bold ? "tahomabd.ttf" : "tahoma.ttf";
  return bold ? "LiberationSans-Bold.ttf" : "LiberationSans-Regular.ttf";
}

struct Glyph {
  int left = 0, top = 0, width = 0, rows = 0;
  std::vector<std::uint8_t> mask;     // one byte per pixel, rows top-down
  FT_Pos advanceX = 0, advanceY = 0;  // 26.6, in device directions (y up)
};

class FreeTypeFont final : public HostFont {
 public:
  // On each early return face_ stays null and the metrics stay 0; TextWidth and Render test for
  // that and do nothing.
  explicit FreeTypeFont(const FontSpec& spec) : spec_(spec) {
    const std::string path = HostFindFontFile(FileForFace(spec.face, spec.weight >= 600));
    if (path.empty() || !Library()) return;
    if (FT_New_Face(Library(), path.c_str(), 0, &face_) != 0) {
      face_ = nullptr;
      return;
    }
    FT_Select_Charmap(face_, FT_ENCODING_UNICODE);
    const double upem = face_->units_per_EM;
    // FreeType gives the descender as a negative number below the baseline, while usWinDescent is
    // a positive distance, hence the sign change only here.
    double ascUnits = face_->ascender, descUnits = -face_->descender;
    double avgUnits = upem / 2;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2))) {
      ascUnits = os2->usWinAscent;
      descUnits = os2->usWinDescent;
      if (os2->xAvgCharWidth > 0) avgUnits = os2->xAvgCharWidth;
    }
    const int height = spec.height > 0 ? spec.height : 16;
    // The height asked for is the whole cell, but FreeType wants the em size, so it is scaled by
    // em units over cell units. With 2000 units per em, ascent 1800 and descent 700, a height of
    // 16 gives an em of 12.8 pixels, an ascent of 11.52 rounded to 12 and a descent of 4.
    const double emH = height * upem / (ascUnits + descUnits);
    const double emW = spec.width > 0 ? spec.width * upem / avgUnits : emH;
    // Sizes are in 1/64 point; at 72 dpi a point is one pixel, so these are pixel sizes.
    FT_Set_Char_Size(face_, static_cast<FT_F26Dot6>(std::lround(emW * 64)),
                     static_cast<FT_F26Dot6>(std::lround(emH * 64)), 72, 72);
    metrics_.height = height;
    metrics_.ascent = static_cast<int>(std::lround(ascUnits * emH / upem));
    // Taken as the remainder, not rounded by itself, so that ascent and descent always add up to
    // the height.
    metrics_.descent = height - metrics_.ascent;
    // The matrix is 16.16 fixed point with y up, so positive angles turn counter-clockwise.
    // FreeType applies it to outlines and advances alike: at 900 an advance of (640, 0) becomes
    // (0, 640), ten pixels straight up.
    if (spec.escapement % 3600 != 0) {
      const double a = spec.escapement * std::numbers::pi / 1800.0;
      FT_Matrix m;
      m.xx = static_cast<FT_Fixed>(std::lround(std::cos(a) * 65536));
      m.xy = static_cast<FT_Fixed>(std::lround(-std::sin(a) * 65536));
      m.yx = static_cast<FT_Fixed>(std::lround(std::sin(a) * 65536));
      m.yy = m.xx;
      FT_Set_Transform(face_, &m, nullptr);
    }
  }
  ~FreeTypeFont() override {
    if (face_) FT_Done_Face(face_);
  }

  const FontSpec& Spec() const override { return spec_; }
  FontMetrics Metrics() const override { return metrics_; }

  int TextWidth(std::string_view ansi) const override {
    if (!face_) return 0;
    FT_Pos x = 0, y = 0;
    for (unsigned char ch : ansi) {
      const Glyph& g = GlyphOf(ch);
      x += g.advanceX;
      y += g.advanceY;
    }
    // The length of the summed advance vector, so rotated text measures along its baseline and not
    // along the x axis.
    return static_cast<int>(std::lround(std::hypot(double(x), double(y)) / 64.0));
  }

  void Render(std::string_view ansi, int x, int y,
              const std::function<void(int, int)>& plot) const override {
    if (!face_) return;
    FT_Pos penX = 0, penY = 0;  // 26.6, y up
    for (unsigned char ch : ansi) {
      const Glyph& g = GlyphOf(ch);
      // Adding 32 before the shift rounds to the nearest pixel: 100 (about 1.56 pixels) becomes 2.
      // The pen itself keeps its fraction, so rounding errors don't add up along the text.
      const int ox = x + static_cast<int>((penX + 32) >> 6) + g.left;
      // Subtracted because the pen and the glyph's top count upwards while device rows count
      // downwards.
      const int oy = y - static_cast<int>((penY + 32) >> 6) - g.top;
      for (int r = 0; r < g.rows; ++r) {
        for (int c = 0; c < g.width; ++c) {
          if (g.mask[static_cast<std::size_t>(r) * g.width + c]) plot(ox + c, oy + r);
        }
      }
      penX += g.advanceX;
      penY += g.advanceY;
    }
  }

 private:
  const Glyph& GlyphOf(unsigned char ch) const {
    std::optional<Glyph>& slot = glyphs_[ch];
    if (slot) return *slot;
    // The slot is filled before loading, so a glyph that fails to load stays cached as empty with
    // no advance and isn't tried again.
    slot.emplace();
    Glyph& g = *slot;
    const char32_t cp = AnsiToUnicode(ch);
    // Index 0 is the font's missing-character glyph, used for bytes that have no code point.
    const FT_UInt index = cp ? FT_Get_Char_Index(face_, cp) : 0;
    if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return g;
    const FT_GlyphSlot s = face_->glyph;
    const FT_Bitmap& bm = s->bitmap;
    g.left = s->bitmap_left;
    g.top = s->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.rows = static_cast<int>(bm.rows);
    g.advanceX = s->advance.x;
    g.advanceY = s->advance.y;
    // The pixels are copied out because the face has a single glyph slot, which the next load
    // overwrites.
    g.mask.assign(static_cast<std::size_t>(g.width) * g.rows, 0);
    for (int r = 0; r < g.rows; ++r) {
      const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(r) * bm.pitch;
      for (int c = 0; c < g.width; ++c) {
        // Mono rows pack eight pixels to a byte, high bit first: column 10 is byte 1 shifted right
        // by 5. Other bitmaps are read as one byte per pixel and cut at half intensity.
        const bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (row[c >> 3] >> (7 - (c & 7))) & 1
                                                            : row[c] >= 128;
        g.mask[static_cast<std::size_t>(r) * g.width + c] = on;
      }
    }
    return g;
  }

  FontSpec spec_;
  FT_Face face_ = nullptr;
  FontMetrics metrics_;
  mutable std::array<std::optional<Glyph>, 256> glyphs_;
};

}  // namespace

namespace {

std::shared_ptr<const HostFont> OpenFreeTypeFont(const FontSpec& spec) {
  static std::vector<std::shared_ptr<const HostFont>> cache;
  for (const auto& f : cache) {
    if (f->Spec() == spec) return f;
  }
  auto font = std::make_shared<FreeTypeFont>(spec);
  // Drops the font opened longest ago, however recently it was used; callers still holding it keep
  // it alive through their shared pointer.
  if (cache.size() >= 64) cache.erase(cache.begin());
  cache.push_back(font);
  return font;
}

}  // namespace

void HostUseFreeTypeFonts() {
  HostSetFontBackend(OpenFreeTypeFont);
}

}  // namespace pelo
