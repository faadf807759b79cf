#include "nc/nc_arc_blocks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "nc/nc_block_writer.h"
#include "nc/nc_number_format.h"
#include "nc/nc_path_scan.h"
#include "nc/nc_spindle_feed.h"
#include "platform/number_format.h"
#include "platform/plane_geometry.h"
#include "platform/world_view.h"

namespace pelo {

namespace {

constexpr double kTwoPi = 6.283185307179586;

struct Arc {
  float sx, sy;  // start point
  float cx, cy;  // centre
  bool clockwise;
  float r;
  float a0;  // angle of the start point
  float sweep;
};

// The signed sweep from the start to e, at most one full turn either way; a
// full circle (start = end) counts one turn.
void Measure(Arc& a, const PathRecord& e) {
  a.r = static_cast<float>(std::hypot(double(e.x) - a.cx, double(e.y) - a.cy));
  float a1 = 0;
  AngleOnCircle(a.a0, a.sx, a.sy, a.cx, a.r, a.cy);
  AngleOnCircle(a1, e.x, e.y, a.cx, a.r, a.cy);
  double s = double(a1) - a.a0 + (a.clockwise ? -kTwoPi : kTwoPi);
  while (s > kTwoPi) s -= kTwoPi;
  while (s < -kTwoPi) s += kTwoPi;
  a.sweep = static_cast<float>(s);
}

float RoundedTo(float v, double steps) {
  if (!std::isfinite(v)) return v;
  return static_cast<float>(std::nearbyint(double(v) * steps) / steps);
}

// The end words: x and y of e rounded to the arc resolution of the row, each
// written only when it moved (always for a row with ArcEndAlways).
std::string EndWords(NcWriterState& st, PathRecord& e) {
  const NcDialectInfo& row = NcSequenceRow(st);
  const double steps = row.ArcEndSteps;
  const bool always = row.ArcEndAlways;
  std::string words;
  e.x = RoundedTo(e.x, steps);
  if (e.x != st.LastPosition.x || always) {
    st.LastPosition.x = e.x;
    NcAppendXWord(st, e.x, words);
  }
  e.y = RoundedTo(e.y, steps);
  if (e.y != st.LastPosition.y || always) {
    st.LastPosition.y = e.y;
    NcAppendYWord(st, e.y, words);
  }
  return words;
}

std::string R4(float v) {
  return RealToStr(0, 4, v);
}
std::string R3(float v) {
  return RealToStr(0, 3, v);
}

std::string IJ(const std::string& i, const std::string& j) {
  std::string words;
  words.reserve(4 + i.size() + j.size());
  words += " I";
  words += i;
  words += " J";
  words += j;
  return words;
}

// The arc word in front of the words.
std::string ArcWord(NcWriterState& st, bool clockwise) {
  switch (NcSequenceRow(st).ArcWord) {
    case NcArcWord::G2:
      break;
    case NcArcWord::G02:
      return clockwise ? "G02" : "G03";
    case NcArcWord::CwAbs:
      return clockwise ? "CWABS" : "CCWABS";
    case NcArcWord::Cir:
      if (!st.ArcModeSet) {
        NcWriteBlock(st, "SCI");
        st.ArcModeSet = true;
      }
      return clockwise ? "CIR" : "CIL";
    case NcArcWord::Circ:
      return "CIRC {";
  }
  return clockwise ? "G2" : "G3";
}

// The two blocks of the conversational controllers: the centre, then the
// arc with its direction and feed.
void ConversationalArc(NcWriterState& st, const PathRecord& e, const Arc& a, float f) {
  const bool withR = NcSequenceRow(st).Arc == NcArcForm::ConversationalWithR;
  // Both blocks are built in place: each number word takes at most 64 bytes.
  char block[2 * 64 + 16];
  auto put = [](char* out, std::string_view text) {
    return std::copy(text.begin(), text.end(), out);
  };
  char* end = put(block, "CC");
  end = NcPutNumberWord(st, end, 'X', a.cx);
  end = NcPutNumberWord(st, end, 'Y', a.cy);
  NcWriteBlock(st, std::string_view(block, static_cast<std::size_t>(end - block)));
  end = put(block, "C");
  end = NcPutNumberWord(st, end, 'X', e.x);
  end = NcPutNumberWord(st, end, 'Y', e.y);
  end = put(end, a.clockwise ? " DR-" : " DR+");
  if (withR) end = put(end, " R");
  std::string_view tail;
  std::string feed;
  if (f != st.FeedInEffect) {
    st.FeedInEffect = f;
    NcFormatFeed(st, feed);
    if (withR) feed += " M";
    tail = feed;
  } else if (withR) {
    tail = " F M";
  }
  st.LastPosition.x = e.x;
  st.LastPosition.y = e.y;
  NcWriteBlock(st, std::string_view(block, static_cast<std::size_t>(end - block)), tail);
}

// X and I, then Y and J: each end word written when it moved, each centre
// word always.
std::string InterleavedWords(NcWriterState& st, PathRecord& e, const Arc& a) {
  auto N = [&](float v) { return NcFormatNumber(st, v); };
  std::string words;
  float x = e.x, y = e.y;
  NcRoundToResolution(st, x);
  e.x = x;
  if (x != st.LastPosition.x) {
    st.LastPosition.x = x;
    words += " X" + N(x);
  }
  words += " I" + N(a.cx);
  NcRoundToResolution(st, y);
  e.y = y;
  if (y != st.LastPosition.y) {
    st.LastPosition.y = y;
    words += NcFormatYWord(st, y);
  }
  return words + " J" + N(a.cy);
}

// The centre and end words after the arc word, in the controller's order
// and centre form (absolute, or relative to the start point).
std::string ArcWords(NcWriterState& st, PathRecord& e, const Arc& a) {
  auto N = [&](float v) { return NcFormatNumber(st, v); };
  const float ix = a.cx - a.sx, jy = a.cy - a.sy;  // centre relative to the start
  std::string end;

  switch (NcSequenceRow(st).Arc) {
    case NcArcForm::AbsoluteThenEnd:
      return IJ(N(a.cx), N(a.cy)) + EndWords(st, e);
    case NcArcForm::AbsoluteFourAfterM14:
      if (st.MotionState != 1) NcWriteBlock(st, "M14");
      st.MotionState = 1;
      [[fallthrough]];
    case NcArcForm::AbsoluteFourThenEnd:
      return IJ(R4(a.cx), R4(a.cy)) + EndWords(st, e);
    case NcArcForm::AbsoluteThreeThenEnd:
      return IJ(R3(a.cx), R3(a.cy)) + EndWords(st, e);
    case NcArcForm::RelativeThreeThenEnd:
      return IJ(R3(ix), R3(jy)) + EndWords(st, e);
    case NcArcForm::RelativeFourThenEnd:
      return IJ(R4(ix), R4(jy)) + EndWords(st, e);
    case NcArcForm::RelativeThenEnd:
      return IJ(N(ix), N(jy)) + EndWords(st, e);
    case NcArcForm::InchesFourThenEnd:
      return IJ(R4(static_cast<float>(a.cx / 25.4)), R4(static_cast<float>(a.cy / 25.4))) +
             EndWords(st, e);
    case NcArcForm::CentreBySetting:
      if (st.Settings.ArcCentreMode == 1) return IJ(R4(a.cx), R4(a.cy)) + EndWords(st, e);
      end = EndWords(st, e);
      return end + IJ(R4(ix), R4(jy));
    case NcArcForm::EndThenAbsolute:
      end = EndWords(st, e);
      return end + IJ(N(a.cx), N(a.cy));
    case NcArcForm::EndThenAbsoluteThree:
      end = EndWords(st, e);
      return end + IJ(R3(a.cx), R3(a.cy));
    case NcArcForm::EndThenRelativeFour:
      end = EndWords(st, e);
      return end + IJ(R4(ix), R4(jy));
    case NcArcForm::EndThenIK:
      end = EndWords(st, e);
      return end + " I" + N(-a.cx) + " K" + N(a.cy);
    case NcArcForm::Interleaved:
      return InterleavedWords(st, e, a);
    case NcArcForm::AxisCentreKJ:
      return " K=AC(" + N(a.cx) + ") J=AC(" + N(-a.cy) + ")" + EndWords(st, e);
    case NcArcForm::AxisCentreIJ:
      return " I=AC(" + N(a.cx) + ") J=AC(" + N(a.cy) + ")" + EndWords(st, e);
    case NcArcForm::CentreAfterEachAxis:
      end = NcFormatXWord(st, e.x) + " " + N(a.cx) + NcFormatYWord(st, e.y) + " " + N(a.cy) + " Z" +
            N(st.LastPosition.z);
      st.LastPosition.x = e.x;
      st.LastPosition.y = e.y;
      return end;
    case NcArcForm::ThroughMiddle: {
      // The auxiliary point is the middle of the arc.
      float mx = 0, my = 0;
      ArcPointAtAngle(mx, my, a.sx, a.sy, a.r, a.a0, a.a0 + a.sweep / 2);
      end = "X " + N(mx) + ", Y " + N(my) + "},{" + NcWithoutLeadingBlank(NcFormatXWord(st, e.x)) +
            "," + NcFormatYWord(st, e.y) + "}";
      st.LastPosition.x = e.x;
      st.LastPosition.y = e.y;
      return end;
    }
    case NcArcForm::EndThenRelative:
    case NcArcForm::Conversational:  // written by ConversationalArc
    case NcArcForm::ConversationalWithR:
      break;
  }
  end = EndWords(st, e);
  return end + IJ(N(ix), N(jy));
}

}  // namespace

void WriteNcArc(NcWriterState& st, PathRecord& e, float f) {
  const NcDialectInfo& row = NcSequenceRow(st);
  Arc a{};
  a.sx = st.LastPosition.x;
  a.sy = st.LastPosition.y;
  a.cx = st.ArcAuxPoint.x;
  a.cy = st.ArcAuxPoint.y;
  a.clockwise = st.ArcAuxPoint.z == 0;
  Measure(a, e);
  st.PathLength += std::fabs(double(a.sweep)) * a.r;

  const NcArcForm form = row.Arc;
  if (form == NcArcForm::Conversational || form == NcArcForm::ConversationalWithR) {
    ConversationalArc(st, e, a, f);
  } else {
    std::string block = ArcWord(st, a.clockwise);
    block += ArcWords(st, e, a);
    if (f != st.FeedInEffect) {
      st.FeedInEffect = f;
      std::string feed;
      NcFormatFeed(st, feed);
      if (row.MoveFeed == NcMoveFeed::Block) {
        NcWriteBlock(st, feed);
      } else {
        block += feed;
      }
    }
    NcWriteBlock(st, block);
  }

  if (!row.PieceModeHidesArcMarks || st.Settings.NcMindPieceMode != 1) {
    DrawSquareMarker(1, e.x, e.y);
  }
  WorldMoveTo(e.x, e.y);
  NcCheckPathLength(st);
}

}  // namespace pelo
