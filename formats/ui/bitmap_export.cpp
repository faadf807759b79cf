/*
 * Turns a path file into a BMP, GIF or JPG picture. The export asks for the target, lets the user
 * edit the print settings in a form and stores them in the view section, then reads them back to
 * draw and save. Drawing borrows the global view: the view rectangle and the world fit are set to
 * the picture for the rendering and restored afterwards. The form builder and the form reader
 * share a fixed order of rows, so they have to be changed together.
 */
#include "formats/ui/bitmap_export.h"

#include <cmath>

#include "dialogs/form_lines.h"
#include "dialogs/message_area.h"
#include "dialogs/panels.h"
#include "formats/export_commands.h"
#include "formats/path_render.h"
#include "platform/file_slots.h"
#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "platform/settings_state.h"
#include "platform/window_state.h"
#include "relief/screen_palette.h"
#include "relief/ui/picture_output.h"

namespace pelo {
namespace {

// The upper-cased extension of name with its dot; empty when it has none.
std::string UpperExtension(const std::string& name) {
  std::string upper = name;
  UpperCaseDE(upper);
  const std::size_t dot = upper.find_last_of('.');
  const std::size_t slash = upper.find_last_of("\\/");
  // A dot before the last slash belongs to a folder: in "a.b/pic" the dot is at 1 and the slash at
  // 3, so the name has no extension.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return upper.substr(dot);
}

void SetIntItem(InputFormItem& item, int label, int value, int min, int max) {
  SetFormLine(item, GetMessageText(label, -29), IntegerRow(float(min), float(max)), float(value));
}

// The counterpart of kModes in BitmapFormDialog: 'J' is choice 2 and 'B' choice 3, while 'N' and
// every unknown letter become choice 1.
int ModeChoice(char mode) {
  return mode == 'J' ? 2 : mode == 'B' ? 3 : 1;
}

}  // namespace

std::string BitmapStatusLine(const std::string& target) {
  const std::string ext = UpperExtension(target);
  if (ext != ".BMP" && ext != ".GIF" && ext != ".JPG") return {};
  return GetMessageText(193, -8) + " Bitmap " + ext.substr(1);
}

// The row order is a contract with BitmapFormDialog, which reads the answers by index.
int BitmapFormItems(const ParPrint& settings, const std::string& target, InputFormItems& items) {
  items = InputFormItems{};
  SetFormLine(items[0], GetMessageText(3348, -29), ChoiceRow(3),
              static_cast<float>(ModeChoice(settings.Mode)));
  SetFormChoices(items[0],
                 {GetMessageText(3349, -29), GetMessageText(3350, -29), GetMessageText(3351, -29)});
  SetIntItem(items[1], 3352, settings.LineWidth, 1, 100);
  SetIntItem(items[2], 3477, settings.PictureWidth, 10, 10000);
  SetIntItem(items[3], 3478, settings.PictureHeight, 10, 10000);
  // Quality is the last row, so leaving it out does not shift the others. The returned count of 4
  // or 5 tells the caller whether it is there.
  if (UpperExtension(target) != ".JPG") return 4;
  SetIntItem(items[4], 3479, settings.PictureQuality, 1, 100);
  return 5;
}

bool BitmapFormDialog(const std::string& target) {
  // The whole section is read, changed in its Print part and put back, so the other view settings
  // in the record are kept.
  ParViewSettings view = ParGetRecord<ParViewSettings>(kParViewSection);
  InputFormItems items{};
  const int count = BitmapFormItems(view.Print, target, items);
  RunInputFormWithHelp(GetMessageText(3476, -29), items, count, "", 0, 0);
  if (FormResult(items) == kFormCancelled) return false;
  auto number = [&](int i) { return static_cast<std::int16_t>(std::lround(items[i].value)); };
  static constexpr char kModes[] = {'N', 'J', 'B'};
  // The clamp keeps the index within the three letters: choice 2 gives kModes[1], which is 'J',
  // and a choice of 0 would still give 'N'.
  view.Print.Mode = kModes[std::clamp(number(0), std::int16_t{1}, std::int16_t{3}) - 1];
  view.Print.LineWidth = number(1);
  view.Print.PictureWidth = number(2);
  view.Print.PictureHeight = number(3);
  // Without the quality row the stored quality stays as it was, instead of being overwritten by
  // the zeroed item.
  if (count == 5) view.Print.PictureQuality = number(4);
  ParPutRecord(kParViewSection, view);
  return true;
}

void DrawPathsPicture(const std::string& fileName, const ParPrint& settings, DrawingBitmap*& bitmap,
                      DeviceContext*& previous) {
  const int width = settings.PictureWidth, height = settings.PictureHeight;
  CreateDrawingBitmap(bitmap, width, height, previous);
  ResetScreenPalette();
  SetFillStyle(1, 15);
  DrawBox(0, 0, width, height);
  ViewSetup setup;
  // Saved before the view rectangle is changed, so that RestoreViewSetup can bring the screen's
  // view back once the paths are drawn.
  SaveViewSetup(setup);
  ViewRect.left = 0;
  ViewRect.top = 0;
  // The form's rows end at 10000, which fits into the 16 bits of the view rectangle.
  ViewRect.right = static_cast<std::int16_t>(width);
  ViewRect.bottom = static_cast<std::int16_t>(height);
  ScreenMaxY = static_cast<std::int16_t>(height);
  FitWorldToDevice(WorkArea);
  RenderPathsByMode(fileName, settings);
  RestoreViewSetup(setup);
}

void ExportBitmap(const std::string& fileName) {
  if (DatRecordCount(fileName) <= 1) return;
  const std::string target = ChooseExportFile(".BMP");
  if (target.empty()) return;
  ClearMessageArea();
  // Only the extension is taken upper-cased: the folders of the name keep
  // their case, which matters on this file system.
  const std::string status = BitmapStatusLine(target);
  if (!status.empty()) ShowMessageLine(1, status, kColorWhite, 12);
  if (!BitmapFormDialog(target)) return;
  // Read again after the form, because BitmapFormDialog hands its answers over through the
  // settings section and not through a parameter.
  const ParPrint settings = ParGetRecord<ParViewSettings>(kParViewSection).Print;
  // DrawPathsPicture fills both pointers and SavePicture takes them over. The two calls belong
  // together, since the picture is the drawing target in between.
  DrawingBitmap* bitmap = nullptr;
  DeviceContext* previous = nullptr;
  DrawPathsPicture(fileName, settings, bitmap, previous);
  // The picture is saved under the name as chosen, so that its folder is
  // found; the extension decides the format whatever its case.
  SavePicture(target, settings.PictureQuality, bitmap, previous);
}

}  // namespace pelo
