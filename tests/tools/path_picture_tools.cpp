// pelo_format_tool paths-picture IN.txt OUT W H MODE XMAX YMAX QUALITY RAW.ppm
//     draws the paths of IN.txt ("type x y z" lines) into a W x H picture
//     with the work area 0..XMAX x 0..YMAX, in MODE (N outlines, J filled),
//     as the bitmap export does, and saves it as OUT (BMP, GIF or JPG by its
//     extension); RAW.ppm receives the drawn pixels themselves. Run it in a
//     folder of its own: the path and fill files are written there.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "formats/ui/bitmap_export.h"
#include "platform/file_slots.h"
#include "platform/file_state.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/settings_state.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

bool WritePathsFromText(const std::string& text, const std::string& pathFile) {
  std::ifstream in(text);
  if (!in) return false;
  std::vector<PathRecord> records;
  int type = 0;
  float x = 0, y = 0, z = 0;
  while (in >> type >> x >> y >> z) records.push_back({static_cast<std::uint8_t>(type), x, y, z});
  DatBuffers(kDatPathOpen, true);
  std::int16_t slot = 0;
  DatOpen(pathFile, kDatPathCreate, slot);
  bool ok = slot != 0;
  for (std::size_t at = 0; ok && at < records.size();) {
    const std::size_t n = std::min<std::size_t>(kDatBlockRecords, records.size() - at);
    std::copy(records.begin() + at, records.begin() + at + n, PathBlockBuffer);
    std::int32_t done = 0;
    DatWrite(slot, static_cast<std::int32_t>(n), done);
    ok = done == static_cast<std::int32_t>(n);
    at += n;
  }
  if (slot) DatClose(slot);
  DatBuffers(kDatPathOpen, false);
  return ok;
}

bool WritePpm(const Framebuffer& fb, const std::string& name) {
  std::ofstream out(name, std::ios::binary);
  out << "P6\n" << fb.Width() << " " << fb.Height() << "\n255\n";
  for (int y = 0; y < fb.Height(); ++y)
    for (int x = 0; x < fb.Width(); ++x) {
      const std::uint32_t p = fb.Pixel(x, y);
      const char rgb[3] = {static_cast<char>(p >> 16), static_cast<char>(p >> 8),
                           static_cast<char>(p)};
      out.write(rgb, 3);
    }
  return static_cast<bool>(out);
}

int PathsPicture(char** argv) {
  // The colour codes resolve through the window's palette.
  test::HeadlessScreen screen;
  ParImageAllocate();
  ParDefaults();
  const std::string pathFile = "VekAR1.TMP";
  if (!WritePathsFromText(argv[2], pathFile)) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 1;
  }
  ParPrint settings = ParGetRecord<ParViewSettings>(kParViewSection).Print;
  settings.PictureWidth = static_cast<std::int16_t>(std::atoi(argv[4]));
  settings.PictureHeight = static_cast<std::int16_t>(std::atoi(argv[5]));
  settings.Mode = argv[6][0];
  settings.PictureQuality = static_cast<std::int16_t>(std::atoi(argv[9]));
  WorkArea = {{0, 0, 0},
              {0, static_cast<float>(std::atof(argv[7])), static_cast<float>(std::atof(argv[8]))}};
  DrawingBitmap* bitmap = nullptr;
  DeviceContext* previous = nullptr;
  DrawPathsPicture(pathFile, settings, bitmap, previous);
  if (!bitmap || !WritePpm(bitmap->pixels, argv[10])) return 1;
  SavePicture(argv[3], settings.PictureQuality, bitmap, previous);
  return 0;
}

}  // namespace

// -1 when argv is not this file's subcommand.
int PathPictureTools(int argc, char** argv) {
  if (argc == 11 && std::strcmp(argv[1], "paths-picture") == 0) return PathsPicture(argv);
  return -1;
}

}  // namespace pelo
