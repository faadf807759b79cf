#pragma once
// Pictures out of the program: a bitmap that the drawing primitives paint
// into and that is then saved as BMP, JPEG or GIF by its file's extension,
// and banner pictures cut into one-pixel columns for the scrolling banners.
#include <memory>
#include <string>

#include "dialogs/panels.h"
#include "platform/drawing.h"
#include "relief/picture_bitmap.h"

namespace pelo {

struct DrawingBitmap {
  Framebuffer pixels;
  std::unique_ptr<DeviceContext> canvas;
};

// Makes a width x height bitmap the target of every drawing primitive;
// previous receives the drawing context to give back to SavePicture.
void CreateDrawingBitmap(DrawingBitmap*& bitmap, int width, int height, DeviceContext*& previous);
// Gives DrawDC back, saves the bitmap as .BMP (24 bits), .JPG (with the
// quality) or .GIF by the upper-cased extension and frees it. A BMP that
// cannot be written sets ErrorState 102; other extensions save nothing.
void SavePicture(const std::string& fileName, int quality, DrawingBitmap*& bitmap,
                 DeviceContext* previous);

// The whole picture and width + 1 column slots, the last one empty.
void MakeBannerColumns(const PictureBitmap& picture, ScreenBitmap& bitmap, BannerColumns& columns);
// Does nothing while the banner animation is off.
void LoadBannerBmp(const std::string& fileName, ScreenBitmap& bitmap, BannerColumns& columns);
void LoadBannerGif(const std::string& fileName, ScreenBitmap& bitmap, BannerColumns& columns);
void LoadBannerJpeg(const std::string& fileName, ScreenBitmap& bitmap, BannerColumns& columns);

// The colours of a picture as 0x00RRGGBB pixels.
void PictureToHostBitmap(const PictureBitmap& picture, HostBitmap& out);

}  // namespace pelo
