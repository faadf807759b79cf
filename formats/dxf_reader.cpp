/*
 * Turns the groups of a DXF drawing, handed in one at a time, into finished entities. Group 0
 * first finishes the entity in hand and then picks the next state; group 2 mostly supplies names,
 * and the remaining groups fill whatever state_ selects: a header variable, a table entry, a block
 * or an entity. Entities met before the ENTITIES section are stored in the block defined last;
 * later ones are built in one reused working record and passed on for output. Names are resolved
 * to table indices as they are read, so line types, layers, styles and blocks must be defined
 * before they are used. DxfParseReal converts number text by itself and touches no reader state.
 */
#include "formats/dxf_reader.h"
#include "platform/ascii_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace pelo {
namespace {

// Powers of ten up to 1e22 are exact doubles; dividing by them keeps
// decimal fractions as close as the double allows.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Names are cut both when stored and when looked up, so longer names still match; two names that
// agree in their first 31 characters count as the same.
std::string Cut31(const std::string& s) {
  return s.substr(0, 31);
}

// Values beyond the int range stand for none of the codes read this way;
// they are clamped before the cast.
int RoundInt(float v) {
  // NaN would pass through the clamp, and casting it to int is undefined.
  if (std::isnan(v)) return 0;
  // The clamp works in double because 2147483647 has no exact float; as a float it would become
  // 2147483648, one past the int range. With the default rounding mode halves go to the even
  // number: 2.5 gives 2, 3.5 gives 4.
  return static_cast<int>(
      std::clamp(static_cast<double>(std::nearbyint(v)), -2147483648.0, 2147483647.0));
}

// Eight bytes as a little-endian word, whether each is a digit, and their
// value as an eight-digit number.
std::uint64_t Word8(const char* p) {
  std::uint64_t v;
  // Copied rather than read through a cast pointer, since p may have any alignment.
  std::memcpy(&v, p, 8);
  return v;
}
bool EightDigits(std::uint64_t v) {
  // A digit byte has high half 3 and keeps it after 6 is added, which gives 0x33 for the byte. '9'
  // (0x39) becomes 0x3F and passes; ':' (0x3A) becomes 0x40 and fails.
  return (((v & 0xF0F0F0F0F0F0F0F0u) | (((v + 0x0606060606060606u) & 0xF0F0F0F0F0F0F0F0u) >> 4)) ==
          0x3333333333333333u);
}
std::uint32_t EightDigitValue(std::uint64_t v) {
  v -= 0x3030303030303030u;
  // For "12345678" the even bytes now hold 12, 34, 56 and 78, the first pair lowest.
  v = v * 10 + (v >> 8);  // pairs of digits in every second byte
  // The upper 32 bits collect 12 * 1000000 + 56 * 100 from the first product and 34 * 10000 + 78
  // from the second, together 12345678; the shift drops the lower half.
  v = (((v & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
       (((v >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >>
      32;
  return static_cast<std::uint32_t>(v);
}

// The digits of a number summed as m := m * 10 + digit in doubles, one
// rounding per step. Below 2^53 every step is exact, so the sum is kept as
// an integer there, eight digits at a time while that cannot pass 2^53.
struct DigitSum {
  static constexpr std::uint64_t kExact = std::uint64_t{1} << 53;
  std::uint64_t whole = 0;
  double inexact = 0;
  bool exact = true;

  // Adds the run of digits at p; returns how many there were.
  int add(const char*& p, const char* end) {
    const char* const start = p;
    // The limit is 90071992, so the largest result of a step is 9007199199999999, still below 2^53
    // = 9007199254740992.
    while (exact && end - p >= 8 && whole < kExact / 100000000u) {
      const std::uint64_t w = Word8(p);
      if (!EightDigits(w)) break;
      whole = whole * 100000000u + EightDigitValue(w);
      p += 8;
    }
    // Characters below '0' wrap to large unsigned values, so one comparison rejects both sides of
    // the digit range.
    for (; p < end && static_cast<unsigned char>(*p - '0') < 10; ++p) {
      const unsigned digit = static_cast<unsigned>(*p - '0');
      if (exact) {
        // whole is below 2^53, so this product cannot overflow 64 bits. When the result is too
        // large, whole is left alone and the same digit is added in doubles below.
        const std::uint64_t next = whole * 10 + digit;
        if (next < kExact) {
          whole = next;
          continue;
        }
        exact = false;
        inexact = static_cast<double>(whole);
      }
      inexact = inexact * 10 + digit;
    }
    return static_cast<int>(p - start);
  }
  double value() const { return exact ? static_cast<double>(whole) : inexact; }
};

}  // namespace

// Accepts an optional sign, digits with an optional point, and an optional exponent; ".5" and "5."
// pass, a lone "." or any surrounding blank does not. On failure value is 0, and outOfRange tells
// a number that is too large from text that is no number.
bool DxfParseReal(std::string_view text, float& value, bool& outOfRange) {
  value = 0;
  outOfRange = false;
  const char* p = text.data();
  const char* const end = p + text.size();
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  DigitSum sum;
  int digits = sum.add(p, end), exponent = 0;
  if (p < end && *p == '.') {
    ++p;
    // The fraction continues the same sum, and its length becomes a negative exponent: "12.5"
    // gives 125 with exponent -1. With "1.25e1" it is 125 with -2 + 1 = -1, again 12.5.
    const int fraction = sum.add(p, end);
    digits += fraction;
    exponent = -fraction;
  }
  if (digits == 0) return false;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool expNegative = false;
    if (p < end && (*p == '+' || *p == '-')) expNegative = *p++ == '-';
    int e = 0, expDigits = 0;
    // Further exponent digits are read but no longer added once e reaches 100000, so a long
    // exponent cannot overflow the int.
    for (; p < end && static_cast<unsigned char>(*p - '0') < 10; ++p, ++expDigits)
      if (e < 100000) e = e * 10 + (*p - '0');
    if (expDigits == 0) return false;
    exponent += expNegative ? -e : e;
  }
  if (p != end) return false;
  const double mantissa = sum.value();
  double v;
  if (exponent >= 0 && exponent <= 22)
    v = mantissa * kPow10[exponent];
  else if (exponent < 0 && exponent >= -22)
    v = mantissa / kPow10[-exponent];
  else
    v = mantissa * std::pow(10.0, exponent);
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
    outOfRange = true;
    return false;
  }
  value = static_cast<float>(negative ? -v : v);
  return true;
}

DxfReader::DxfReader(DxfOutput& output) : out_(output) {
  buffer_.reserve(1000);
}

// The entity is found by index each time because the vectors move their elements when they grow.
// The pointer returned holds only until a block or entity is added.
DxfEntity* DxfReader::current() {
  if (!haveCurrent_) return nullptr;
  if (curBlock_ < 0) return &work_;
  return &blocks_[curBlock_].entities[curEntity_];
}

// Starts an entity with default fields and directs the following groups to it. It can refuse,
// leaving no current entity, so callers check current() before filling in fields.
void DxfReader::newEntity(std::uint8_t kind) {
  DxfEntity* e = nullptr;
  if (!entities_) {
    // Before the ENTITIES section entities belong to the block defined last.
    if (blocks_.empty() || blockEntities_ >= kDxfBlockEntityLimit) {
      if (!blocks_.empty()) flags |= kDxfInsertRefused;
      haveCurrent_ = false;
      return;
    }
    curBlock_ = static_cast<int>(blocks_.size()) - 1;
    blocks_.back().entities.emplace_back();
    curEntity_ = static_cast<int>(blocks_.back().entities.size()) - 1;
    ++blockEntities_;
    e = &blocks_.back().entities.back();
  } else {
    curBlock_ = -1;
    curEntity_ = -1;
    e = &work_;
  }
  *e = DxfEntity{};
  e->kind = kind;
  // A new entity ends any polyline a broken file left open.
  if (kind != kDxfVertex) vertexFlag_ = false;
  if (kind == kDxfText) e->X3 = e->Y3 = e->Z3 = 0;
  haveCurrent_ = true;
  finished_ = false;
  state_ = 6;
}

// Passes the current entity on once; finished_ stops a second pass over the same one. An insert is
// copied into the block being defined or expanded to output, depending on whether ENTITIES has
// begun.
void DxfReader::finishCurrent() {
  if (!haveCurrent_ || finished_) return;
  DxfEntity* e = current();
  // Only the polyline's first point is known so far; the same entity receives its end point from
  // the next vertex.
  if (e->kind == kDxfVertex && !vertexFlag_) return;
  finished_ = true;
  if (e->kind == kDxfNone) return;
  if (e->kind == kDxfInsert) {
    // The insert named an unknown block; the flag was set when the name was read.
    if (e->block < 0) return;
    const DxfBlock& b = blocks_[e->block];
    // For an insert, X3 and Y3 hold the scales from groups 41 and 42, and X4 the rotation from
    // group 50, already in radians.
    DxfTransform t{b.baseX, b.baseY, e->X1, e->Y1, e->X3, e->Y3, e->X4};
    if (!entities_)
      copyBlockInto(e->block, t);
    else
      expandInsert(e->block, e->lineType, t);
    return;
  }
  transformEntity(*e, entities_, DxfTransform{});
}

// Groups 0, 2 and 9 are handled in any state, since they name things or change the state; the
// others mean what the current state makes of them. State 0 ignores them.
void DxfReader::group(std::int16_t code, const std::string& value, float number) {
  if (ended()) return;
  switch (code) {
    case 0:
      group0(value);
      return;
    case 2:
      group2(value);
      return;
    case 9:
      if (value == "$EXTMIN")
        state_ = 8;
      else if (value == "$EXTMAX")
        state_ = 9;
      else if (value == "$LTSCALE")
        state_ = 7;
      else if (value == "$DWGCODEPAGE")
        state_ = 5;
      else
        state_ = 0;
      return;
    default:
      break;
  }
  switch (state_) {
    case 1:
      if (blocks_.empty()) return;
      if (code == 10) blocks_.back().baseX = number;
      if (code == 20) blocks_.back().baseY = number;
      if (code == 30) blocks_.back().baseZ = number;
      return;
    case 8:
    case 9: {
      float* ext = state_ == 8 ? extMin_ : extMax_;
      if (code == 10) ext[0] = number;
      if (code == 20) ext[1] = number;
      if (code == 30) ext[2] = number;
      return;
    }
    case 5: {
      // Upper case makes the match independent of spelling: "dos437" gives class 0, "dos850" class
      // 1 and "ANSI_1252" class 2.
      std::string v = UpperCaseAscii(value);
      if (v == "UNDEFINED" || v.find("DOS4") != std::string::npos)
        codePageClass = 0;
      else if (v.find("DOS8") != std::string::npos)
        codePageClass = 1;
      else
        codePageClass = 2;
      return;
    }
    case 7:
      if (code == 40) lineTypeScale = number;
      return;
    case 4:
      if (lineTypes.empty()) return;
      if (code == 40) lineTypes.back().patternLength = number;
      // A pattern holds twelve dashes; further ones are ignored.
      if (code == 49 && lineTypes.back().dashes.size() < 12)
        lineTypes.back().dashes.push_back(number);
      if (code == 73) lineTypes.back().elements = static_cast<std::uint8_t>(RoundInt(number));
      return;
    case 3:
      if (code == 6 && !layers_.empty()) layers_.back().lineType = lineTypeIndex(value);
      return;
    case 2:
      if (code == 3 && !styles_.empty()) styles_.back().fontFile = value;
      return;
    case 10:
      if (code == 10) offX_ = number;
      if (code == 20) offY_ = number;
      if (code == 30) offZ_ = number;
      // Bit 0 marks a closed polyline. Any nonzero value also drops the offset read so far, which
      // would otherwise be added to each vertex.
      if (code == 70) {
        int v = RoundInt(number);
        polyClosed_ = (v & 1) != 0;
        if (v != 0) offX_ = offY_ = offZ_ = 0;
      }
      return;
    case 6:
      entityGroup(code, value, number);
      return;
    default:
      return;
  }
}

void DxfReader::group0(const std::string& value) {
  // Must come before the dispatch: newEntity clears the working record, and chainVertex expects
  // the segment so far to be finished.
  finishCurrent();
  // Compared as views: a length that differs ends a comparison at once.
  const std::string_view kind(value);
  if (kind == "SECTION" || kind == "ATTRIB" || kind == "ENDBLK" || kind == "ENDTAB" ||
      kind == "ATTDEF") {
    state_ = 0;
    if (kind == "SECTION") {
      inEntitySection_ = false;
      ++sections;
    }
    if (kind == "ENDBLK") inBlock_ = false;
  } else if (kind == "BLOCK") {
    inBlock_ = true;
    blocks_.emplace_back();
    haveCurrent_ = false;
    state_ = 1;
  } else if (kind == "STYLE") {
    state_ = 2;
  } else if (kind == "LAYER") {
    state_ = 3;
  } else if (kind == "LTYPE") {
    state_ = 4;
  } else if (kind == "LINE") {
    newEntity(kDxfLine);
  } else if (kind == "3DLINE") {
    newEntity(kDxfLine);
    flags |= kDxf3DEntities;
  } else if (kind == "SOLID" || kind == "TRACE") {
    newEntity(kDxfSolid);
    flags |= kDxf3DEntities;
  } else if (kind == "CIRCLE") {
    newEntity(kDxfCircle);
  } else if (kind == "ARC") {
    newEntity(kDxfArc);
  } else if (kind == "POINT") {
    newEntity(kDxfPoint);
  } else if (kind == "INSERT") {
    newEntity(kDxfInsert);
  } else if (kind == "TEXT") {
    newEntity(kDxfText);
  } else if (kind == "POLYLINE") {
    // State 10 lasts until the first VERTEX, whose newEntity sets state 6; that is how first and
    // later vertices are told apart.
    state_ = 10;
    vertexFlag_ = false;
    haveCurrent_ = false;
  } else if (kind == "VERTEX" && state_ == 10) {
    newEntity(kDxfVertex);
    pendingBulge_ = 0;
    vertexFlag_ = false;
  } else if (kind == "VERTEX") {
    chainVertex();
  } else if (kind == "SEQEND") {
    endPolyline();
  } else if (kind == "EOF") {
    ended_ = true;
  } else {
    // With no current entity, entityGroup drops the groups of the unknown kind instead of adding
    // them to the entity before it.
    haveCurrent_ = false;
    vertexFlag_ = false;
    if (kind == "ENDSEC")
      inEntitySection_ = inBlock_ = false;
    else if (inEntitySection_ || inBlock_)
      countSkipped(value);
  }
}

// The list grows to eight names plus one collective entry. A ninth kind adds "..." with count 1,
// and from then on other new kinds raise that last count.
void DxfReader::countSkipped(const std::string& kind) {
  flags |= kDxfSkippedKinds;
  const std::string name = Cut31(kind);
  for (DxfSkippedKind& k : skippedKinds)
    if (k.name == name) {
      ++k.count;
      return;
    }
  if (skippedKinds.size() < kDxfSkippedKindNames)
    skippedKinds.push_back(DxfSkippedKind{name, 1});
  else if (skippedKinds.size() == kDxfSkippedKindNames)
    skippedKinds.push_back(DxfSkippedKind{"...", 1});
  else
    ++skippedKinds.back().count;
}

// Turns vertices into segments. For points A, B, C the second VERTEX only notes A as the first
// point, so B's coordinates become the end of A-B; the third opens a new segment starting at B.
void DxfReader::chainVertex() {
  DxfEntity* e = current();
  if (!e || e->kind != kDxfVertex) {
    haveCurrent_ = false;
    return;
  }
  if (!vertexFlag_) {
    firstX_ = e->X1;
    firstY_ = e->Y1;
    vertexFlag_ = true;
    return;
  }
  // The segment so far was finished by this group 0; the next one starts at
  // the last vertex. Inside a block it is a new list entry, so that every
  // segment of the polyline is kept.
  newEntity(kDxfVertex);
  if (DxfEntity* s = current()) {
    s->X1 = lastX_;
    s->Y1 = lastY_;
    // A bulge belongs to the segment that starts at its vertex, so the one read with the previous
    // vertex was held back for this segment.
    s->X4 = pendingBulge_;
  }
  pendingBulge_ = 0;
}

// A closed polyline gets one more segment from its last point back to its first. With a single
// vertex vertexFlag_ is still false and nothing is added.
void DxfReader::endPolyline() {
  DxfEntity* last = current();
  if (polyClosed_ && vertexFlag_ && last && last->kind == kDxfVertex) {
    // Copied out first, because newEntity clears the working record or may move the block's list,
    // and last would then point to lost data.
    std::uint8_t layer = last->layer, lineType = last->lineType;
    std::string layerName = last->layerName;
    float z = last->Z1;
    newEntity(kDxfVertex);
    if (DxfEntity* s = current()) {
      s->X1 = lastX_;
      s->Y1 = lastY_;
      s->X2 = firstX_;
      s->Y2 = firstY_;
      s->Z1 = z;
      s->X4 = pendingBulge_;
      s->layer = layer;
      s->layerName = layerName;
      s->lineType = lineType;
      // No further groups describe this segment, so it is finished here rather than at the next
      // group 0.
      finishCurrent();
    }
  }
  haveCurrent_ = false;
  polyClosed_ = false;
  state_ = 0;
  offX_ = offY_ = offZ_ = 0;
  vertexFlag_ = false;
  pendingBulge_ = 0;
}

void DxfReader::group2(const std::string& value) {
  switch (state_) {
    case 1:
      if (!blocks_.empty()) blocks_.back().name = Cut31(value);
      return;
    case 0:
      if (value == "ENTITIES") {
        // Unlike inEntitySection_, this is not cleared at ENDSEC; it switches entities from block
        // storage to output.
        entities_ = true;
        inEntitySection_ = true;
        haveCurrent_ = false;
        writeBounds();
      }
      return;
    case 6:
      if (DxfEntity* e = current(); e && e->kind == kDxfInsert) {
        e->block = blockIndex(value);
        if (e->block < 0) flags |= kDxfUnknownBlock;
      }
      return;
    case 2:
      styles_.push_back(DxfStyle{Cut31(value), {}});
      return;
    case 3:
      layers_.push_back(DxfLayer{Cut31(value), 255});
      return;
    case 4:
      lineTypes.push_back(DxfLineType{Cut31(value), 0, 0, {}});
      return;
    default:
      return;
  }
}

// The entity's fields are shared between kinds: X2 is an end point for a line but the value of
// group 40 for a text or circle. The checks on kind keep one meaning from overwriting another.
void DxfReader::entityGroup(std::int16_t code, const std::string& value, float number) {
  DxfEntity* e = current();
  if (!e) return;
  const bool text = e->kind == kDxfText;
  const bool vertex = e->kind == kDxfVertex;
  switch (code) {
    case 1:
      if (text) e->text = value;
      break;
    case 6:
      e->lineType = lineTypeIndex(value);
      break;
    case 7:
      if (text) e->Y2 = styleIndex(value);
      break;
    case 8:
      e->layer = layerIndex(value);
      e->layerName = Cut31(value);
      break;
    case 10:
      // Once the first point is noted, coordinates set the segment's end. lastX_ and lastY_ follow
      // each vertex, as the next segment starts there.
      if (vertexFlag_) {
        e->X2 = lastX_ = number + offX_;
      } else {
        e->X1 = number + offX_;
        lastX_ = e->X1;
      }
      break;
    case 20:
      if (vertexFlag_) {
        e->Y2 = lastY_ = number + offY_;
      } else {
        e->Y1 = number + offY_;
        lastY_ = e->Y1;
      }
      break;
    case 30:
      // A text keeps its horizontal alignment from group 72 in Z1, so a height must not replace
      // it.
      if (!text) e->Z1 = number + offZ_;
      break;
    case 11:
      if (text)
        e->Y3 = number;
      else
        e->X2 = number;
      break;
    case 21:
      if (text)
        e->Z3 = number;
      else
        e->Y2 = number;
      break;
    case 31:
      if (!text) e->Z2 = number;
      break;
    case 12:
      e->X3 = number;
      break;
    case 22:
      e->Y3 = number;
      break;
    case 13:
      e->X4 = number;
      break;
    case 23:
      e->Y4 = number;
      break;
    case 38:
    case 39:
      if (!text) e->Z1 = e->Z2 = number;
      break;
    case 40:
      // For a vertex X2 is the end point of the segment.
      if (!vertex) e->X2 = number;
      break;
    case 41:
      e->X3 = number;
      break;
    case 43:
      e->Z3 = number;
      break;
    case 42:
      if (vertex) {
        if (vertexFlag_)
          pendingBulge_ = number;
        else
          e->X4 = number;
      } else {
        e->Y3 = number;
      }
      break;
    case 50:
      // Angles arrive in degrees and are kept in radians: 90 becomes about 1.5708.
      e->X4 = number * static_cast<float>(std::numbers::pi / 180.0);
      break;
    case 51:
      e->Y4 = number * static_cast<float>(std::numbers::pi / 180.0);
      break;
    case 230:
      if (e->kind == kDxfArc || e->kind == kDxfCircle) e->extrusionZ = number;
      break;
    case 67:
      if (entities_) e->kind = kDxfNone;
      break;
    case 72: {
      // Values 4 and 5 fold onto 1 and 2; anything outside 0 to 5 leaves Z1 unchanged.
      static const float kHorizontal[] = {0, 1, 2, 3, 1, 2};
      int v = RoundInt(number);
      if (v >= 0 && v <= 5) e->Z1 = kHorizontal[v];
      break;
    }
    case 73: {
      int v = RoundInt(number);
      if (v == 0 || v == 1) e->Z2 = 0;
      if (v == 2) e->Z2 = 1;
      if (v == 3) e->Z2 = 2;
      break;
    }
    default:
      break;
  }
}

// An unknown name gives 0, which is also the index of the first layer; only the flag shows the
// difference.
std::uint8_t DxfReader::layerIndex(const std::string& name) {
  std::string n = Cut31(name);
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].name == n) return static_cast<std::uint8_t>(i);
  flags |= kDxfUnknownLayer;
  return 0;
}

std::uint8_t DxfReader::styleIndex(const std::string& name) {
  std::string n = Cut31(name);
  for (std::size_t i = 0; i < styles_.size(); ++i)
    if (styles_[i].name == n) return static_cast<std::uint8_t>(i);
  flags |= kDxfUnknownStyle;
  return 0;
}

// BYBLOCK gives 0 wherever it stands in the table, the same value as an unknown name, but without
// setting the flag.
std::uint8_t DxfReader::lineTypeIndex(const std::string& name) {
  std::string n = Cut31(name);
  for (std::size_t i = 0; i < lineTypes.size(); ++i)
    if (lineTypes[i].name == n)
      return lineTypes[i].name == "BYBLOCK" ? 0 : static_cast<std::uint8_t>(i);
  flags |= kDxfUnknownLineType;
  return 0;
}

// Returns -1 for an unknown name, since 0 is a valid block; the caller sets the flag. A block
// still being defined is found too once its name is read.
int DxfReader::blockIndex(const std::string& name) {
  std::string n = Cut31(name);
  for (std::size_t i = 0; i < blocks_.size(); ++i)
    if (blocks_[i].name == n) return static_cast<int>(i);
  return -1;
}

// Buffered records are written before the tables go. lineTypes and skippedKinds stay, as they are
// public results for the caller.
void DxfReader::finish() {
  flushRecords();
  blocks_.clear();
  styles_.clear();
  layers_.clear();
}

}  // namespace pelo
