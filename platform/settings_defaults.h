#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pelo {

// Writes little-endian fields into the bytes of one settings section. A field
// that would reach past the end of the section is not written.
class SectionWriter {
 public:
  SectionWriter(std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

  void b(std::size_t at, std::uint8_t v) { put(at, &v, 1); }
  void c(std::size_t at, char v) { put(at, &v, 1); }
  void w(std::size_t at, std::int16_t v) { put(at, &v, 2); }
  void d(std::size_t at, std::int32_t v) { put(at, &v, 4); }
  void r(std::size_t at, float v) { put(at, &v, 4); }
  // A length byte and up to capacity characters; the text is cut to fit.
  void s(std::size_t at, std::size_t capacity, std::string_view text);
  void copy(std::size_t to, std::size_t from, std::size_t count);

  std::uint8_t* bytes() const { return bytes_; }
  std::size_t size() const { return size_; }

 private:
  void put(std::size_t at, const void* v, std::size_t n);
  std::uint8_t* bytes_;
  std::size_t size_;
};

// Rebuilds the whole image from defaults (the image must be allocated).
void ParDefaults();

// Writes the defaults of one section into bytes (zeroed first). Sections whose
// defaults are registered by their owners go through the registered filler.
void ParSectionDefaults(int section, std::uint8_t* bytes, std::size_t size);

// Section resets that other operations call directly.
void ParResetIntersectionPoints();  // section 37
void ParResetGuideLines();          // sections 1 and 44
void ParResetTextParams();          // section 38
void ParResetScanSettings();        // section 8
void ParResetMachine();             // section 22
void ParDefaultsPlotter();          // section 2

// Screen colour of pen 0..31 as an RGB value with red in the low byte; black
// for pen 0 and every number outside 1..31.
std::uint32_t PenColorToRGB(int pen);

}  // namespace pelo
