#pragma once
// Fonts of the device context: a GDI-like font description rendered by the
// installed font backend. The faces the program asks for are served by metric-compatible
// free fonts found by file name (Courier New by Liberation Mono, Arial by
// Liberation Sans, Tahoma by Wine's Tahoma).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace pelo {

struct FontSpec {
  std::string face = "System";
  int height = 16;     // cell height in pixels (ascent + descent)
  int width = 0;       // average character width in pixels, 0 for the natural width
  int weight = 400;    // 100..900; 600 and above take the bold face
  int escapement = 0;  // direction of the baseline in tenths of a degree, counter-clockwise
  bool operator==(const FontSpec&) const = default;
};

struct FontMetrics {
  int ascent = 0;   // baseline below the top of the cell
  int descent = 0;  // bottom of the cell below the baseline
  int height = 0;
};

class HostFont {
 public:
  virtual ~HostFont() = default;
  virtual const FontSpec& Spec() const = 0;
  virtual FontMetrics Metrics() const = 0;
  // Width of text (ANSI code page bytes) along the baseline, in pixels.
  virtual int TextWidth(std::string_view ansi) const = 0;
  // Calls plot for every set pixel of the text whose baseline starts at
  // (x, y), following the escapement.
  virtual void Render(std::string_view ansi, int x, int y,
                      const std::function<void(int, int)>& plot) const = 0;
};

// A font for the description; fonts are cached and shared. Never null: when
// no font file is found, or no font backend is installed, the font draws
// nothing and measures 0.
std::shared_ptr<const HostFont> HostOpenFont(const FontSpec& spec);

// The renderer behind HostOpenFont (FreeType in the program and its tests;
// none in the engines' fuzz targets and command-line tools).
using HostFontBackend = std::shared_ptr<const HostFont> (*)(const FontSpec& spec);
void HostSetFontBackend(HostFontBackend backend);

// The full path of the font file with this name (searched in the usual font
// folders), empty when there is none.
std::string HostFindFontFile(const std::string& fileName);

// The Unicode code point of an ANSI (Windows-1252) byte; 0 for the unused
// bytes of that code page.
char32_t AnsiToUnicode(std::uint8_t ch);
// The ANSI byte of a code point, or -1 when the code page has none.
int UnicodeToAnsi(char32_t cp);
// ANSI text as UTF-8, for the window system; unused bytes are left out.
std::string AnsiToUtf8(const std::string& ansi);

}  // namespace pelo
