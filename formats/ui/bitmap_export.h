#pragma once
// The picture export: the exported paths drawn into a picture of a chosen
// size and saved as BMP, GIF or JPG by the target's extension.
#include <string>

#include "dialogs/input_form.h"
#include "platform/view_settings.h"
#include "relief/ui/picture_output.h"

namespace pelo {

// The export of the path file fileName: the target, the picture form, the
// drawing and the saving. A file of one record or less asks nothing.
void ExportBitmap(const std::string& fileName);

// Makes a picture of the settings' size the drawing target, white, with the
// work area fitted to its lower left, and draws fileName into it by the
// settings' mode; previous is the target to give back (SavePicture).
void DrawPathsPicture(const std::string& fileName, const ParPrint& settings, DrawingBitmap*& bitmap,
                      DeviceContext*& previous);

// The form's items for the settings (the quality only for a ".JPG" target,
// by the upper-cased name); their number.
int BitmapFormItems(const ParPrint& settings, const std::string& target, InputFormItems& items);
// Runs the form on the settings of section 3 and stores the answer there;
// false when cancelled.
bool BitmapFormDialog(const std::string& target);

// The status line of a target: message 193 and " Bitmap BMP", " Bitmap GIF"
// or " Bitmap JPG"; empty for another extension.
std::string BitmapStatusLine(const std::string& target);

}  // namespace pelo
