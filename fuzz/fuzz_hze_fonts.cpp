#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "platform/error_state.h"
#include "platform/file_slots.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "vector/hze_font.h"

// An engraving font selected, and every character of it rendered into a
// path file with its advance and kerning, as the text tool does.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pelo;
  static const bool ready = [] {
    if (!pelo::fuzz::EnterFuzzFolderWithSettings()) return false;
    HzeFontStateInit();
    return true;
  }();
  // Each input is a font of a new name: a name selected before is not
  // read again.
  static unsigned run = 0;
  const std::string name = "F" + std::to_string(run++ % 2) + ".HZE";
  if (!ready || !fuzz::WriteFuzzInput(name.c_str(), data, size)) return 0;
  HzeFontSelect(name);
  std::int16_t slot = 0;
  if (DatOpen("GLYPH.TMP", kDatPathCreate, slot) == 0) return 0;
  for (int code = 32; code < 256; ++code) {
    if (!GlyphPresent(code)) continue;
    GlyphRenderParams p{};
    p.Slot = slot;
    p.Code = static_cast<std::uint16_t>(code);
    p.Size = 10;
    p.WidthFactor = 1;
    p.Rotation = 15;
    RenderGlyph(p);
    GlyphAdvance(code);
    KerningAmount(code, 'A');
  }
  DatClose(slot);
  ErrorState = 0;
  return 0;
}
