#include "nc/nc_spindle_feed.h"

#include <cmath>

#include "nc/nc_block_writer.h"
#include "nc/nc_dialect_lists.h"
#include "nc/nc_number_format.h"
#include "nc/nc_ui_hooks.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"

namespace pelo {

namespace {

float RoundedSpeed(float speed) {
  return static_cast<float>(std::nearbyint(double(speed)));
}

}  // namespace

void NcFormatSpindle(NcWriterState& st, std::string& text) {
  text.clear();
  if (st.SpindleInEffect > 100000.0f) st.SpindleInEffect = 100000.0f;
  if (st.SpindleInEffect == 0.0f) return;
  const int d = st.Dialect;
  auto number = [&](float v) { return NcFormatNumber(st, v); };
  const float r = RoundedSpeed(st.SpindleInEffect);

  if (d == 4) {
    if (st.SpindleInEffect > 54000.0f) st.SpindleInEffect = 54000.0f;
    text = " S" +
           FormatRoundedInteger(static_cast<float>(double(st.SpindleInEffect) * 100.0 / 54000.0));
  } else if (d == 5) {
    if (st.SpindleInEffect > 127.0f) {
      if (!st.SpindleLimitWarned) {
        ShowMessageBox(GetMessageText(2425, -39) + "\r\n" + GetMessageText(2426, -39));
        st.SpindleLimitWarned = true;
      }
      st.SpindleInEffect = 127.0f;
      st.AnnouncedSpindle = 127.0f;
    }
    text = " S" + number(RoundedSpeed(st.SpindleInEffect));
  } else if (DialectIn(d, {6, 8, 10, 19})) {
    text = " S" + number(r);
  } else if (d == 9 || d == 106) {
    text = " SPINDLE CW RPM" + FormatRoundedInteger(st.SpindleInEffect) + " TIME2000";
  } else if (DialectIn(d, {20, 39, 55, 88})) {
    text = " P2000=" + number(r);
  } else if (DialectIn(d, {23, 29, 30, 35, 38, 44})) {
    text.clear();
  } else if (DialectIn(d, {25, 26, 27, 28, 32, 33, 34, 36, 40, 41, 42, 43, 45,  46,
                           49, 50, 51, 52, 60, 61, 72, 80, 81, 84, 89, 90, 104, 110})) {
    text = "S" + FormatRoundedInteger(r);
  } else if (d == 31) {
    text = "SEV VV99 " + FormatRoundedInteger(r) +
           "\r\nSEO 99\r\nWTT 99\r\nSEO 110\r\nWTT 110\r\nTIM 2500";
  } else if (d == 37) {
    if (st.ChosenEntry().ToolVariables == 1) {
      text = "S[SpdDrehz__" + std::to_string(st.ToolOrdinal + 1) + "]";
    } else {
      text = "S" + FormatRoundedInteger(r);
    }
  } else if (d == 48) {
    st.SpindleInEffect = std::clamp(st.SpindleInEffect, 4800.0f, 60000.0f);
    double tenths = std::nearbyint(double(st.SpindleInEffect) / 240.0);
    text = "U" + number(static_cast<float>(tenths / 10.0));
  } else if (DialectIn(d, {59, 66, 91, 108, 109})) {
    text = " E" + number(r);
  } else if (d == 74 || d == 75) {
    text = "S2=" + FormatRoundedInteger(r);
  } else if (d == 76) {
    text = "M3 S" + number(r);
  } else if (d == 87 || d == 98) {
    text = "S+" + FormatRoundedInteger(r);
  } else if (d == 101) {
    text = " E=P713";
  } else if (d == 107 || d == 111) {
    // These dialects carry Z in the S word of their moves.
    text = "S0";
  } else {
    text = "S" + number(r);
  }
}

void NcFormatFeed(NcWriterState& st, std::string& text) {
  text.clear();
  const float f = st.FeedInEffect;
  if (f <= 0.01f) return;
  const int d = st.Dialect;
  const double F = f;
  auto number = [&](double v) { return NcFormatNumber(st, static_cast<float>(v)); };
  auto integer = [](double v) { return FormatRoundedInteger(static_cast<float>(v)); };

  if (d == 3 || d == 56) {
    text = " F" + number(F);
  } else if (DialectIn(d, {4,  26, 27, 28, 30, 32, 33, 34, 36, 49,
                           50, 51, 52, 60, 61, 72, 87, 89, 98, 104})) {
    text = " F" + integer(F * 1000.0);
  } else if (d == 9 || d == 106) {
    text = " VEL " + integer(F * 1000000.0 / 60.0);
  } else if (d == 13) {
    text = " F" + number(F / 0.06);
  } else if (DialectIn(d, {25, 41, 58, 81, 100, 107})) {
    text = " F" + integer(F / 0.06);
  } else if (d == 48) {
    text = " F" + integer(F / 0.06 * 10.0);
  } else if (d == 31) {
    text = " FED " + integer(F * 1000.0);
  } else if (d == 37) {
    if (st.ChosenEntry().ToolVariables == 1) {
      const std::string n = std::to_string(st.ToolOrdinal + 1);
      text = st.FeedKind == 0 ? " F[VorschubXY" + n + "]" : " F[VorschubZ_" + n + "]";
    } else {
      text = " F" + integer(F * 1000.0);
    }
  } else if (DialectIn(d, {29, 35, 38, 44})) {
    text.clear();
  } else if (d == 101) {
    text = " F=P711";
  } else {
    text = " F" + number(F * 1000.0);
  }
}

void NcDwellBySpeed(NcWriterState& st) {
  const float r = RoundedSpeed(st.SpindleInEffect);
  if (r <= 15000.0f) {
    NcWriteBlock(st, "G4 X2");
  } else if (r <= 30000.0f) {
    NcWriteBlock(st, "G4 X3");
  } else {
    NcWriteBlock(st, "G4 X4");
  }
}

void NcDwell(NcWriterState& st) {
  const float t = st.ChosenEntry().DwellTime;
  if (t > 0.0f) NcWriteBlock(st, "G04 X" + RealToStr(0, 3, t));
}

void NcCycleG188(NcWriterState& st) {
  const float v = st.Settings.AndronicCycleValue;
  if (v <= 0.01f) {
    NcWriteBlock(st, "G188 G79");
  } else {
    NcWriteBlock(st,
                 "F" + NcFormatNumber(st, static_cast<float>(double(v) * 1000.0)) + " G188 G79");
  }
}

}  // namespace pelo
