/*
 * Puts a centred panel on the screen and blocks there until a key, a mouse button or ViewState 1
 * ends it. ShowAboutBox keeps the panel on its own stack and publishes it through OpenAbout, from
 * which DrawAboutBox draws both the first time and on a later repaint. The picture is not part of
 * that repaint routine: it is unpacked from the library through a temporary file, drawn once and
 * then animated column by column inside the wait loop.
 */
#include "shell/about_box.h"

#include <algorithm>
#include <string>

#include "dialogs/buttons.h"
#include "dialogs/panels.h"
#include "platform/ascii_text.h"
#include "platform/bitmap_library.h"
#include "platform/disk_helpers.h"
#include "platform/drawing.h"
#include "platform/file_slots.h"
#include "platform/general_options.h"
#include "platform/input.h"
#include "platform/message_texts.h"
#include "platform/os_services.h"
#include "platform/program_folder.h"
#include "platform/program_title.h"
#include "platform/settings_image.h"
#include "platform/sound_output.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "relief/ui/picture_library.h"
#include "relief/ui/picture_output.h"

namespace pelo {
namespace {

// Panel height in lines of 16 pixels: 28 lines give 448, and AboutBoxRect sets bottom to top +
// 446.
constexpr int kTextLines = 28;
constexpr int kPictureLines = 21;
constexpr int kPictureWidth = 400, kPictureHeight = 104;
constexpr int kBannerColumns = 392;
constexpr int kBannerPeriod = 40;
constexpr const char* kLibrary = "QZSBiPrg.DAT";
constexpr const char* kPictureName = "_Info-Tarvex.gif";

// The open panel; the repaint routine draws from it.
struct AboutPanel {
  Panel panel;
  ScreenRect rect;
};
// Null while no panel is open, which makes the repaint routine do nothing.
AboutPanel* OpenAbout = nullptr;

void DrawAboutBox() {
  if (!OpenAbout) return;
  const ScreenRect& r = OpenAbout->rect;
  HideCursor();
  DrawButton(r.left, r.top, r.right, r.bottom, "");
  DrawGradientBlueToWhite(r.left + 4, r.top + 4, r.right - 4, r.bottom - 4);
  DrawSunkenFrame(r.left + 4, r.top + 4, r.right - 4, r.bottom - 4);
  SetDrawMode(13, kColorBlack);
  SetColor(kColorBlack);
  // The text starts below the picture: (28 - 21) * 16 + 4 puts y0 at top + 116, while the picture
  // covers the 104 rows from top + 5.
  const int y0 = r.top + (kTextLines - kPictureLines) * 16 + 4;
  const int x = r.left + 16;
  // The title line without the product name in front.
  const std::string title = GetProgramTitle();
  TextOutSmall(x, y0 + 14, title.substr(title.find("CAD/CAM")));
  TextOutSmall(x, y0 + 28, GetVersionText());
  const auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  // Integer division drops the part second, so 1999 ms counts as 1 second. The second line below
  // adds the stored seconds of earlier runs.
  const std::uint32_t thisRun = general.RunMilliseconds / 1000;
  TextOutSmallSized(x, y0 + 56, GetMessageText(3019, -39) + ": " + FormatRunTime(thisRun), 12, 6);
  TextOutSmallSized(
      x, y0 + 70,
      GetMessageText(3020, -39) + ": " + FormatRunTime(thisRun + general.EarlierRunSeconds), 12, 6);
}

// The picture out of the picture library, as a banner with its columns;
// nothing when the library or the picture is missing.
void LoadPicture(ScreenBitmap& picture, BannerColumns& columns) {
  const std::string library = ProgramFolder + kLibrary;
  if (!FileExistsPlain(library)) return;
  const std::string extension = UpperExtension(kPictureName);
  // The temporary file keeps the picture's extension, and the same extension selects the loader.
  // It is deleted on both paths, after a failed extraction as well.
  const std::string temp = std::string("_BildDat") + extension;
  if (!ExtractLibraryPicture(library, kPictureName, temp)) {
    DeleteFileIfExists(temp);
    return;
  }
  if (extension == ".BMP")
    LoadBannerBmp(temp, picture, columns);
  else if (extension == ".GIF")
    LoadBannerGif(temp, picture, columns);
  else if (extension == ".JPG" || extension == ".JPEG")
    LoadBannerJpeg(temp, picture, columns);
  DeleteFileIfExists(temp);
}

}  // namespace

// A screen with maxima 1919 and 1079 gives left 755, right 1161, top 316 and bottom 762.
ScreenRect AboutBoxRect(std::int16_t screenMaxX, std::int16_t screenMaxY) {
  ScreenRect r;
  r.shown = 1;
  r.left = static_cast<std::int16_t>((screenMaxX - 408) / 2);
  r.right = static_cast<std::int16_t>(r.left + 406);
  r.top = static_cast<std::int16_t>((screenMaxY - kTextLines * 16 + 1) / 2);
  r.bottom = static_cast<std::int16_t>(r.top + kTextLines * 16 - 2);
  return r;
}

void ShowAboutBox() {
  HideCursor();
  CursorType = 4;
  AboutPanel about;
  about.rect = AboutBoxRect(ScreenMaxX, ScreenMaxY);
  about.panel.x1 = about.rect.left;
  about.panel.y1 = about.rect.top;
  about.panel.x2 = about.rect.right;
  about.panel.y2 = about.rect.bottom;
  about.panel.rows = kTextLines;
  // Set before the repaint routine is registered and drawn, since both read it. It points to a
  // local variable, so it has to be null again before this function returns.
  OpenAbout = &about;
  PanelRegisterRepaint(DrawAboutBox, about.panel);
  DrawAboutBox();

  // Both start as null because LoadPicture returns early without touching them; the null tests
  // below then skip the drawing and the animation.
  ScreenBitmap picture = nullptr;
  BannerColumns columns = nullptr;
  LoadPicture(picture, columns);
  const int px = about.rect.left + 7, py = about.rect.top + 5;
  // The columns stop at the picture's own width when it is narrower than
  // the animated strip.
  int lastColumn = kBannerColumns - 1;
  if (picture) {
    lastColumn = std::min(lastColumn, picture->width - 1);
    BlitBitmapFree(picture, px, py, kSrcCopy, kPictureHeight, kPictureWidth);
  }
  if (!PlaySoundId(20)) MessageBeepKind(2);
  // The click that opened the box may still be held down, and the loop below would take it as the
  // click that closes it.
  WaitMouseUp();
  int phase = 0;
  std::uint32_t tick = TickCount();
  for (;;) {
    if (columns) BannerScrollStep(px, lastColumn, py, kBannerPeriod, phase, tick, columns);
    PollMouse();
    if (KeyPressed() || GetMouseButtons() != 0 || ViewState == 1) break;
    SleepMs(5);
  }
  PlaySoundId(-1);
  // Takes the closing key out of the buffer, so that it does not act as a command afterwards.
  if (KeyPressed()) ReadKey();
  if (columns) BannerScrollEnd(px, lastColumn, py, columns);
  delete picture;  // left when the picture was never drawn

  PanelCloseWithRepaint(about.panel);
  // Cleared after the panel is closed, so a repaint during the close still finds its data.
  OpenAbout = nullptr;
  ClearKeyBuffer();
  WaitMouseUp();
}

}  // namespace pelo
