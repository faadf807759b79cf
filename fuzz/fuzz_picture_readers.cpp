/*
 * Hands the same bytes to the in-memory decoders and then, as a file on disk, to the TIFF and raw
 * readers. Only a bitmap that its decoder accepted goes on to the conversions.
 */
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/error_state.h"
#include "relief/picture_bitmap.h"
#include "relief/picture_grey.h"
#include "relief/tiff_reader.h"

// The BMP, GIF and JPEG decoders with the grey conversion of what they
// accept, and the own TIFF reader, on the same input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool inFolder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelo-fuzz-XXXXXX").string();
    return mkdtemp(pattern.data()) && chdir(pattern.c_str()) == 0;
  }();
  if (!inFolder) return 0;
  using namespace pelo;
  using Decoder = bool (*)(const std::uint8_t*, std::size_t, PictureBitmap&, PictureError&);
  for (Decoder decode : {DecodeBmp, DecodeGif, DecodeJpeg}) {
    PictureBitmap bitmap;
    PictureError error;
    if (!decode(data, size, bitmap, error)) continue;
    std::int32_t width = 0, height = 0;
    GreyRows rows = nullptr;
    BitmapToGrey(bitmap, 1, width, height, rows);
    // The rows are freed with the size their own conversion reported, before the next conversion
    // reuses all three variables.
    FreeGreyRows(width, height, rows);
    PictureColourTable palette{};
    BitmapToIndexRows(bitmap, width, height, palette, rows);
    FreeGreyRows(width, height, rows);
  }
  std::FILE* f = std::fopen("IN.TIF", "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  std::int16_t status = 0;
  ReadTiffOwn("IN.TIF", "OUT.TMR", status);
  // The parity of the input length picks the flag: 101 bytes pass true, 100 pass false.
  RawToRelief("IN.TIF", "OUT.TMR", "R", size % 2 == 1);
  ErrorState = 0;
  OperationState = 0;
  return 0;
}
