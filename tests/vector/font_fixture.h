/*
 * Builds engraving font files in memory and writes them out for the tests. Glyph stores an advance
 * and raw records under a character code; Bytes then joins a copy of the header, the glyph data
 * and the optional class table in that order, filling the offset and width table in the copy. The
 * builder itself stays unchanged, so a test can write a font, alter it and write it again.
 */
#pragma once
// Small engraving fonts for tests: glyphs given as raw records, written
// behind a default header.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "tests/support/temp_program_folder.h"
#include "vector/hze_font.h"

namespace pelo::test {

struct FontBuilder {
  struct Op {
    std::uint8_t code;
    std::int16_t x;
    std::int16_t y;
  };

  FontBuilder() : header(kHzeHeaderSize) { HzeHeaderDefaults(header.data()); }

  // Records with a point in hundredths of a font unit.
  static std::vector<std::uint8_t> Ops(std::initializer_list<Op> ops) {
    std::vector<std::uint8_t> out;
    for (const Op& op : ops) Append(out, op.code, op.x, op.y);
    return out;
  }
  static void Append(std::vector<std::uint8_t>& out, std::uint8_t code, std::int16_t x,
                     std::int16_t y) {
    out.push_back(code);
    Put(out, &x, 2);
    Put(out, &y, 2);
  }
  static void AppendFloat(std::vector<std::uint8_t>& out, std::uint8_t code, float x, float y) {
    out.push_back(code);
    Put(out, &x, 4);
    Put(out, &y, 4);
  }
  static void Put(std::vector<std::uint8_t>& out, const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  }

  // A glyph with its advance in font units.
  void Glyph(int code, double advance, std::vector<std::uint8_t> records) {
    glyphs[code] = {advance, std::move(records)};
  }

  std::string Bytes() const {
    std::vector<std::uint8_t> h = header;
    std::string data;
    for (int code = 32; code <= 256; ++code) {
      // Taken before the glyph's data is appended, so a glyph ends where the next entry begins and
      // a missing code gets length zero. Code 256 never holds a glyph: its entry marks the end of
      // 255.
      const std::int32_t offset = static_cast<std::int32_t>(data.size());
      std::uint16_t width = 0;
      const auto it = glyphs.find(code);
      if (it != glyphs.end() && code < 256) {
        width = static_cast<std::uint16_t>(it->second.first * 100 + 0.5);
        data.append(it->second.second.begin(), it->second.second.end());
      }
      // Entries of six bytes start at byte 48: 'A' (65) has its offset at 48 + 6 * 33 = 246 and
      // its width at 250, 500 for an advance of 5.
      std::memcpy(&h[48 + 6 * (code - 32)], &offset, 4);
      std::memcpy(&h[48 + 6 * (code - 32) + 4], &width, 2);
    }
    std::string out(h.begin(), h.end());
    out += data;
    out.append(classTable.begin(), classTable.end());
    return out;
  }
  void Write(const std::filesystem::path& file) const { writeFileBytes(file, Bytes()); }

  std::vector<std::uint8_t> header;
  std::map<int, std::pair<double, std::vector<std::uint8_t>>> glyphs;
  std::vector<std::uint8_t> classTable;
};

}  // namespace pelo::test
