#include "platform/settings_defaults.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/disk_helpers.h"
#include "platform/pen_colors.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"

namespace pelo {

namespace {

// Writes little-endian fields into the bytes of one settings section. A field
// that would reach past the end of the section is not written.
class SectionWriter {
 public:
  SectionWriter(std::uint8_t* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

  void b(std::size_t at, std::uint8_t v) { put(at, &v, 1); }
  void c(std::size_t at, char v) { put(at, &v, 1); }
  void w(std::size_t at, std::int16_t v) { put(at, &v, 2); }
  void d(std::size_t at, std::int32_t v) { put(at, &v, 4); }
  void r(std::size_t at, float v) { put(at, &v, 4); }
  // A length byte and up to capacity characters; the text is cut to fit.
  void s(std::size_t at, std::size_t capacity, std::string_view text);
  void copy(std::size_t to, std::size_t from, std::size_t count);

  std::uint8_t* bytes() const { return bytes_; }
  std::size_t size() const { return size_; }

 private:
  void put(std::size_t at, const void* v, std::size_t n);
  std::uint8_t* bytes_;
  std::size_t size_;
};

void SectionWriter::put(std::size_t at, const void* v, std::size_t n) {
  if (at > size_ || n > size_ - at) return;
  std::memcpy(bytes_ + at, v, n);
}

void SectionWriter::s(std::size_t at, std::size_t capacity, std::string_view text) {
  std::size_t len = std::min({text.size(), capacity, std::size_t{255}});
  b(at, static_cast<std::uint8_t>(len));
  put(at + 1, text.data(), len);
}

void SectionWriter::copy(std::size_t to, std::size_t from, std::size_t count) {
  if (from > size_ || count > size_ - from || to > size_ || count > size_ - to) return;
  std::memmove(bytes_ + to, bytes_ + from, count);
}

constexpr char J = 'J';
constexpr char N = 'N';

// The work area that a new image starts from: x and y from 0 to 100.
constexpr float kXMin = 0, kYMin = 0, kXMax = 100, kYMax = 100;

// The current folder with a trailing separator: the program folder while the
// settings are checked at start-up.
std::string CurrentFolder() {
  std::string folder;
  ExpandPath("", folder);
  return folder;
}

// The default tool: version 53, empty name, fly height 0.5, shank radius 2,
// feed 2, plunge feed 1, the given pen; everything else zero.
void WriteDefaultTool(SectionWriter& o, std::size_t at, std::int16_t pen) {
  o.b(at + 0, 53);
  o.r(at + 46, 0.5f);
  o.r(at + 62, 2.0f);
  o.r(at + 66, 2.0f);
  o.r(at + 70, 1.0f);
  o.w(at + 84, pen);
}

void Section0(SectionWriter& o) {
  o.r(4, 1.0f);
  o.w(8, 3);
  o.r(10, 0.5f);
  o.r(14, 1.0f);
  o.b(18, 2);
  o.r(19, 0.1f);
  o.r(23, 0.1f);
  o.r(27, 0.01f);
  o.b(31, 5);
  o.b(56, 2);
  o.r(61, 1.0f);
  o.w(65, 2);
  o.r(67, 30);
  o.r(71, 90);
  o.r(75, 2.0f);
  o.w(79, 3);
  o.r(81, 1.0f);
  o.r(85, 0.1f);
  o.r(89, 0.001f);
  o.c(93, N);
  o.c(94, J);
  o.d(95, 16000);
  o.b(99, 8);
  o.b(100, 12);
  o.b(102, 2);
  o.b(103, 1);
  o.c(104, J);
  o.r(105, 0.01f);
  o.w(109, 800);
  o.r(111, 0.5f);
  o.b(115, 1);
  o.r(124, 1.0f);
  o.r(128, 0.2f);
  o.w(133, 1);
  o.w(135, 1);
  o.b(137, 2);
  o.r(138, 10);
  o.r(142, 10);
  o.b(146, 2);
  o.b(147, 2);
  o.w(148, 4);
  o.w(150, 0);
}

void GuideLines(SectionWriter& o) {
  for (std::size_t i = 0; i < 110; ++i) o.r(4 * i, -10000);
}

void Section2(SectionWriter& o) {
  o.b(0, 2);
  o.d(1, 9600);
  o.c(5, N);
  o.b(6, 2);
  o.b(7, 8);
  o.b(8, 2);
  o.r(10, 0.025f);
  o.r(14, 38.1f);
  o.b(22, 32);
  o.s(23, 3, "PLT");
  o.c(39, J);
  o.c(40, J);
  o.c(41, J);
  o.c(42, N);
  o.w(45, 11);
  o.w(47, 11);
  o.b(49, 1);
  o.c(50, J);
  o.c(51, N);
  o.w(52, -999);
  o.s(54, 14, "Roland EGX-350");
  o.w(182, 1);
  o.w(192, 1);
  // One pen record of 39 bytes, repeated for all 16 pens.
  o.r(194, 1.0f);
  o.r(198, 1.0f);
  o.w(202, 1);
  o.w(204, 1);
  o.r(206, 15);
  o.b(210, 1);
  o.w(215, 3000);
  o.r(217, 50);
  o.w(221, 100);
  o.w(223, 5000);
  o.r(225, 0.5f);
  o.b(229, 1);
  o.b(230, 1);
  for (std::size_t k = 1; k < 16; ++k) o.copy(194 + 39 * k, 194, 39);
}

// Two 9-byte 2D records: (type 0, xmin, ymin) and (type 0, xmax, ymax).
void WorkAreaBounds(SectionWriter& o, std::size_t at) {
  o.r(at + 1, kXMin);
  o.r(at + 5, kYMin);
  o.r(at + 10, kXMax);
  o.r(at + 14, kYMax);
}

void Section3(SectionWriter& o) {
  o.r(0, 0);
  o.r(4, 0);
  o.b(8, 26);
  o.b(9, 10);
  o.b(10, 0);
  o.w(11, 5);
  o.w(13, 2);
  WorkAreaBounds(o, 14);
  o.b(32, 7);
  o.r(33, 10);
  o.r(37, 11);
  o.r(42, 10);
  o.r(46, 9);
  o.w(50, 1006);
  o.b(52, 2);
  o.w(58, -1);
  o.w(60, 32);
  o.b(62, 1);
  o.b(63, 2);
  o.c(64, J);
  o.c(65, N);
  o.c(66, N);
  o.c(67, N);
  o.c(72, J);
  o.w(73, 1);
  o.w(75, 1024);
  o.w(77, 768);
  o.w(79, 50);
  for (std::size_t at = 82; at <= 87; ++at) o.b(at, 1);
  o.w(88, 15);
  o.b(90, 1);
  o.c(91, 'L');
  o.r(92, 10);
  o.r(96, 10);
  o.w(100, 10);
  o.b(102, 1);
  o.w(103, 1);
  o.b(105, 2);
  o.w(106, 1);
  o.w(108, 0);
  o.w(116, 2);
}

void Section4(SectionWriter& o) {
  o.r(0, 15);
  o.c(4, 'A');
  o.c(5, 'A');
  o.c(6, 'A');
  o.c(7, 'M');
  o.b(8, 122);
  o.r(17, 100);
  o.c(25, 'O');
  o.r(26, 50);
  o.r(30, 180);
  o.c(38, 'A');
  o.r(39, 10);
  o.r(43, 8);
  o.b(51, 1);
  o.c(52, J);
  o.r(53, 5);
  o.r(57, 5);
  o.b(65, 1);
  o.c(66, N);
  o.r(67, 1.0f);
  o.r(71, 3.5f);
  o.b(79, 1);
  o.c(80, N);
  o.r(85, 3.5f);
  o.b(93, 1);
  o.c(94, N);
  o.r(99, 3.5f);
  o.b(107, 1);
  o.c(108, N);
  o.r(109, 10);
  o.c(113, N);
  o.c(114, 'H');
  o.d(115, 1);
  o.d(119, 1);
  o.r(130, 4.999f);
  o.s(134, 12, "G1500010.HZE");
  o.r(147, 10.999f);
  o.s(151, 12, "G1500010.HZE");
  o.s(164, 12, "G1500010.HZE");
  o.r(185, 3.25f);
  o.r(189, 2.0f);
}

void Section5(SectionWriter& o) {
  const float cx = (kXMin + kXMax) / 2, cy = (kYMin + kYMax) / 2;
  o.r(0, 0.5f);
  o.r(8, 2.0f);
  o.r(17, 0.1f);
  o.r(21, 0.1f);
  o.c(25, 'W');
  WorkAreaBounds(o, 26);
  o.c(44, 'H');
  o.r(45, 0.5f);
  o.r(49, 1.0f);
  o.r(53, 5.0f);
  o.c(57, N);
  o.r(58, cx);
  o.r(62, cy);
  o.r(70, std::min(cx, cy));
  o.r(74, 1.0f);
  o.r(82, 1.0f);
  o.c(86, N);
  o.r(87, 30);
  o.r(91, 30);
  o.r(95, 30);
  o.r(99, -30);
  o.r(103, 9999);
  o.w(115, 1);
  o.b(117, 1);
  o.b(118, 1);
  o.b(119, 2);
  o.b(120, 1);
  o.r(121, 10000);
  o.w(125, 1);
  o.w(127, 1);
  o.w(129, 6);
  // A 48-byte record at 131, then 51 copies of it.
  o.r(144, kXMin);
  o.r(148, kYMax);
  o.r(153, kXMax);
  o.r(157, kYMax);
  for (std::size_t k = 1; k <= 51; ++k) o.copy(131 + 48 * k, 131, 48);
  const float q = kYMax / 4, h = kYMax / 2;
  o.r(2627, 50);
  o.r(2631, q);
  o.r(2635, h);
  o.b(2639, 1);
  o.b(2640, 1);
  o.r(2641, h);
  o.r(2645, h);
  o.r(2649, q);
  o.r(2653, q);
  o.r(2657, h);
  o.r(2661, h);
  o.r(2665, h);
  o.r(2669, h);
  o.r(2673, q);
  o.r(2677, h);
  o.r(2681, h);
  o.r(2685, h);
  o.r(2689, q);
  o.r(2693, 16.666666f);
  o.r(2697, h);
  o.r(2701, 33.333332f);
  o.b(2705, 1);
  o.b(2707, 1);
  o.r(2709, h);
  o.r(2713, h);
  o.b(2721, 0);
  o.r(2722, 1.0f);
  o.r(2726, 5.0f);
  o.r(2730, 30);
  o.r(2734, 2.3094012f);  // (5 - 1) * tan 30 degrees
  o.r(2738, 10);
  o.r(2742, 5);
  o.r(2746, 2);
  o.r(2750, 8);  // 2 * sqrt(25 - (5 - 2)^2)
  o.r(2762, 90);
  o.r(2766, 0.1f);
  o.r(2771, 0.5f);
  o.r(2776, 1.5707964f);
  o.r(2780, -1.5707964f);
  o.r(2784, 1.5707964f);
  o.r(2788, -1.5707964f);
  o.r(2800, 1.0f);
  o.w(2804, 1);
  o.w(2806, 1);
  o.r(2812, 100);
  o.r(2816, 1.0f);
  o.r(2820, 1.5707964f);
  o.r(2824, -1.5707964f);
  o.r(2828, 1.5707964f);
  o.r(2832, -1.5707964f);
  o.w(2840, 1);
}

void Section6(SectionWriter& o) {
  o.r(0, 1.0f);
  o.r(4, 1.0f);
  o.r(8, 1.0f);
}

void Section8(SectionWriter& o) {
  o.d(0, 1);
  o.d(4, 1);
  o.d(8, 300);
  o.b(12, 1);
  o.c(14, N);
  o.d(15, 100);
  o.d(19, 6);
  o.d(23, 6);
  o.d(27, 6);
}

void Section16(SectionWriter& o) {
  o.r(12, 10);
  o.r(16, 10);
  o.r(24, 1.0f);
  o.r(28, 1.0f);
  o.r(32, 3);
  o.r(36, 10);
}

void Section17(SectionWriter& o) {
  o.b(18, 51);
  for (std::size_t k = 0; k < 9; ++k) {
    o.w(19 + 3 * k, -1);
    o.b(21 + 3 * k, 51);
  }
  o.c(46, 'Z');
  o.c(47, 'S');
  o.c(48, 'E');
}

void Section18(SectionWriter& o) {
  o.b(0, 1);
  o.b(2, 2);
  o.r(3, 1.0f);
  o.r(7, 0.75f);
  o.r(11, -0.25f);
  o.b(56, 2);
  o.r(57, 2.0f);
  o.r(61, 1.4f);
  o.r(65, -0.6f);
  o.b(110, 4);
  o.r(111, 1.0f);
  o.r(115, 0.5f);
  o.r(119, -0.25f);
  o.r(127, -0.25f);
  o.b(164, 4);
  o.r(165, 2.1f);
  o.r(169, 1.0f);
  o.r(173, -0.5f);
  o.r(177, 0.1f);
  o.r(181, -0.5f);
}

void Section19(SectionWriter& o) {
  for (std::size_t at = 0; at < 51; ++at) o.b(at, 1);
}

void Section21(SectionWriter& o, const std::string& folder) {
  o.s(0, 3, "TXT");
  o.w(4, -1);
  o.c(6, J);
  o.c(7, 'L');
  o.r(8, 300);
  o.r(12, 300);
  o.r(16, 10);
  o.r(20, 10);
  o.b(24, 1);
  o.b(281, 4);
  o.b(282, 1);
  o.b(284, 1);
  static constexpr std::int16_t kRecentExports[] = {3006, 3008, 3026, 3107, 3106, 3193, 3006};
  for (std::size_t k = 0; k < std::size(kRecentExports); ++k) o.w(285 + 2 * k, kRecentExports[k]);
  o.s(299, 255, folder + "PROJECT/");
  for (std::size_t at = 555; at <= 559; ++at) o.b(at, 1);
}

void Section23(SectionWriter& o) {
  o.r(0, 50000);
  o.r(4, 0.001f);
  o.r(8, 4);
  o.r(12, 0.05f);
  o.b(16, 1);
  o.r(17, 50);
  o.r(21, 0.1f);
  o.b(25, 1);
  o.c(26, J);
  o.c(27, J);
}

void Section24(SectionWriter& o) {
  o.r(0, kXMin);
  o.r(4, kXMax);
  o.r(8, kYMax);
  o.r(12, kYMin);
  o.r(16, 1.0f);
  o.r(20, 0.5f);
  o.b(28, 1);
  o.c(32, J);
  o.b(33, 4);
}

void Section27(SectionWriter& o) {
  o.r(0, 0.05f);
  o.r(4, 45);
  o.r(8, 32);
  o.w(12, 1);
  o.r(18, 0.5f);
  o.r(22, 0.1f);
  o.r(284, 1.0f);
  o.r(288, 1.0f);
  o.c(292, N);
  o.c(293, N);
  o.w(294, 1);
  o.w(296, 1006);
  o.r(302, 0.3f);
  o.r(317, 150);
  o.r(321, 45);
  o.r(327, 1.0f);
  o.r(331, 0.01f);
  o.r(335, 1.0f);
}

void Section28(SectionWriter& o) {
  o.s(0, 11, "#Rad003.000");
  o.b(256, 5);
  o.b(257, 1);
  o.b(258, 3);
  o.r(259, 0.2f);
  o.r(263, 10);
  o.r(271, 0.05f);
  o.r(275, 0.0390625f);
  o.r(279, 1.0f);
  o.r(283, 1.0f);
}

void Section29(SectionWriter& o) {
  o.c(0, J);
  o.c(1, J);
  o.r(2, 100);
  o.r(6, 100);
  o.c(10, J);
  o.r(11, 100);
  o.r(15, 100);
}

void Section30(SectionWriter& o) {
  o.w(2, 1);
  o.w(4, 2);
  o.r(10, 0.5f);
  o.r(14, 0.1f);
  o.r(18, 0.5f);
}

void Section31(SectionWriter& o) {
  o.w(0, 4);
  o.r(2, 360);
  o.c(6, N);
}

void Section32(SectionWriter& o) {
  for (std::size_t at = 6; at <= 12; at += 2) o.w(at, 1);
  o.r(18, 20);
  o.r(22, 20);
  o.w(26, 16);
  o.c(28, N);
  o.r(29, 50);
  o.b(37, 1);
  o.b(38, 1);
  o.b(39, 1);
  o.w(40, 1);
  o.c(46, J);
  o.w(64, 1);
  o.r(66, 0.05f);
  o.b(70, 1);
}

void Section33(SectionWriter& o) {
  o.r(0, (kXMax - kXMin) / 4);
  o.r(4, (kYMax - kYMin) / 5);
  o.r(9, 10);
  o.r(13, 11);
  o.r(18, 10);
  o.r(22, 9);
  o.w(26, 20);
  o.w(36, 3);
  o.r(44, kXMin);
  o.r(48, kYMax);
  o.s(52, 12, "G1500010.HZE");
  o.c(65, 'K');
  o.r(66, 4);
  o.c(70, 'V');
  o.r(71, 1.0f);
  o.r(83, 2.5f);
  o.b(87, 154);
  o.c(96, 'P');
  o.r(97, 15);
  o.b(204, 179);
  o.c(205, '~');
}

void Section35(SectionWriter& o) {
  o.r(0, 0.5f);
  o.r(4, 5);
  o.r(8, 90);
  o.r(12, 3.2f);
  o.r(16, 0.5f);
  o.r(24, 100);
  o.r(32, 20);
  o.b(36, 1);
  o.w(37, 1);
  o.r(39, 100);
  o.w(43, 1);
  o.r(47, 90);
  o.r(51, 3);
  o.r(55, 0.2f);
  o.r(59, 1.0f);
  o.r(63, 1.0f);
}

void Section36(SectionWriter& o) {
  o.r(0, 0.15f);
  o.r(4, 0.1f);
  o.b(8, 1);
  o.c(9, 'D');
}

void Section38(SectionWriter& o) {
  o.r(0, 0);
  o.r(4, 0);
  o.s(8, 12, "G1500010.HZE");
  o.c(21, 'K');
  o.r(22, 10);
  o.c(26, 'V');
  o.r(27, 1.0f);
  o.r(31, 1.0f);
  o.r(35, 0);
  o.r(39, 2.5f);
  o.b(43, 90);
  o.c(52, 'P');
  o.r(53, 15);
  o.b(57, 0);
  o.b(158, 0);
}

void Section42(SectionWriter& o) {
  o.r(0, 10);
  o.r(4, 0.5f);
  static constexpr float kSteps[13] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000};
  for (std::size_t k = 0; k < 13; ++k) o.r(8 + 4 * k, kSteps[k]);
  static constexpr float kPercents[14] = {5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 95, 100, 100, 100};
  for (std::size_t k = 0; k < 14; ++k) o.r(60 + 4 * k, kPercents[k]);
  o.b(116, 0);
}

void Section43(SectionWriter& o) {
  for (std::size_t k = 0; k < 11; ++k) {
    o.w(2 * k, 1);
    o.c(22 + k, 'L');
    o.r(33 + 4 * k, 45);
  }
}

void Section45(SectionWriter& o) {
  struct Field {
    std::size_t at;
    float value;
  };
  static constexpr Field kFields[] = {
      {10, 10},    {14, 3},     {18, 1.0f}, {22, 0.1f},  {34, 2.0f},  {38, 0.1f},
      {46, 1.0f},  {50, 1.0f},  {54, 1.2f}, {62, 10},    {66, 8},     {70, 1.0f},
      {332, 1.0f}, {340, 2.0f}, {344, 90},  {352, 0.5f}, {360, 1.5f}, {364, -90},
      {372, 1.0f}, {380, 2.0f}, {388, 90},  {396, 90},   {400, 1.0f}, {416, 90},
  };
  for (const Field& f : kFields) o.r(f.at, f.value);
  o.b(331, 1);
}

void Section47(SectionWriter& o) {
  o.b(0, 1);
  o.b(1, 1);
  o.b(2, 0);
  for (std::size_t at = 3; at <= 10; ++at) o.b(at, 1);
}

void Section48(SectionWriter& o) {
  o.r(0, 2.0f);
  o.r(4, 1.0f);
  o.w(8, 1);
  o.w(10, 2);
  o.w(12, 1);
  o.w(14, 1);
  o.r(16, 0.1f);
}

void Section54(SectionWriter& o) {
  o.r(0, 1.0f);
  o.b(9, 4);
}

void Section55(SectionWriter& o) {
  o.w(0, 2);
  o.w(2, 1);
  o.r(4, 0.01f);
}

void Section57(SectionWriter& o) {
  o.b(0, 1);
  o.r(9, 50);
  o.r(13, 10);
  o.r(21, 100);
  o.b(25, 1);
  o.r(26, 90);
  o.r(30, 30);
  o.r(34, 105);
  o.r(38, 75);
}

void Section59(SectionWriter& o) {
  o.r(0, 50);
  o.r(4, 30);
  o.r(8, 5);
  o.b(12, 5);
}

void Section60(SectionWriter& o) {
  o.c(0, N);
  o.r(1, 0.05f);
  o.b(5, 1);
  o.c(6, N);
  o.b(7, 3);
  o.r(8, 30);
  o.r(12, 0.01f);
}

void Section62(SectionWriter& o) {
  o.r(0, 1.0f);
  o.r(4, 1.0f);
  o.b(12, 2);
  o.b(13, 1);
  o.b(14, 4);
}

void Section63(SectionWriter& o) {
  o.r(4, 1.0f);
  o.r(8, 1.0f);
  o.b(12, 4);
  o.b(13, 2);
  o.b(14, 1);
}

void Section65(SectionWriter& o) {
  for (std::size_t k = 0; k < 10; ++k) o.s(47 * k + 6, 4, "leer");
}

void Section66(SectionWriter& o) {
  for (std::size_t at = 0; at <= 12; at += 4) o.r(at, 1.0f);
  o.b(24, 4);
  o.b(25, 1);
}

void Section68(SectionWriter& o) {
  o.r(0, 100);
  o.r(4, 100);
  o.r(8, 10);
  o.r(12, 11);
  o.r(16, 10);
  o.r(20, 9);
  o.s(24, 12, "G1500010.HZE");
  o.d(65, 4);
  o.r(69, 45);
  o.c(73, 'Z');
  o.d(82, 3);
  o.d(86, 5);
  o.r(106, 100);
  o.r(110, 100);
  for (std::size_t at = 114; at <= 134; at += 4) o.r(at, 5);
  o.w(140, 8);
  o.d(142, 1);
  for (std::size_t at = 154; at <= 160; at += 2) o.w(at, 1);
}

void Section70(SectionWriter& o) {
  o.w(0, 16);
  o.r(6, 20);
  o.w(10, 45);
  o.r(12, 10);
  o.w(16, 2);
  o.c(18, N);
  o.c(19, N);
  // An engraving tool: the default tool at 20 with its own cutting values.
  WriteDefaultTool(o, 20, PenColorIndex(0));
  o.r(62, 0.1f);
  o.r(66, 0.5f);
  o.r(70, 0.05f);
  o.r(74, 20);
  o.r(86, 1.0f);
  o.r(90, 0.5f);
  o.r(94, 30000);
  o.w(102, 1);
}

void Section71(SectionWriter& o) {
  o.b(0, 0);
  o.r(1, 1.0f);
  o.b(5, 1);
}

void Section75(SectionWriter& o, const std::string& folder) {
  o.s(512, 255, folder + "HPGL/Ausgabe.plt");
  struct Real {
    std::size_t at;
    float value;
  };
  static constexpr Real kReals[] = {
      {1280, 90.4f}, {1284, 72.4f}, {1288, 20},    {1292, 0.8f},  {1298, 1.25f},  {1302, 1.25f},
      {1306, 1.25f}, {1312, 16},    {1316, 20},    {1328, 22.6f}, {1332, 39},     {1336, 53.5f},
      {1340, 72.5f}, {1344, 83},    {1348, 90.4f}, {1352, 22.6f}, {1356, 25},     {1360, 28.5f},
      {1364, 38.5f}, {1368, 54},    {1372, 72.4f}, {1388, 0.05f}, {1392, 0.015f}, {1491, 0.5f},
      {1495, 2.0f},  {1504, 0.1f},  {1508, 0.2f},  {1512, 0.15f}, {1516, 140},    {1524, 20},
      {1528, 0.5f},  {1532, 45},    {1546, 30},    {1550, 99},    {1556, 15},     {1560, 40},
      {1574, 18},    {1586, 20},    {1596, 18},    {1604, 15},    {1608, 15},     {1612, 0.1f},
      {1624, 3},     {1632, 0.2f},
  };
  for (const Real& f : kReals) o.r(f.at, f.value);
  struct Word {
    std::size_t at;
    std::int16_t value;
  };
  static constexpr Word kWords[] = {
      {1296, 2}, {1310, -1}, {1500, 2}, {1520, 2}, {1540, 3}, {1542, 60}, {1544, 1},
      {1564, 2}, {1570, 1},  {1572, 2}, {1590, 6}, {1592, 2}, {1594, 2},  {1636, 1},
  };
  for (const Word& f : kWords) o.w(f.at, f.value);
  for (std::size_t at = 1376; at <= 1386; at += 2) o.w(at, 1);
  o.d(1620, 8);
}

void Section76(SectionWriter& o) {
  o.d(0, 16911);
  o.w(4, 2);
  o.w(6, 1);
  o.w(8, 1);
  o.d(10, 10000);
  o.r(14, 30);
}

void Section77(SectionWriter& o, const std::string& folder) {
  o.s(0, 255, folder);
  o.b(321, 50);
  o.d(322, 80);
  o.d(326, 280);
  o.d(330, 1579);
  o.d(334, 1119);
  o.s(338, 3, "GIF");
  o.w(342, 90);
}

void Section78(SectionWriter& o) {
  o.w(2, 1);
  o.w(4, 1);
  o.r(6, 1.0f);
}

void Section79(SectionWriter& o) {
  o.c(2, J);
  o.c(3, N);
  o.w(4, 16);
  o.r(6, 25);
  o.w(10, 2);
  o.r(16, 45);
  o.c(20, J);
  o.w(21, 1);
  o.r(31, 8);
  o.b(35, 1);
  o.r(36, 2.0f);
  o.w(40, 1);
  o.w(44, 1);
  o.r(48, 1.0f);
  o.w(52, 1);
  o.r(54, 1.0f);
  o.r(58, 1.0f);
  o.r(62, 1.0f);
  o.w(66, 6);
  for (std::size_t at = 68; at <= 132; at += 4) o.r(at, 1.9f);
  o.r(136, 3);
  o.w(140, 1);
  o.r(142, 10);
  o.r(146, 10);
}

// Sections in the order the defaults are written; path sections (step 4 of
// the rebuild) are marked by -1 and written as a group.
constexpr int kPathGroup = -1;
constexpr int kDefaultsOrder[] = {
    0,  2,  3,  4,  5,  6,  7,  8,  kPathGroup, 14, 15, 16, 1,  44, 17, 18, 19,
    38, 21, 22, 23, 24, 25, 27, 29, 30,         31, 32, 33, 34, 35, 36, 37, 40,
    41, 42, 43, 45, 46, 28, 47, 48, 52,         53, 54, 55, 56, 57, 58, 59, 60,
    62, 63, 64, 65, 66, 68, 69, 70, 71,         72, 73, 74, 75, 76, 77, 78, 79,
};
constexpr int kFolderSections[] = {9, 10, 11, 12, 13, 26, 20};
constexpr int kEmptyPathSections[] = {39, 49, 50, 51, 61, 67};

std::uint8_t* SectionBytes(int n) {
  return ParImageBytes() + ParSectionOffset(n);
}

void ResetSection(int n) {
  std::vector<std::uint8_t> bytes(ParSectionSize(n));
  ParSectionDefaults(n, bytes.data(), bytes.size());
  ParPut(n, bytes.data(), static_cast<std::uint16_t>(bytes.size()));
}

}  // namespace

void ParSectionDefaults(int n, std::uint8_t* bytes, std::size_t size) {
  std::memset(bytes, 0, size);
  SectionWriter o(bytes, size);
  const std::string folder = CurrentFolder();
  switch (n) {
    case 0:
      Section0(o);
      break;
    case 1:
    case 44:
      GuideLines(o);
      break;
    case 2:
      Section2(o);
      break;
    case 3:
      Section3(o);
      break;
    case 4:
      Section4(o);
      break;
    case 5:
      Section5(o);
      break;
    case 6:
      Section6(o);
      break;
    case 8:
      Section8(o);
      break;
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 20:
    case 26:
      o.s(0, 255, folder);
      break;
    case 16:
      Section16(o);
      break;
    case 17:
      Section17(o);
      break;
    case 18:
      Section18(o);
      break;
    case 19:
      Section19(o);
      break;
    case 21:
      Section21(o, folder);
      break;
    case 23:
      Section23(o);
      break;
    case 24:
      Section24(o);
      break;
    case 27:
      Section27(o);
      break;
    case 28:
      Section28(o);
      break;
    case 29:
      Section29(o);
      break;
    case 30:
      Section30(o);
      break;
    case 31:
      Section31(o);
      break;
    case 32:
      Section32(o);
      break;
    case 33:
      Section33(o);
      break;
    // Section 34 names an outside text editor found in the system folder of
    // the original platform; there is none here, so it stays empty.
    case 35:
      Section35(o);
      break;
    case 36:
      Section36(o);
      break;
    case 38:
      Section38(o);
      break;
    case 42:
      Section42(o);
      break;
    case 43:
      Section43(o);
      break;
    case 45:
      Section45(o);
      break;
    case 47:
      Section47(o);
      break;
    case 48:
      Section48(o);
      break;
    case 52:
      o.b(516, 4);
      break;
    case 53:
      o.b(260, 4);
      break;
    case 54:
      Section54(o);
      break;
    case 55:
      Section55(o);
      break;
    case 57:
      Section57(o);
      break;
    case 59:
      Section59(o);
      break;
    case 60:
      Section60(o);
      break;
    case 62:
      Section62(o);
      break;
    case 63:
      Section63(o);
      break;
    case 65:
      Section65(o);
      break;
    case 66:
      Section66(o);
      break;
    case 68:
      Section68(o);
      break;
    case 69:
      o.b(0, 1);
      break;
    case 70:
      Section70(o);
      break;
    case 71:
      Section71(o);
      break;
    // Two separators meet before the subfolder name, as the stored form has it.
    case 73:
      o.s(0, 255, folder + "/HSchild/");
      break;
    case 75:
      Section75(o, folder);
      break;
    case 76:
      Section76(o);
      break;
    case 77:
      Section77(o, folder);
      break;
    case 78:
      Section78(o);
      break;
    case 79:
      Section79(o);
      break;
    default:
      // Sections owned elsewhere (tool table, clearing parameters, NC output,
      // machine, relief milling, relief display, user palettes) come from their registered fillers;
      // every other section not listed above is all zeros.
      if (ParDefaultsFiller fill = ParRegisteredDefaults(n)) fill(bytes, size);
      break;
  }
}

void ParDefaults() {
  std::uint8_t* image = ParImageBytes();
  if (!image) return;
  WorkArea = PathBounds2D{{0, kXMin, kYMin}, {0, kXMax, kYMax}};
  std::memset(image, 0, kParTotalSize);
  for (int n : kDefaultsOrder) {
    if (n == kPathGroup) {
      for (int p : kFolderSections) ParSectionDefaults(p, SectionBytes(p), ParSectionSize(p));
      for (int p : kEmptyPathSections) ParSectionDefaults(p, SectionBytes(p), ParSectionSize(p));
      continue;
    }
    ParSectionDefaults(n, SectionBytes(n), ParSectionSize(n));
  }
}

void ParResetIntersectionPoints() {
  ResetSection(37);
}

void ParResetGuideLines() {
  ResetSection(1);
  ResetSection(44);
}

void ParResetTextParams() {
  ResetSection(38);
}

void ParResetScanSettings() {
  ResetSection(8);
}

void ParResetMachine() {
  ResetSection(22);
}

void ParDefaultsPlotter() {
  ResetSection(2);
}

std::uint32_t PenColorToRGB(int pen) {
  auto rgb = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | g << 8 | b << 16; };
  // Pens 1..14 and their repeats 15..28 and 29..31.
  static const std::uint32_t kCycle[14] = {
      rgb(0, 0, 128),   rgb(0, 128, 0),     rgb(0, 128, 128),   rgb(128, 0, 0),   rgb(128, 0, 128),
      rgb(128, 0, 0),   rgb(192, 192, 192), rgb(128, 128, 128), rgb(0, 0, 255),   rgb(0, 255, 0),
      rgb(0, 255, 255), rgb(255, 0, 0),     rgb(255, 0, 255),   rgb(255, 255, 0),
  };
  if (pen < 1 || pen > 31) return 0;
  return kCycle[(pen - 1) % 14];
}

}  // namespace pelo
