/*
 * Paints the logo beside the menu bar and scrolls it while there are columns to move.
 * DrawMenuBarLogo drops the old picture, clears the area, tries the banner file and falls back to
 * the built-in bitmap; LogoAnimationStart calls it and sets the clock, LogoAnimationStep shifts
 * the columns and LogoAnimationStop puts them back. Columns, LastColumn, Phase and Tick carry the
 * state between these calls.
 */
#include "shell/menu_logo.h"

#include <algorithm>
#include <string>

#include "dialogs/panels.h"
#include "platform/bitmap_library.h"
#include "platform/disk_helpers.h"
#include "platform/drawing.h"
#include "platform/os_services.h"
#include "platform/program_folder.h"
#include "platform/settings_image.h"
#include "platform/view_settings.h"
#include "relief/picture_bitmap.h"
#include "relief/ui/picture_output.h"
#include "shell/menu_screen.h"
#include "shell/menu_state.h"

namespace pelo {

namespace {

constexpr ColorRef kMenuBack = MakeRgb(220, 220, 255);

ScreenBitmap Picture = nullptr;  // the banner file's picture
BannerColumns Columns = nullptr;
int LastColumn = -1;
int Phase = 0;
std::uint32_t Tick = 0;

std::uint8_t AnimationSetting() {
  // Without a loaded settings image the animation counts as off.
  if (!ParImageLoaded()) return 0;
  return ParGetRecord<ParViewSettings>(kParViewSection).LogoAnimation;
}

// A picture wider than the logo area keeps only the columns that fit.
void KeepColumnsThatFit(int width) {
  // For a picture 150 wide, columns 119 to 149 are deleted and LastColumn becomes 118, the last
  // index that FreeMenuBarLogo will delete.
  const int kept = std::min(width, kLogoWidth);
  for (int i = kept; i < width; ++i) delete Columns[i];
  LastColumn = kept - 1;
}

void CutColumns(const HostBitmap& whole) {
  const int n = std::min(whole.width, kLogoWidth);
  if (n <= 0) return;
  // The extra element and the empty parentheses leave a null pointer behind the last column.
  Columns = new ScreenBitmap[static_cast<std::size_t>(n) + 1]();
  for (int x = 0; x < n; ++x) {
    auto* column = new HostBitmap;
    column->width = 1;
    column->height = whole.height;
    column->pixels.resize(static_cast<std::size_t>(whole.height));
    for (int y = 0; y < whole.height; ++y)
      column->pixels[static_cast<std::size_t>(y)] =
          whole.pixels[static_cast<std::size_t>(y) * whole.width + x];
    Columns[x] = column;
  }
  LastColumn = n - 1;
}

// The banner file as the logo; false when it is missing or does not load.
bool DrawBannerFile() {
  const std::string file = ProgramFolder + kBannerFileName;
  if (!FileExistsPlain(file)) return false;
  LoadBannerBmp(file, Picture, Columns);
  if (Columns) KeepColumnsThatFit(Picture->width);
  // Without the animation the loader leaves the picture empty; it is
  // shown still all the same.
  if (!Picture) {
    PictureBitmap picture;
    if (!LoadBmpBitmap(file, picture)) return false;
    Picture = new HostBitmap;
    PictureToHostBitmap(picture, *Picture);
  }
  // Picture stays owned by this module until FreeMenuBarLogo, so the blit is handed a copy of its
  // own.
  HostBitmap* copy = new HostBitmap(*Picture);
  BlitBitmapFree(copy, LogoX, 0, kSrcCopy, kLogoHeight, kLogoWidth);
  return true;
}

}  // namespace

int LogoAnimationPeriod(std::uint8_t setting) {
  return setting == 0 ? 0 : (setting == 1 ? 60 : 25);
}

void FreeMenuBarLogo() {
  if (Columns) {
    // LastColumn must still hold its old value here, since it is the record of how many columns
    // exist.
    for (int i = 0; i <= LastColumn; ++i) delete Columns[i];
    delete[] Columns;
    Columns = nullptr;
  }
  LastColumn = -1;
  delete Picture;
  Picture = nullptr;
  Phase = 0;
}

void ClearLogoArea() {
  if (LogoX > 0) FillBoxRGB(LogoX, 0, LogoX + kLogoWidth + 1, kLogoHeight, kMenuBack);
}

void DrawMenuBarLogo() {
  // Releasing first keeps a repeated draw from leaking the previous picture and columns.
  FreeMenuBarLogo();
  if (LogoX <= 0) return;
  ClearLogoArea();
  if (DrawBannerFile()) return;
  DrawResourceBitmap(LogoX, 0, kLogoWidth, kLogoHeight, "_PELOLOGO", kSrcCopy);
  if (!LogoAnimationOn()) return;
  if (HostBitmap* logo = LoadBitmapByName("_PELOLOGO")) {
    CutColumns(*logo);
    delete logo;
  }
}

void LogoAnimationStart() {
  if (LogoX <= 0) return;
  DrawMenuBarLogo();
  Tick = TickCount();
}

void LogoAnimationStep() {
  if (LogoX <= 0 || !Columns) return;
  BannerScrollStep(LogoX, LastColumn, 0, LogoAnimationPeriod(AnimationSetting()), Phase, Tick,
                   Columns);
}

void LogoAnimationStop() {
  if (LogoX <= 0 || !Columns) return;
  // Columns go back to their unshifted places, and Phase restarts at 0 to match.
  BannerScrollEnd(LogoX, LastColumn, 0, Columns);
  Phase = 0;
}

}  // namespace pelo
