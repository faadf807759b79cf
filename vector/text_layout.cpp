/*
 * Measures one line of text, computes its outline and places its glyphs, straight or along a
 * circular arc. MeasureTextLine settles the width factor or the total width,
 * ComputeTextObjectFrame turns the result into corners and arcs, and LayoutTextLine walks the text
 * again from the first corner. Both walks share LineState and Printable, so the measured width and
 * the drawn width follow from the same rules. The order matters: the layout relies on the width
 * values and the frame that the earlier steps left. TextObjectToVectors wraps the layout for text
 * of width kind "T" and for mirrored text.
 */
#include "vector/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/file_slots.h"
#include "platform/path_slot_walk.h"
#include "platform/plane_geometry.h"
#include "platform/world_view.h"
#include "vector/hze_font.h"

namespace pelo {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

// Tells the codes that act on the line state from the other codes below 32. Control uses it to
// ignore unknown codes, and Printable uses it to look past toggles when it searches for the next
// letter to kern with.
bool IsTableControl(std::uint8_t c) {
  switch (c) {
    case kTextVerticalShear:
    case kTextSlant:
    case kTextSpacing:
    case kTextEnlarge:
    case kTextReduce:
    case kTextHalfStepForward:
    case kTextHalfStepBack:
    case kTextWiden:
    case kTextSuperscript:
    case kTextSubscript:
      return true;
    default:
      return false;
  }
}

// Capital letters for mode "G": the small letter's capital, or 0.
std::uint8_t CapitalOf(std::uint8_t c) {
  // The codes from 0x81 up are single-byte accented letters, whose capitals lie at no fixed
  // distance and so need a table.
  if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 'a' + 'A');
  switch (c) {
    case 0x81:
      return 0x9A;
    case 0x82:
      return 0x90;
    case 0x84:
      return 0x8E;
    case 0x86:
      return 0x8F;
    case 0x91:
      return 0x92;
    case 0x94:
      return 0x99;
    default:
      return 0;
  }
}

// The toggles of one line and what they change.
struct LineState {
  // Held by reference, so the settings must outlive the line state.
  const SldHeaderRecord& h;
  double base;     // the size before small capitals
  double w;        // the width factor the line starts with
  double width;    // the current width factor
  double spacing;  // the spacing term
  double objectSpacing;
  double height;
  // Indexed directly by the control code; the IsTableControl test in Control keeps the index below
  // 32.
  bool on[32] = {};
  double shearX;
  double shearY = 0;
  double slant;
  double baseline = 0;

  LineState(const SldHeaderRecord& settings, const TextObjectRecord& t, double widthFactor)
      : h(settings),
        base(t.LetterHeight / 10.0),
        w(widthFactor),
        width(widthFactor),
        spacing(t.LetterSpacing),
        objectSpacing(t.LetterSpacing),
        height(t.LetterHeight),
        shearX(std::tan(t.SlantAngle * kDeg)),
        slant(t.SlantAngle) {}

  // Applies a control code; returns the step along the line (half steps)
  // and changes the baseline offset for the shifts.
  double Control(std::uint8_t c) {
    // Half steps are moves and not toggles, so they return before a flag is flipped. With a letter
    // height of 10 and a width factor of 1, base is 1 and the step is 0.5.
    if (c == kTextHalfStepForward) return 0.5 * base * width;
    if (c == kTextHalfStepBack) return -0.5 * base * width;
    if (!IsTableControl(c)) return 0;
    // Flips the flag and keeps the new state: the first occurrence of a code switches its effect
    // on, the next one switches it off.
    const bool now = (on[c] = !on[c]);
    switch (c) {
      case kTextVerticalShear:
        shearY = now ? std::tan(h.TextSv * kDeg) : 0.0;
        break;
      case kTextSlant:
        // The added slant is summed as an angle before the tangent is taken; adding two tangents
        // would give a different slope.
        shearX = std::tan((slant + (now ? h.TextNe : 0.0f)) * kDeg);
        break;
      case kTextSpacing:
        spacing = objectSpacing * base * w * (now ? h.TextVe / 100.0 : 1.0);
        break;
      case kTextEnlarge:
        // Switching off divides by the same factor instead of restoring a saved size, so enlarging
        // and reducing may overlap in any order. With TextGr 150 and TextKl 50, base 1 becomes
        // 1.5, then 0.75, and ending the enlargement leaves 0.5. The test for 0 prevents a
        // division by zero and a size that could not be recovered.
        if (h.TextGr != 0) base = now ? base * h.TextGr / 100.0 : base / (h.TextGr / 100.0);
        break;
      case kTextReduce:
        if (h.TextKl != 0) base = now ? base * h.TextKl / 100.0 : base / (h.TextKl / 100.0);
        break;
      case kTextWiden:
        // Computed from the starting factor w and not from the current width, so repeated toggling
        // cannot build up rounding errors.
        width = now ? w * h.TextVe / 100.0 : w;
        break;
      case kTextSuperscript:
        // The shift is a share of the letter height of the object, whatever enlarging or reducing
        // is active: height 10 with TextHo 50 raises the baseline by 5. Because the shifts are
        // added, superscript and subscript can be active together.
        baseline += (now ? 1 : -1) * height * h.TextHo / 100.0;
        break;
      case kTextSubscript:
        baseline -= (now ? 1 : -1) * height * h.TextTi / 100.0;
        break;
    }
    return 0;
  }
};

// One printable character of a line: its code after capital conversion,
// its size, advance and the kerning term that follows it.
struct Glyph {
  std::uint8_t code;
  double size;
  double advance;
  double kerning;
};

// Builds the measures of the character at place i under the current toggles. The font must already
// be selected, since the advance and the kerning come from the current font.
Glyph Printable(const LineState& s, const TextObjectRecord& t, std::string_view text,
                std::size_t i) {
  Glyph g{static_cast<std::uint8_t>(text[i]), s.base, 0, 0};
  if (t.LetterMode == 'G') {
    if (const std::uint8_t capital = CapitalOf(g.code)) {
      g.code = capital;
      // Small capitals: a letter that was converted is drawn at TextKl percent of the current
      // size, while a letter that was a capital already keeps the full size.
      g.size = s.base * s.h.TextKl / 100.0;
    }
  }
  g.advance = GlyphAdvance(g.code) * g.size * s.width;
  if (g.code == ' ') g.advance *= s.h.TextWa;
  // Control codes between two letters take no part in kerning, so the search runs on to the next
  // other character. At the end of the text next stays -1 and only the spacing term remains.
  int next = -1;
  for (std::size_t j = i + 1; j < text.size(); ++j) {
    const auto c = static_cast<std::uint8_t>(text[j]);
    if (!IsTableControl(c)) {
      next = c;
      break;
    }
  }
  const double kern = next < 0 ? 0 : KerningAmount(g.code, next) / 10.0;
  // Kerning and spacing scale with the size and the width factor just as the advance does, so the
  // gaps grow with the letters.
  g.kerning = (kern + s.spacing) * g.size * s.width;
  return g;
}

// Empty text has no width, and a length over 100 is outside what a text object may hold; both are
// left alone by measuring and layout.
bool Unlaid(const TextObjectRecord& t) {
  const std::uint8_t len = t.Text.len;
  return len == 0 || len > 100;
}

// Rotates in double precision and rounds once at the end; the frame stores floats, which cannot be
// passed as the double references that RotatePointPolar is given here.
void Turn(float& x, float& y, double cx, double cy, double angle) {
  double px = x, py = y;
  RotatePointPolar(px, py, cx, cy, angle);
  x = static_cast<float>(px);
  y = static_cast<float>(py);
}

// Continues from the current pen position, so the caller must have moved to the start of the arc.
// The number of points follows the radius on the screen within the two limits: 10 points per
// radian over a quarter circle give n = 15, hence 14 points between and the exact end point.
void DrawArcPolyline(double cx, double cy, double r, double start, double sweep) {
  double perRadian = r * ScaleY / 30.0;
  perRadian = std::clamp<double>(perRadian, ArcPointsMin, ArcPointsMax);
  const int n = static_cast<int>(perRadian * std::fabs(sweep));
  // A very short arc still gets its middle point, so that it does not collapse into its chord.
  if (n < 3) {
    const double a = start + sweep / 2;
    WorldLineTo(static_cast<float>(cx + r * std::cos(a)), static_cast<float>(cy + r * std::sin(a)));
  } else {
    for (int i = 1; i < n; ++i) {
      const double a = start + sweep * i / n;
      WorldLineTo(static_cast<float>(cx + r * std::cos(a)),
                  static_cast<float>(cy + r * std::sin(a)));
    }
  }
  const double a = start + sweep;
  WorldLineTo(static_cast<float>(cx + r * std::cos(a)), static_cast<float>(cy + r * std::sin(a)));
}

}  // namespace

// Walks the line once, adding advances and steps, and then applies the width kind. "B" fits the
// text to the total width by setting the factor, "T" only narrows text that is too wide, and any
// other kind takes the measured width as the total. Unlaid text gives width 0 and leaves the
// object unchanged.
void MeasureTextLine(const SldHeaderRecord& h, TextObjectRecord& t, float& height, float& width) {
  height = t.LetterHeight;
  width = 0;
  if (Unlaid(t)) return;
  HzeFontSelect(t.FontFile.view());
  // Kind "B" is measured at factor 1, so that the quotient below is the whole new factor and does
  // not depend on the one stored before.
  const double f = t.WidthKind == 'B' ? 1.0 : t.WidthFactor;
  LineState s(h, t, f);
  const std::string text = t.Text.str();
  double measured = 0, last = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<std::uint8_t>(text[i]);
    if (c < 32) {
      measured += s.Control(c);
      continue;
    }
    const Glyph g = Printable(s, t, text, i);
    measured += g.advance + g.kerning;
    last = g.kerning;
  }
  // Kerning and spacing stand between letters, so the term behind the last letter is taken off
  // again.
  measured -= last;
  // Keeps the width away from zero, because the quotients below and the angle per unit of length
  // in LayoutTextLine divide by it.
  if (std::fabs(measured) < 0.01) measured = 0.01;
  const float total = t.TotalWidth;
  switch (t.WidthKind) {
    case 'B':
      // A total width of 80 for a line measured as 100 gives the factor 0.8.
      t.WidthFactor = measured > 0 ? static_cast<float>(total / measured) : 1.0f;
      width = total;
      break;
    case 'T':
      // Only shrinks: with factor 1, a measured 125 and a total of 100 the factor becomes 0.8,
      // while a line measured as 60 keeps its factor.
      if (measured > total) t.WidthFactor = static_cast<float>(t.WidthFactor * total / measured);
      width = total;
      break;
    default:
      t.TotalWidth = static_cast<float>(measured);
      width = static_cast<float>(measured);
      break;
  }
}

// Computes the outline from position, angle, side, alignment and arc radius. It also changes the
// object, since the measuring inside may set its width factor or total width; callers that keep
// the object must store it as well.
void ComputeTextObjectFrame(const SldHeaderRecord& h, TextObjectRecord& t, TextFrame& frame,
                            int rasterMode, ColorCode color, bool draw) {
  if (draw) DrawTextFrame(frame, color, rasterMode);
  float H = 0, W = 0;
  MeasureTextLine(h, t, H, W);
  const double s = t.Angle * kDeg;
  const bool sideN = t.Side == 'N';
  const std::uint8_t align = t.Alignment;
  // The alignment byte holds two things: the low six bits name the letter L, R or Z, and the top
  // two bits tell which height of the text lies at the position. For example, 76 is "L" at the
  // baseline, 140 is "L" at half height and 204 is "L" at full height.
  const int letter = align & 0x3F;
  const int heightBits = align & 0xC0;
  const double lift = heightBits == 0xC0 ? H : heightBits == 0x80 ? H / 2.0 : 0.0;
  double r = std::fabs(t.ArcRadius);
  double px = t.X, py = t.Y;
  // With a negative radius the position is the centre of the circle. It is moved out to the rim
  // here, and the radius is shortened by the lift because the step below moves the point inwards
  // by that amount; the centre thus stays in place.
  if (t.ArcRadius < 0) {
    const double j = sideN ? s + kPi / 2 : s - kPi / 2;
    px += r * std::cos(j);
    py += r * std::sin(j);
    r -= lift;
  }
  const bool arc = r != 0;
  // Straight text of side "P" and arc text of side "N" move one way.
  const double sign = (arc == sideN) ? 1.0 : -1.0;
  // Moves the position across the writing direction. For upright text at angle 0 with height 10
  // and full-height alignment, the baseline comes to lie 10 below the position.
  px += sign * std::sin(s) * lift;
  py += sign * -std::cos(s) * lift;

  frame.OnArc = arc ? 1 : 0;
  if (!arc) {
    frame.ArcARadius = frame.ArcAStart = frame.ArcASweep = 0;
    frame.ArcBRadius = frame.ArcBStart = frame.ArcBSweep = 0;
    double x1;
    if (letter == ('L' & 0x3F))
      x1 = px;
    else if (letter == ('R' & 0x3F))
      x1 = px - W;
    else if (letter == ('Z' & 0x3F))
      x1 = px - W / 2.0;
    else {
      // With an unknown alignment letter the corners stay as they were, so drawing the frame again
      // puts back the outline drawn at the start.
      if (draw) DrawTextFrame(frame, color, rasterMode);
      return;
    }
    // A slanted line leans over its box, so the top edge is shifted by the slope times the height.
    const double slantShift = std::tan(t.SlantAngle * kDeg) * H;
    const double c[4][2] = {
        {x1, py}, {x1 + W, py}, {x1 + W + slantShift, py + H}, {x1 + slantShift, py + H}};
    for (int i = 0; i < 4; ++i) {
      frame.Corner[i][0] = static_cast<float>(c[i][0]);
      frame.Corner[i][1] = static_cast<float>(c[i][1]);
    }
    // The box is built level and then turned about the lifted position; side "N" adds half a turn.
    if (s != 0 || sideN) {
      const double turn = s + (sideN ? kPi : 0.0);
      for (int i = 0; i < 4; ++i) {
        float x = frame.Corner[i][0], y = frame.Corner[i][1];
        Turn(x, y, px, py, turn);
        frame.Corner[i][0] = x;
        frame.Corner[i][1] = y;
      }
    }
  } else {
    // The angle the text covers is arc length over radius: a width of 100 on radius 50 spans 2
    // radians.
    const double C = W / r;
    double a0;
    double ra, rb, sweepA;
    double cx, cy;
    // Side "N" runs clockwise with the letter tops pointing outwards, side "P" runs
    // counter-clockwise with the tops pointing to the centre. Hence the baseline radius is the
    // smaller one here and the larger one in the other branch. Centred text starts half its angle
    // before the direction of the position.
    if (sideN) {
      const double j = s + kPi / 2;
      cx = px - r * std::cos(j);
      cy = py - r * std::sin(j);
      ra = r;
      rb = r + H;
      sweepA = -C;
      a0 = letter == ('L' & 0x3F) ? j : letter == ('R' & 0x3F) ? j + C : j + C / 2;
    } else {
      const double j = s - kPi / 2;
      cx = px - r * std::cos(j);
      cy = py - r * std::sin(j);
      ra = r + H;
      rb = r;
      sweepA = C;
      a0 = letter == ('L' & 0x3F) ? j : letter == ('R' & 0x3F) ? j - C : j - C / 2;
    }
    if (letter != ('L' & 0x3F) && letter != ('R' & 0x3F) && letter != ('Z' & 0x3F)) {
      std::memset(&frame, 0, sizeof frame);
      if (draw) DrawTextFrame(frame, color, rasterMode);
      return;
    }
    const double a1 = a0 + sweepA;
    auto put = [&](int i, double radius, double a) {
      frame.Corner[i][0] = static_cast<float>(cx + radius * std::cos(a));
      frame.Corner[i][1] = static_cast<float>(cy + radius * std::sin(a));
    };
    // The corners run around the outline: along the baseline, across, and back along the tops. Arc
    // B therefore starts at the end angle of arc A and has the opposite sweep.
    put(0, ra, a0);
    put(1, ra, a1);
    put(2, rb, a1);
    put(3, rb, a0);
    frame.ArcARadius = static_cast<float>(ra);
    frame.ArcAStart = static_cast<float>(a0);
    frame.ArcASweep = static_cast<float>(sweepA);
    frame.ArcBRadius = static_cast<float>(rb);
    frame.ArcBStart = static_cast<float>(a1);
    frame.ArcBSweep = static_cast<float>(-sweepA);
  }
  if (draw) DrawTextFrame(frame, color, rasterMode);
}

// Places the glyphs one after another from the first corner of the frame. The frame must have been
// computed for this object, and its width factor and total width must already be settled. A total
// width of 0 ends the call, since the arc case divides by it.
void LayoutTextLine(const SldHeaderRecord& h, const TextObjectRecord& t, const TextFrame& frame,
                    std::int16_t slot, bool draw) {
  const float W = t.TotalWidth;
  if (Unlaid(t) || W == 0) return;
  HzeFontSelect(t.FontFile.view());
  LineState s(h, t, t.WidthFactor);
  const bool sideN = t.Side == 'N';
  const bool arc = frame.OnArc != 0;
  const double rotation = t.Angle * kDeg + (sideN ? kPi : 0.0);
  double ox = frame.Corner[0][0], oy = frame.Corner[0][1];
  // Converts a distance along the baseline into an angle; the sign of the sweep carries the
  // direction.
  const double k = arc ? frame.ArcASweep / W : 0.0;
  const double start = frame.ArcAStart;
  const double radiusA = frame.ArcARadius;
  double a = 0;
  double shownBaseline = 0;
  const std::string text = t.Text.str();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<std::uint8_t>(text[i]);
    if (c < 32) {
      const double step = s.Control(c);
      if (arc) {
        a += step;
      } else {
        ox += step * std::cos(rotation);
        oy += step * std::sin(rotation);
        // Only the change against the offset already applied is added. The origin moves with it,
        // so a superscript of 5 that ends brings the following letters back down by 5.
        const double shift = s.baseline - shownBaseline;
        ox -= shift * std::sin(rotation);
        oy += shift * std::cos(rotation);
        shownBaseline = s.baseline;
      }
      continue;
    }
    const Glyph g = Printable(s, t, text, i);
    GlyphRenderParams p{};
    p.Slot = slot;
    p.Code = g.code;
    p.Size = static_cast<float>(g.size);
    p.WidthFactor = static_cast<float>(s.width);
    p.ShearX = static_cast<float>(s.shearX);
    p.ShearY = static_cast<float>(s.shearY);
    p.CentredShear = arc ? 1 : 0;
    p.DrawNow = draw ? 1 : 0;
    if (!arc) {
      p.X = static_cast<float>(ox);
      p.Y = static_cast<float>(oy);
      p.Rotation = static_cast<float>(rotation);
      RenderGlyph(p);
      ox += (g.advance + g.kerning) * std::cos(rotation);
      oy += (g.advance + g.kerning) * std::sin(rotation);
      continue;
    }
    // The glyph is set by its middle, where it touches the arc as a tangent; placing it by its
    // left edge would tilt each letter off the curve.
    const double phi = (g.advance / 2 + a) * k + start;
    // Going from the first corner by the difference of two radius vectors avoids the need for the
    // centre, which the frame does not store.
    const double qx = frame.Corner[0][0] + radiusA * (std::cos(phi) - std::cos(start));
    const double qy = frame.Corner[0][1] + radiusA * (std::sin(phi) - std::sin(start));
    const double rot = phi + (sideN ? -kPi / 2 : kPi / 2);
    p.Rotation = static_cast<float>(rot);
    // RenderGlyph gets the left end of the baseline, so the point goes back half an advance along
    // the tangent; the baseline offset is applied along the normal.
    p.X = static_cast<float>(qx - g.advance / 2 * std::cos(rot) - s.baseline * std::sin(rot));
    p.Y = static_cast<float>(qy - g.advance / 2 * std::sin(rot) + s.baseline * std::cos(rot));
    RenderGlyph(p);
    a += g.advance + g.kerning;
  }
}

namespace {

// Copies the contours of a path file to the slot with their points in
// reverse order; other records pass through where they stand.
void CopyReversed(const char* scratch, std::int16_t slot) {
  std::int16_t in = 0;
  if (DatOpen(scratch, kDatPathOpen, in) == 0) return;
  std::vector<PathRecord> records;
  DatBuffers(kDatPathOpen, true);
  ForEachSlotBlock(in, [&](const PathRecord* block, std::int32_t done) {
    records.insert(records.end(), block, block + done);
    return true;
  });
  DatClose(in);
  std::vector<PathRecord> out;
  out.reserve(records.size());
  std::size_t i = 0;
  while (i < records.size()) {
    if (records[i].type != kPathMove) {
      out.push_back(records[i++]);
      continue;
    }
    std::size_t end = i + 1;
    while (end < records.size() && records[end].type == kPathDraw) ++end;
    // The last point comes first and becomes the move, so the contour a, b, c is written as a move
    // to c and draws to b and a.
    for (std::size_t j = end; j-- > i;)
      out.push_back(
          PathRecord{j + 1 == end ? kPathMove : kPathDraw, records[j].x, records[j].y, 0.0f});
    i = end;
  }
  for (std::size_t from = 0; from < out.size(); from += kDatBlockRecords) {
    const auto n =
        static_cast<std::int32_t>(std::min<std::size_t>(kDatBlockRecords, out.size() - from));
    // The blocks go out through the shared PathBlockBuffer, so the buffers stay claimed until the
    // last write is done.
    std::copy(out.begin() + from, out.begin() + from + n, PathBlockBuffer);
    std::int32_t done = 0;
    DatWrite(slot, n, done);
  }
  DatBuffers(kDatPathOpen, false);
}

}  // namespace

// Works on the caller's object and restores it from a copy at the end, because the new layout for
// kind "T" changes its width values.
void TextObjectToVectors(const SldHeaderRecord& h, TextObjectRecord& t, const TextFrame& frame,
                         std::int16_t slot, bool draw) {
  const TextObjectRecord saved = t;
  TextFrame laid = frame;
  if (t.WidthKind == 'T') {
    // A "T" frame is as wide as the allowed total even when the text is shorter. Laid out as "V",
    // a line measured as 60 within a total of 100 gets a frame of 60, so alignment and arc angles
    // follow the letters themselves.
    t.WidthKind = 'V';
    ComputeTextObjectFrame(h, t, laid, 13, 0, false);
  }
  // A negative width factor mirrors the glyphs and with them the turning sense of their contours.
  // Slot 0 writes no records, so nothing needs reversing there.
  if (!(t.WidthFactor < 0) || slot == 0) {
    LayoutTextLine(h, t, laid, slot, draw);
  } else {
    static constexpr const char* kScratch = "VekAR4.TMP";
    std::int16_t scratch = 0;
    // The scratch file is created anew for each mirrored object and closed before CopyReversed
    // opens it for reading. If it cannot be created, the object adds no contours to the slot.
    if (DatOpen(kScratch, kDatPathCreate, scratch) != 0) {
      LayoutTextLine(h, t, laid, scratch, draw);
      DatClose(scratch);
      CopyReversed(kScratch, slot);
    }
  }
  t = saved;
}

void DrawTextFrame(const TextFrame& frame, ColorCode color, int rasterMode) {
  SetRop(rasterMode);
  SetColor(color);
  // The corners as plain values: the frame is a packed record.
  float c[4][2];
  std::memcpy(c, frame.Corner, sizeof c);
  if (!frame.OnArc) {
    // A frame without width, such as one filled with zeros, is not drawn.
    if (c[0][0] == c[1][0] && c[0][1] == c[1][1]) {
      SetRop(13);
      return;
    }
    WorldMoveTo(c[0][0], c[0][1]);
    for (int i : {1, 2, 3, 0}) WorldLineTo(c[i][0], c[i][1]);
  } else {
    // The frame stores radii and angles but no centre, so it is found again from a corner that
    // lies on the arc.
    auto centreOf = [](float x, float y, double r, double a, double& cx, double& cy) {
      cx = x - r * std::cos(a);
      cy = y - r * std::sin(a);
    };
    double cx, cy;
    WorldMoveTo(c[0][0], c[0][1]);
    centreOf(c[0][0], c[0][1], frame.ArcARadius, frame.ArcAStart, cx, cy);
    DrawArcPolyline(cx, cy, frame.ArcARadius, frame.ArcAStart, frame.ArcASweep);
    WorldLineTo(c[2][0], c[2][1]);
    centreOf(c[2][0], c[2][1], frame.ArcBRadius, frame.ArcBStart, cx, cy);
    DrawArcPolyline(cx, cy, frame.ArcBRadius, frame.ArcBStart, frame.ArcBSweep);
    WorldLineTo(c[0][0], c[0][1]);
  }
  SetRop(13);
}

}  // namespace pelo
