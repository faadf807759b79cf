/*
 * Moves pixels between the framebuffer that drawing goes into, the PictureBitmap that the encoders
 * and decoders use, and host bitmaps. CreateDrawingBitmap points the shared DrawDC at memory and
 * SavePicture points it back, so the two calls belong together and the caller carries the previous
 * context from one to the other. The banner loaders decode a file and pass the picture on to be
 * cut into columns.
 */
#include "relief/ui/picture_output.h"

#include "platform/ascii_text.h"
#include "platform/error_state.h"
#include "platform/main_window.h"

namespace pelo {

namespace {

void FramebufferToPicture(const Framebuffer& fb, PictureBitmap& picture) {
  if (!AllocPictureBitmap(picture, PixelFormat::k24Bit, fb.Width(), fb.Height())) return;
  for (int y = 0; y < picture.height; ++y) {
    std::uint8_t* line = picture.ScanLine(y);
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t p = fb.Pixel(x, y);
      // The low byte goes first: a pixel of 0x00102030 becomes the bytes 0x30, 0x20, 0x10.
      line[3 * x] = static_cast<std::uint8_t>(p);
      line[3 * x + 1] = static_cast<std::uint8_t>(p >> 8);
      line[3 * x + 2] = static_cast<std::uint8_t>(p >> 16);
    }
  }
}

}  // namespace

void PictureToHostBitmap(const PictureBitmap& picture, HostBitmap& out) {
  out.width = picture.width;
  out.height = picture.height;
  out.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      std::uint8_t c[3];
      PictureRgbAt(picture, x, y, c);
      // The opposite order to the 24-bit lines: c[0] ends up highest, so 16, 32, 48 give
      // 0x00102030.
      out.pixels[static_cast<std::size_t>(y) * picture.width + x] =
          (std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2];
    }
}

void CreateDrawingBitmap(DrawingBitmap*& bitmap, int width, int height, DeviceContext*& previous) {
  bitmap = new DrawingBitmap;
  bitmap->pixels = Framebuffer(width, height, 0);
  // The canvas is given the address of the pixels member, so the framebuffer is set up first and
  // the DrawingBitmap must stay at its heap address while it is the target.
  bitmap->canvas = std::make_unique<DeviceContext>(&bitmap->pixels);
  previous = DrawDC;
  DrawDC = bitmap->canvas.get();
}

void SavePicture(const std::string& fileName, int quality, DrawingBitmap*& bitmap,
                 DeviceContext* previous) {
  // Done before the null test and before the delete: DrawDC may still point to the canvas that is
  // freed with the bitmap.
  DrawDC = previous;
  if (!bitmap) return;
  const std::string ext = UpperExtension(fileName);
  PictureBitmap picture;
  FramebufferToPicture(bitmap->pixels, picture);
  std::vector<std::uint8_t> bytes;
  if (ext == ".BMP") {
    if (!EncodeBmp(picture, bytes) || !WritePictureFile(fileName, bytes))
      ErrorState = kErrPictureSave;
  } else if (ext == ".JPG") {
    if (EncodeJpeg(picture, quality, bytes)) WritePictureFile(fileName, bytes);
  } else if (ext == ".GIF") {
    if (EncodeGif(picture, bytes)) WritePictureFile(fileName, bytes);
  }
  delete bitmap;
  bitmap = nullptr;
}

// Both results are newly allocated and belong to the caller. The old pointers are overwritten, so
// they must have been released before.
void MakeBannerColumns(const PictureBitmap& picture, ScreenBitmap& bitmap, BannerColumns& columns) {
  auto* whole = new HostBitmap;
  PictureToHostBitmap(picture, *whole);
  bitmap = whole;
  // The trailing () sets the slots to null; with a picture 3 wide, columns 0 to 2 are filled and
  // slot 3 stays null as the end mark.
  columns = new ScreenBitmap[static_cast<std::size_t>(whole->width) + 1]();
  for (int x = 0; x < whole->width; ++x) {
    auto* column = new HostBitmap;
    column->width = 1;
    column->height = whole->height;
    column->pixels.resize(static_cast<std::size_t>(whole->height));
    for (int y = 0; y < whole->height; ++y)
      column->pixels[y] = whole->pixels[static_cast<std::size_t>(y) * whole->width + x];
    columns[x] = column;
  }
}

namespace {
void LoadBanner(bool (*load)(const std::string&, PictureBitmap&), const std::string& fileName,
                ScreenBitmap& bitmap, BannerColumns& columns) {
  PictureBitmap picture;
  // When the decoder fails, bitmap and columns keep the values they came with.
  if (load(fileName, picture)) MakeBannerColumns(picture, bitmap, columns);
}
}  // namespace

void LoadBannerBmp(const std::string& fileName, ScreenBitmap& bitmap, BannerColumns& columns) {
  if (LogoAnimationOn()) LoadBanner(LoadBmpBitmap, fileName, bitmap, columns);
}
void LoadBannerGif(const std::string& fileName, ScreenBitmap& bitmap, BannerColumns& columns) {
  LoadBanner(LoadGifBitmap, fileName, bitmap, columns);
}
void LoadBannerJpeg(const std::string& fileName, ScreenBitmap& bitmap, BannerColumns& columns) {
  LoadBanner(LoadJpegBitmap, fileName, bitmap, columns);
}

}  // namespace pelo
