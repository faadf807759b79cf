/*
 * Formats path records as text for a listing: one function gives a line with a type label and
 * three columns, the other describes how the direction changes between two neighbouring segments.
 * Both work only from the records passed in and keep no state.
 */
#include "formats/path_listing_line.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "platform/pen_colors.h"

namespace pelo {

namespace {

std::string Printf(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string IntText(const char* format, long value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// " " and the first 7 characters of the value at width 7, 3 decimals.
std::string XyColumn(double v) {
  // A longer value is cut, not rounded again: 12345.678 becomes "12345.6".
  return " " + Printf("%7.3f", v).substr(0, 7);
}

std::string ZColumn(double v) {
  // An exact zero gets its own short text, which lets a caller tell it from a tiny value printed
  // as "0.000".
  if (v == 0.0) return "  0";
  return " " + Printf("%6.3f", v).substr(0, 6);
}

// The object that a negative z of -901 to -917 labels on a draw record.
constexpr const char* kObjectLabels[] = {"ReP", "ReE", "ViP", "ViE", "KrP", "KrE",
                                         "ElP", "ElE", "PaP", "PaE", "BeP", "BeE",
                                         "ApP", "ApE", "AkP", "AkS", "AkE"};

const char* TypeLabel(std::uint8_t type) {
  switch (type) {
    case 0:
      return "Fe";
    case 1:
      return "R0";
    case 5:
      return "R1";
    case 6:
      return "O2";
    case 7:
      return "O3";
    case 9:
      return "OE";
    case 10:
      return "PE";
    case 11:
      return "PA";
    case 12:
      return "P3";
    case 14:
      return "B1";
    case 15:
      return "B2";
    case 16:
      return "BE";
    case 27:
      return "A3";
    case 128:
      return "Bl";
    case 131:
      return "W5";
    case 150:
      return "T1";
    case 151:
      return "T2";
    case 152:
      return "T3";
    case 153:
      return "T4";
    case 154:
      return "T5";
    case 155:
      return "T6";
    case 156:
      return "T7";
    case 157:
      return "T8";
    case 255:
      return "PP";
    default:
      return nullptr;
  }
}

// A tool name record holds a short string: its length byte at offset 1,
// then up to 11 characters.
std::string NameText(const PathRecord& r) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&r);
  // The stored length is limited to the characters a record can hold, so a wrong length byte
  // cannot lead past them.
  std::size_t length = bytes[1] > 11 ? 11 : bytes[1];
  std::string text(reinterpret_cast<const char*>(bytes + 2), length);
  if (!text.empty()) text.pop_back();
  return text;
}

void Cut(std::string& s, std::size_t n) {
  if (s.size() > n) s.resize(n);
}

}  // namespace

std::string ListingFormatLine(const PathRecord& r) {
  const char* label = TypeLabel(r.type);
  // Types without a label are listed by their number.
  std::string line = label ? label : IntText("%2ld", r.type);
  std::string x = XyColumn(r.x), y = XyColumn(r.y), z = ZColumn(r.z);
  switch (r.type) {
    case 1:
      // A z that is not zero but prints as "0.000" is too small for the column, so its integer
      // reading is shown instead.
      if (z == "  0.000" && r.zInt() != 0) z = IntText("%8ld", r.zInt());
      break;
    case 7:
      z = IntText("%8ld", r.zInt());
      break;
    case 10: {
      const float v = r.z;
      // Only whole values within the label range may index the table: -905 gives index 4, "KrP",
      // and -917 the last one, 16.
      if (v <= -901.0f && v >= -917.0f && v == std::floor(v))
        z = std::string("  ") + kObjectLabels[static_cast<int>(-v) - 901];
      break;
    }
    case 131: {
      constexpr double kDegree = std::numbers::pi / 180.0;
      // The record holds radians, the listing shows degrees.
      x = XyColumn(r.x / kDegree);
      y = XyColumn(r.y / kDegree);
      if (r.z != 0.0f) z = ZColumn(r.z / kDegree);
      break;
    }
    case 151:
      z = IntText("%8ld", static_cast<long>(RecordColorIndex(r)));
      break;
    case 152:
    case 153:
      x = "   \"" + NameText(r) + "\"";
      // The name takes the place of all three coordinates.
      y.clear();
      z.clear();
      break;
    case 157:
      x = Printf("%8.0f", r.x);
      break;
    case 255: {
      const int low = r.zInt() & 0xFF;
      z = low == 200 ? std::string(" HaltS") : IntText("%3ld", low);
      break;
    }
    default:
      break;
  }
  line += x;
  // The limits apply to the whole line so far, so an overlong column is cut before the next one is
  // added.
  Cut(line, 40);
  line += y;
  Cut(line, 60);
  line += z;
  Cut(line, 80);
  return line;
}

std::string ListingDirectionText(const PathRecord& p, const PathRecord& c, const PathRecord& n) {
  const auto isDraw = [](std::uint8_t t) { return t == kPathDraw || t == kPathDraw3D; };
  // The angle at c needs a drawn segment on both sides: c draws the one from p, n the one after
  // it. Otherwise the text is empty.
  if (!isDraw(c.type) || !isDraw(n.type)) return {};
  // A zero length leaves the difference as it is.
  const auto unit = [](const PathRecord& a, const PathRecord& b, double(&u)[3]) {
    u[0] = double(b.x) - a.x, u[1] = double(b.y) - a.y, u[2] = double(b.z) - a.z;
    const double length = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    // Two equal points would otherwise divide by zero.
    if (length > 0)
      for (double& v : u) v /= length;
  };
  double u1[3], u2[3];
  unit(p, c, u1);
  unit(c, n, u2);
  static constexpr const char* kNames[] = {"dfx=", " dfy=", " dfz="};
  std::string text;
  for (int i = 0; i < 3; ++i) {
    const double d = u2[i] - u1[i];
    // This equals the root of |d| / sqrt(2), so the sign is lost. A right-angle turn from +x to +y
    // has differences -1, 1 and 0 and prints 0.84090, 0.84090 and 0.00000.
    text += kNames[i] + Printf("%.5f", std::pow(d * d / 2, 0.25));
  }
  return text;
}

}  // namespace pelo
