#pragma once
// TIFF pictures as reliefs, one cell per sample: the own reader of
// uncompressed grey files of 8- or 16-bit samples, and the path through the
// outside converter ImageConvert.exe of the program folder, which turns any
// TIFF into a plain raster file (.RAW) that is then read here.
#include <cstddef>
#include <cstdint>
#include <string>

namespace pelo {

// Status of ImportTiff.
inline constexpr std::int16_t kTiffDone = 0;
inline constexpr std::int16_t kTiffCompressed = -2;   // no rows read
inline constexpr std::int16_t kTiffNotRead = -3;      // colour, unsupported or broken
inline constexpr std::int16_t kTiffWriteFailed = -4;  // the relief could not be written

inline constexpr const char* kTiffConverterName = "ImageConvert.exe";
inline constexpr const char* kTiffConverterCopy = "LKorrTiff.TIF";
inline constexpr const char* kTiffConverterRaster = "LKorrTiff.RAW";

// The 32-byte head of a converter raster; rows of width samples follow, top
// row first, 16-bit samples little-endian unsigned.
#pragma pack(push, 1)
struct TiffRawHeader {
  std::int32_t unused;
  std::int32_t width;
  std::int32_t height;
  std::int32_t bytesPerSample;  // 1: 8-bit samples, anything else 16-bit
  double xResolution;           // dots per inch
  double yResolution;
};
#pragma pack(pop)
static_assert(sizeof(TiffRawHeader) == 32);
static_assert(offsetof(TiffRawHeader, width) == 4);
static_assert(offsetof(TiffRawHeader, height) == 8);
static_assert(offsetof(TiffRawHeader, bytesPerSample) == 12);
static_assert(offsetof(TiffRawHeader, xResolution) == 16);
static_assert(offsetof(TiffRawHeader, yResolution) == 24);

// Mode 0: the converter when it is there, else the own reader; mode 1 the
// own reader; mode 2 the converter only (nothing without it). An empty source
// name does nothing.
void ImportTiff(const std::string& source, const std::string& target, int mode,
                std::int16_t& status);
// ImageConvert.exe in the program folder is larger than 100000 bytes.
bool TiffConverterAvailable();
// Any status other than 0 leaves an empty target.
void ReadTiffOwn(const std::string& source, const std::string& target, std::int16_t& status);
// kTiffNotRead when the converter could not run or left no usable raster;
// the target is then left as it was, or empty for a broken raster.
std::int16_t ImportTiffViaConverter(const std::string& source, const std::string& target);
// False (and an empty target) for a raster whose header is short or whose
// size is out of range.
bool RawToRelief(const std::string& rawName, const std::string& target,
                 const std::string& reliefName, bool moreThanOneImage);

// Raw height of a 16-bit sample: (s - 32768) div 2.
inline std::int16_t TiffSample16ToRaw(std::uint16_t s) {
  return static_cast<std::int16_t>((static_cast<int>(s) - 32768) / 2);
}

}  // namespace pelo
