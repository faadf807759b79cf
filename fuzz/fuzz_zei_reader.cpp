/*
 * Loads the input as a ZEI file and renders the glyphs it reports as present, out of the numbers 0
 * to 99, into one path file.
 */
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/file_slots.h"
#include "platform/settings_image.h"
#include "vector/zei_file.h"

// The ZEI reader: every glyph of the input rendered into a path file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool inFolder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelo-fuzz-XXXXXX").string();
    const bool ok = mkdtemp(pattern.data()) && chdir(pattern.c_str()) == 0;
    // The settings image is allocated even if the folder failed; the stored false then ends every
    // call early.
    pelo::ParImageAllocate();
    return ok;
  }();
  if (!inFolder) return 0;
  using namespace pelo;
  std::FILE* f = std::fopen("IN.ZEI", "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  ZeiLoad("IN.ZEI");
  std::int16_t slot = 0;
  DatOpen("OUT.TMP", kDatPathCreate, slot);
  // A slot still at 0 means no output file, so rendering is skipped while the loaded data is still
  // freed.
  if (slot != 0) {
    for (int glyph = 0; glyph < 100; ++glyph)
      if (ZeiGlyphPresent(glyph)) ZeiRenderGlyph(slot, glyph, ZeiRenderParams{});
    DatClose(slot);
  }
  ZeiFree();
  return 0;
}
