#pragma once
// A picture (BMP, GIF, JPEG, PCX or TIFF) becomes the working relief, one
// cell per pixel, light high and dark low.
#include <cstdint>
#include <string>

#include "relief/relief_slot_state.h"

namespace pelo {

// What a reader did to its target.
enum class PictureImportResult : std::uint8_t {
  kUntouched,  // nothing written; the target is as it was
  kImported,   // the target holds the whole picture
  kFailed,     // the working relief's undo copy was taken, the import stopped
};

// mm per pixel. BMP: the pixels per metre of the file's header, divided by
// 10 until the picture is at most 10 m on each side. GIF: the longer side
// spans 100 mm; false for a picture whose longer side is one pixel. JPEG: the
// JFIF densities by their unit, else 25.4 / 72.
void GetBmpResolution(const std::string& fileName, std::int32_t width, std::int32_t height,
                      float& xStep, float& yStep);
bool GetGifResolution(std::int32_t width, std::int32_t height, float& xStep, float& yStep);
void GetJpegResolution(const std::string& fileName, float& xStep, float& yStep);
// The same scan on bytes in memory.
void JpegResolutionOfBytes(const std::uint8_t* bytes, std::size_t size, float& xStep, float& yStep);

// kind 0 BMP, 1 GIF, 2 JPEG.
PictureImportResult ImportGreyPicture(const std::string& fileName, int kind,
                                      const std::string& target);
PictureImportResult ImportPcxPicture(const std::string& fileName, const std::string& target);
// The reader by the upper-cased extension; the target is the working relief.
PictureImportResult ImportPictureByExtension(const std::string& fileName);

// The import step of the workflow: the picture becomes the working relief
// and the user sizes it in the scale dialog (beside the info panel when flag
// is 0); the work area then becomes the relief's extent. False when nothing
// was imported; a failed import brings the previous relief back.
bool ImportPictureAsRelief(const std::string& fileName, int flag);

}  // namespace pelo
