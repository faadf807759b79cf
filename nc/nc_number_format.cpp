#include "nc/nc_number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace pelo {

namespace {

// Round to the nearest integer, ties to even; values that no program holds
// (not a number, beyond 64 bits) give 0 or the nearest bound, never a trap.
long long RoundToInteger(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9.0e18) return 9000000000000000000LL;
  if (v <= -9.0e18) return -9000000000000000000LL;
  return std::llrint(v);
}

// The decimal point and three decimals of each count of thousandths, with
// trailing zeros (and the point, for none) removed: the text and its length.
struct Thousandths {
  char text[1000][4];
  std::uint8_t length[1000];
};

constexpr Thousandths MakeThousandths() {
  Thousandths t{};
  for (int k = 0; k < 1000; ++k) {
    t.text[k][0] = '.';
    t.text[k][1] = static_cast<char>('0' + k / 100);
    t.text[k][2] = static_cast<char>('0' + k / 10 % 10);
    t.text[k][3] = static_cast<char>('0' + k % 10);
    t.length[k] = k == 0 ? 0 : k % 100 == 0 ? 2 : k % 10 == 0 ? 3 : 4;
  }
  return t;
}

constexpr Thousandths kThousandths = MakeThousandths();

// A count of thousandths in the common number form (below) at out.
inline char* PutThousandths(long long n, char* out) {
  if (n < 0) {
    *out++ = '-';
    n = -n;
  }
  const auto whole = static_cast<unsigned long long>(n) / 1000;
  const auto thousandths = static_cast<unsigned>(static_cast<unsigned long long>(n) % 1000);
  out = NcPutDecimal(out, whole);
  std::memcpy(out, kThousandths.text[thousandths], 4);
  return out + kThousandths.length[thousandths];
}

// v with three decimals, trailing zeros and a bare point removed, and no
// minus sign on a value that rounds to zero: the common number form, built
// in place. v is a float widened to double, so v * 1000 is exact and the
// rounding to nearest (ties to even) gives the digits of the correctly
// rounded decimal. Returns false for a value too large for the shortcut.
bool TrimmedThreeDecimals(double v, char*& out) {
  if (!(std::fabs(v) < 1e15)) return false;
  out = PutThousandths(NcNearestLong(v * 1000.0), out);
  return true;
}

std::string Fixed(double v, int decimals) {
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  if (res.ec != std::errc()) return "0";
  return std::string(buf, res.ptr);
}

// Removes up to count trailing zeros of the decimals; when all decimals went
// and dropPoint is set, the point goes too.
void TrimZeros(std::string& s, int count, bool dropPoint) {
  std::size_t point = s.find('.');
  if (point == std::string::npos) return;
  for (int i = 0; i < count && s.size() > point + 1 && s.back() == '0'; ++i) s.pop_back();
  if (dropPoint && s.size() == point + 1) s.pop_back();
}

// A value that rounds to zero is written without a minus sign.
void DropNegativeZero(std::string& s) {
  if (s.empty() || s[0] != '-') return;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (s[i] != '0' && s[i] != '.') return;
  }
  s.erase(0, 1);
}

// The row of the run's controller; without one (the word builders' own
// tests), the row of the dialect.
const NcDialectInfo& RowOf(const NcWriterState& st) {
  if (st.Row) return *st.Row;
  const int d = st.Dialect;
  return kNcDialectTable[d < kNcDialectCount ? d : 0];
}

std::string RotaryLetter(int letter) {
  const char* text = NcRotaryLetterText(letter);
  return text != nullptr ? text : "";
}

// v appended in the dialect's number form, without a text of its own where
// the form is the common one.
// v in the common number form at out, where that is the run's form.
bool PutCommonNumber(const NcWriterState& st, float v, char*& out) {
  const NcDialectInfo& row = RowOf(st);
  return row.Number == NcNumberForm::Trimmed && row.Point == NcPointMark::None &&
         TrimmedThreeDecimals(v, out);
}

void AppendNumber(const NcWriterState& st, float v, std::string& text) {
  char buf[32];
  char* end = buf;
  if (PutCommonNumber(st, v, end)) {
    text.append(buf, static_cast<std::size_t>(end - buf));
  } else {
    text += NcFormatNumber(st, v);
  }
}

// letter + number, built front to back.
std::string Word(const char* letter, const std::string& number) {
  std::string w(letter);
  w += number;
  return w;
}

}  // namespace

const char* NcRotaryLetterText(int letter) {
  static constexpr const char* kLetters[] = {" A", " B", " C"};
  return letter >= 1 && letter <= 3 ? kLetters[letter - 1] : nullptr;
}

// NcFormatXWord and NcFormatYWord appended to text; the common words (the
// plain axis letter, the rotary letter of a wrapped axis) are built in place.
void NcAppendXWord(const NcWriterState& st, float x, std::string& text) {
  if (st.RotaryWrapOn && st.WrappedAxis == kNcWrapX) {
    const char* letter = NcRotaryLetterText(st.RotaryAxisLetter);
    if (letter == nullptr) return;
    text += letter;
    AppendNumber(st, static_cast<float>(double(x) * st.RotaryWrapFactor), text);
    return;
  }
  if (NcSequenceRow(st).XWord != NcXWordForm::X) {
    text += NcFormatXWord(st, x);
    return;
  }
  text += " X";
  AppendNumber(st, x, text);
}

void NcAppendYWord(const NcWriterState& st, float y, std::string& text) {
  if (st.RotaryWrapOn && st.WrappedAxis == kNcWrapY) {
    if (st.RotaryAxisLetter == 100) {
      text += " Z";
      AppendNumber(st, y, text);
      return;
    }
    const char* letter = NcRotaryLetterText(st.RotaryAxisLetter);
    if (letter == nullptr) return;
    text += letter;
    AppendNumber(st, static_cast<float>(double(y) * st.RotaryWrapFactor), text);
    return;
  }
  if (NcSequenceRow(st).YWord != NcYWordForm::Y) {
    text += NcFormatYWord(st, y);
    return;
  }
  text += " Y";
  AppendNumber(st, y, text);
}

// Path records are packed, so their fields are rounded by value.
static float Rounded(const NcWriterState& st, float v) {
  NcRoundToResolution(st, v);
  return v;
}

void NcAppendNumber(const NcWriterState& st, float v, std::string& text) {
  AppendNumber(st, v, text);
}

std::string NcFormatNumber(const NcWriterState& st, float v) {
  const NcDialectInfo& row = RowOf(st);
  std::string s;
  switch (row.Number) {
    case NcNumberForm::Micrometres: {
      float um = v * 1000.0f;
      s = std::to_string(RoundToInteger(um));
      break;
    }
    case NcNumberForm::ThreeKeepOne:
      s = Fixed(v, 3);
      TrimZeros(s, 2, false);
      break;
    case NcNumberForm::Four:
      s = Fixed(v, 4);
      TrimZeros(s, 4, false);
      break;
    case NcNumberForm::FourKeepOne:
      s = Fixed(v, 4);
      TrimZeros(s, 3, false);
      break;
    case NcNumberForm::Two:
      s = Fixed(v, 2);
      break;
    case NcNumberForm::EightCharacters:
      s = Fixed(v, 3);
      TrimZeros(s, 3, true);
      DropNegativeZero(s);
      if (s.size() > 8) s.resize(8);
      return s;
    case NcNumberForm::Inches:
      s = Fixed(static_cast<double>(v) / 25.4, 4);
      TrimZeros(s, 4, true);
      break;
    case NcNumberForm::SignedMicrometres: {
      s = std::to_string(RoundToInteger(static_cast<double>(v) * 1000.0));
      if (v >= 0) s.insert(0, "+");
      return s;
    }
    case NcNumberForm::Trimmed: {
      char buf[32];
      char* end = buf;
      if (TrimmedThreeDecimals(v, end)) {
        if (row.Point == NcPointMark::None) return std::string(buf, end);
        s.assign(buf, end);
      } else {
        s = Fixed(v, 3);
        TrimZeros(s, 3, true);
      }
      break;
    }
  }
  DropNegativeZero(s);
  if (row.Point != NcPointMark::None && s.find('.') == std::string::npos) {
    s += row.Point == NcPointMark::Point ? "." : ".0";
  }
  return s;
}

void NcAppendRoundedInteger(float v, std::string& text) {
  char buf[24];
  text.append(buf, std::to_chars(buf, buf + sizeof buf, RoundToInteger(v)).ptr);
}
std::string FormatRoundedInteger(float v) {
  return std::to_string(RoundToInteger(v));
}

std::string FormatZeroPaddedInteger(std::int32_t n, int width) {
  std::string s = std::to_string(n);
  if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
  return s;
}

std::string NcWithoutLeadingBlank(const std::string& word) {
  return word.empty() ? word : word.substr(1);
}

std::string NcFormatXWord(const NcWriterState& st, float x) {
  if (st.RotaryWrapOn && st.WrappedAxis == kNcWrapX) {
    std::string letter = RotaryLetter(st.RotaryAxisLetter);
    if (letter.empty()) return {};
    return Word(letter.c_str(),
                NcFormatNumber(st, static_cast<float>(double(x) * st.RotaryWrapFactor)));
  }
  switch (NcSequenceRow(st).XWord) {
    case NcXWordForm::NegatedX:
      return Word(" X", NcFormatNumber(st, -x));
    case NcXWordForm::SpacedX:
      return Word(" X ", NcFormatNumber(st, x));
    case NcXWordForm::Z:
      return Word(" Z", NcFormatNumber(st, x));
    case NcXWordForm::DoubledX:
      return Word(" X", NcFormatNumber(st, static_cast<float>(2.0 * x)));
    case NcXWordForm::X:
      break;
  }
  return Word(" X", NcFormatNumber(st, x));
}

std::string NcFormatYWord(const NcWriterState& st, float y) {
  if (st.RotaryWrapOn && st.WrappedAxis == kNcWrapY) {
    if (st.RotaryAxisLetter == 100) return Word(" Z", NcFormatNumber(st, y));
    std::string letter = RotaryLetter(st.RotaryAxisLetter);
    if (letter.empty()) return {};
    return Word(letter.c_str(),
                NcFormatNumber(st, static_cast<float>(double(y) * st.RotaryWrapFactor)));
  }
  switch (NcSequenceRow(st).YWord) {
    case NcYWordForm::Z:
      return Word(" Z", NcFormatNumber(st, y));
    case NcYWordForm::SpacedY:
      return Word(" Y ", NcFormatNumber(st, y));
    case NcYWordForm::NegatedY:
      return Word(" Y", NcFormatNumber(st, -y));
    case NcYWordForm::WrappedC:
      return Word(" C", NcFormatNumber(st, static_cast<float>(double(y) * st.RotaryWrapFactor)));
    case NcYWordForm::C:
      return Word(" C", NcFormatNumber(st, y));
    case NcYWordForm::Y:
      break;
  }
  return Word(" Y", NcFormatNumber(st, y));
}

std::string NcFormatDOffset(std::int32_t n) {
  return " D+" + FormatZeroPaddedInteger(n, 2);
}

std::string NcFormatZAsSpindleWord(float z) {
  double c = std::isnan(z) ? 0.0 : std::clamp(static_cast<double>(z), 0.0, 1.0);
  return " S" + std::to_string(RoundToInteger(c * 15000.0));
}

// The depth word of a move to the depth z (path z, positive below the
// surface) in the row's form.
static void AppendDepthWord(NcWriterState& st, const NcDialectInfo& row, float z,
                            std::string& text) {
  switch (row.ZWord) {
    case NcZWordForm::Y:
      text += " Y" + NcFormatNumber(st, -z);
      break;
    case NcZWordForm::PathZ:
      text += " Z" + NcFormatNumber(st, z);
      break;
    case NcZWordForm::LatheXOrZ:
      text += (NcLatheWrapX(st) ? " X" : " Z") + NcFormatNumber(st, -z);
      break;
    case NcZWordForm::None:
      break;
    case NcZWordForm::SpacedZ:
      text += " Z " + NcFormatNumber(st, -z);
      break;
    case NcZWordForm::X:
      text += " X" + NcFormatNumber(st, -z);
      break;
    case NcZWordForm::ZAndDOffset:
      text += " Z" + NcFormatNumber(st, -z) + NcFormatDOffset(st.ToolInEffect);
      break;
    case NcZWordForm::XOverDiameter:
      text += " X" + NcFormatNumber(st, static_cast<float>(double(st.Settings.WrapDiameter) - z));
      break;
    case NcZWordForm::SpindleSpeed:
      text += NcFormatZAsSpindleWord(z);
      break;
    case NcZWordForm::Z:
      text += " Z";
      AppendNumber(st, -z, text);
      break;
  }
}

// A word of a move whose words stand split by commas: the first without its
// leading blank, the others behind a comma.
static void AppendListed(const std::string& word, std::string& text) {
  if (text.empty()) {
    text += NcWithoutLeadingBlank(word);
  } else {
    text += ",";
    text += word;
  }
}

// A controller that skips standing moves writes nothing for a move within
// a thousandth of the last position on every axis.
static bool StandsStill(const NcDialectInfo& row, const PathRecord& rec, const PathRecord& last) {
  return row.SkipsStandingMove && std::fabs(double(rec.x) - last.x) < 0.001 &&
         std::fabs(double(rec.y) - last.y) < 0.001 && std::fabs(double(rec.z) - last.z) < 0.001;
}

char* NcPutNumberWord(const NcWriterState& st, char* out, char letter, float v) {
  *out++ = ' ';
  *out++ = letter;
  if (PutCommonNumber(st, v, out)) return out;
  const std::string s = NcFormatNumber(st, v);
  return std::copy(s.begin(), s.end(), out);
}
// The move words of the common controller (the letters X, Y and Z, the
// trimmed number form, no wrap, no lathe), built in one buffer: most
// programs are written in this form, a block per path record.
static bool PlainMoveWords(const NcWriterState& st, const NcDialectInfo& row) {
  const NcDialectInfo& numbers = RowOf(st);
  return !st.RotaryWrapOn && row.XWord == NcXWordForm::X && row.YWord == NcYWordForm::Y &&
         row.ZWord == NcZWordForm::Z && !row.CommaMoveWords &&
         numbers.Number == NcNumberForm::Trimmed && numbers.Point == NcPointMark::None &&
         !NcLatheWrapX(st);
}

// An axis word of a value beyond the shortcut below, rounded the long way.
static char* PlainAxisWordSlowly(const NcWriterState& st, float& v, float& last, bool forced,
                                 char letter, bool negate, char* out) {
  v = Rounded(st, v);
  if (v == last && !forced) return out;
  last = v;
  return NcPutNumberWord(st, out, letter, negate ? -v : v);
}

// One axis of the plain move words: v rounded in place, and its word (of -v
// for depth) at out when it moved or every axis is written; returns the end.
static inline char* PlainAxisWord(const NcWriterState& st, std::int32_t steps, float& v,
                                  float& last, bool forced, char letter, bool negate, char* out) {
  const float in = v;
  const double scaled = static_cast<double>(in) * 1000.0;
  // Up to 2^23 thousandths the rounded float is within 0.49 thousandths of
  // the count, so the number text rounds back to this very count: it is
  // written from the count without rounding again. The test fails for a
  // value that is no number or infinite.
  if (steps != 1000 || !(std::fabs(scaled) < 0x1p23))
    return PlainAxisWordSlowly(st, v, last, forced, letter, negate, out);
  const long long n = NcNearestLong(scaled);
  const float rounded = NcFromThousandths(n, in);
  v = rounded;
  if (rounded == last && !forced) return out;
  last = rounded;
  out[0] = ' ';
  out[1] = letter;
  return PutThousandths(negate ? -n : n, out + 2);
}

char* NcFormatPlainMoveXYZ(NcWriterState& st, PathRecord& rec, char* out) {
  const NcDialectInfo& row = NcSequenceRow(st);
  if (!PlainMoveWords(st, row)) return nullptr;
  PathRecord& last = st.LastPosition;
  if (StandsStill(row, rec, last)) return out;
  const bool forced = row.WritesEveryAxis;
  const std::int32_t steps = RowOf(st).StepsPerMm;
  // Path records are packed: their fields are worked on in copies.
  float x = rec.x, y = rec.y, z = rec.z;
  float lastX = last.x, lastY = last.y, lastZ = last.z;
  out = PlainAxisWord(st, steps, x, lastX, forced, 'X', false, out);
  out = PlainAxisWord(st, steps, y, lastY, forced, 'Y', false, out);
  out = PlainAxisWord(st, steps, z, lastZ, forced, 'Z', true, out);
  rec.x = x;
  rec.y = y;
  rec.z = z;
  last.x = lastX;
  last.y = lastY;
  last.z = lastZ;
  return out;
}

void NcFormatMoveXYZ(NcWriterState& st, PathRecord& rec, std::string& text) {
  char words[kNcPlainMoveRoom];
  if (char* end = NcFormatPlainMoveXYZ(st, rec, words)) {
    text.assign(words, static_cast<std::size_t>(end - words));
    return;
  }
  const NcDialectInfo& row = NcSequenceRow(st);
  PathRecord& last = st.LastPosition;
  text.clear();
  if (StandsStill(row, rec, last)) return;
  const bool forced = row.WritesEveryAxis;

  rec.x = Rounded(st, rec.x);
  if (rec.x != last.x || forced) {
    last.x = rec.x;
    if (NcLatheWrapX(st)) {
      text = " Z" + NcFormatNumber(st, rec.x);
    } else if (row.CommaMoveWords) {
      text = NcWithoutLeadingBlank(NcFormatXWord(st, rec.x));
    } else {
      NcAppendXWord(st, rec.x, text);
    }
  }

  if (st.RotaryWrapOn && row.WrapDepthBeforeY) {
    rec.z = Rounded(st, rec.z);
    if (rec.z != last.z) {
      last.z = rec.z;
      text += " Z" + NcFormatNumber(st, -rec.z);
    }
    rec.y = Rounded(st, rec.y);
    if (rec.y != last.y) {
      last.y = rec.y;
      text += NcFormatYWord(st, rec.y);
    }
    return;
  }

  rec.y = Rounded(st, rec.y);
  if (rec.y != last.y || forced || (st.RotaryWrapOn && row.WrapWritesEveryY)) {
    if (NcLatheWrapX(st)) {
      float delta = rec.y - last.y;
      NcRoundToResolution(st, delta);
      if (delta != 0) {
        last.y += delta;
        text +=
            " H" + NcFormatNumber(st, static_cast<float>(-(double(st.RotaryWrapFactor) * delta)));
      }
    } else {
      last.y = rec.y;
      if (row.CommaMoveWords) {
        AppendListed(NcFormatYWord(st, rec.y), text);
      } else {
        NcAppendYWord(st, rec.y, text);
      }
    }
  }

  rec.z = Rounded(st, rec.z);
  if (rec.z != last.z || forced) {
    last.z = rec.z;
    if (row.CommaMoveWords) {
      std::string word;
      AppendDepthWord(st, row, rec.z, word);
      AppendListed(word, text);
    } else {
      AppendDepthWord(st, row, rec.z, text);
    }
  }
}

void NcFormatRotaryWords(NcWriterState& st, const PathRecord& angles, std::string& text) {
  text.clear();
  if (!NcSequenceRow(st).WritesRotaryAngles) return;
  constexpr double kRadPerDegree = 0.017453292519943295769;
  auto word = [&](const char* letter, float now, float& last, float factor) {
    if (now == last) return;
    text += letter;
    text += NcFormatNumber(st, static_cast<float>(double(factor) * now / kRadPerDegree));
    last = now;
  };
  // The stored angles are copied out of their packed record and back.
  float a = st.LastRotaryAngles.x, b = st.LastRotaryAngles.y, c = st.LastRotaryAngles.z;
  word(" A", angles.x, a, st.AngleFactorA);
  word(" B", angles.y, b, st.AngleFactorB);
  word(" C", angles.z, c, st.AngleFactorC);
  st.LastRotaryAngles.x = a;
  st.LastRotaryAngles.y = b;
  st.LastRotaryAngles.z = c;
}

void NcFormatXYWords(NcWriterState& st, PathRecord& rec, std::string& text) {
  rec.x = Rounded(st, rec.x);
  st.LastPosition.x = rec.x;
  text.clear();
  NcAppendXWord(st, rec.x, text);
  rec.y = Rounded(st, rec.y);
  st.LastPosition.y = rec.y;
  NcAppendYWord(st, rec.y, text);
}

}  // namespace pelo
