#pragma once
// A picture as decoded from a file, in the pixel format the file stores, and
// the decoders and encoders of the picture file formats: BMP (own code), GIF
// (giflib) and JPEG (libjpeg). Every decoder checks the sizes a header claims
// against the bytes present and against the limits below before it
// allocates anything, and ends in a false result with a reason for any file
// it cannot read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pelo {

inline constexpr int kPictureMaxWidth = 65534;
inline constexpr int kPictureMaxHeight = 65535;
// Decoded pictures hold at most this many pixels (about 800 MB of grey
// rows at the limit).
inline constexpr std::int64_t kPictureMaxPixels = std::int64_t{1} << 26;
// Picture files larger than this are not read.
inline constexpr std::int64_t kPictureMaxFileBytes = std::int64_t{1} << 30;

// ErrorState of a picture whose pixel format is not read, and of a picture
// that could not be saved.
inline constexpr std::int32_t kErrPictureFormat = 200;
inline constexpr std::int32_t kErrPictureSave = 102;

enum class PixelFormat { kDevice, k1Bit, k4Bit, k8Bit, k15Bit, k16Bit, k24Bit, k32Bit, kCustom };

struct PictureBitmap {
  PixelFormat format = PixelFormat::kCustom;
  int width = 0, height = 0;
  // Blue, green, red and a flag byte, as a BMP colour table holds them.
  std::array<std::array<std::uint8_t, 4>, 256> palette{};
  std::size_t stride = 0;  // bytes per scan line
  std::vector<std::uint8_t> pixels;

  // Scan line y, row 0 the top row of the picture.
  const std::uint8_t* ScanLine(int y) const { return pixels.data() + stride * y; }
  std::uint8_t* ScanLine(int y) { return pixels.data() + stride * y; }
};

int BitsPerPixel(PixelFormat format);
// Sets format and size and allocates zeroed scan lines padded to 4 bytes;
// false (and an empty bitmap) beyond the limits above.
bool AllocPictureBitmap(PictureBitmap& bitmap, PixelFormat format, int width, int height);

// Red, green and blue of pixel (x, y) in any format.
void PictureRgbAt(const PictureBitmap& bitmap, int x, int y, std::uint8_t rgb[3]);

// Why a decoder failed: a file of a kind or variant it does not read, or a
// damaged one; with a short reason.
enum class PictureErrorKind : std::uint8_t { kNone, kDamaged, kUnsupported };
struct PictureError {
  PictureErrorKind kind = PictureErrorKind::kNone;
  std::string reason;
};

// Decoders over a file's bytes; error tells why one failed. A JPEG whose
// data end early is damaged, not completed with grey.
//
// The loaders below read a file and decode it; an unsupported kind sets
// ErrorState to kErrPictureFormat.
bool DecodeBmp(const std::uint8_t* data, std::size_t size, PictureBitmap& bitmap,
               PictureError& error);
// The first image of a GIF file as an 8-bit picture with the file's palette.
bool DecodeGif(const std::uint8_t* data, std::size_t size, PictureBitmap& bitmap,
               PictureError& error);
// Grey JPEG files give 8-bit pictures with a grey palette, colour ones 24-bit.
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, PictureBitmap& bitmap,
                PictureError& error);

// Reads a whole picture file through the logging file wrappers; false for a
// missing, empty or oversized file.
bool ReadPictureFile(const std::string& name, std::vector<std::uint8_t>& bytes);
bool LoadBmpBitmap(const std::string& name, PictureBitmap& bitmap);
bool LoadGifBitmap(const std::string& name, PictureBitmap& bitmap);
bool LoadJpegBitmap(const std::string& name, PictureBitmap& bitmap);

// Encoders. The BMP keeps the bitmap's own format (1, 4, 8, 24 or 32 bits;
// 15 and 16 bits are stored as 16-bit words). The JPEG and GIF encoders take
// 8- and 24-bit pictures; GIF reduces 24-bit pictures to 256 colours.
bool EncodeBmp(const PictureBitmap& bitmap, std::vector<std::uint8_t>& out);
bool EncodeJpeg(const PictureBitmap& bitmap, int quality, std::vector<std::uint8_t>& out);
bool EncodeGif(const PictureBitmap& bitmap, std::vector<std::uint8_t>& out);
// Writes bytes as a file through the logging file wrappers.
bool WritePictureFile(const std::string& name, const std::vector<std::uint8_t>& bytes);

}  // namespace pelo
