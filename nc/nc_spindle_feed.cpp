/*
 * Turns the spindle speed and the feed in effect into the words of the run's controller, and
 * writes the dwell and cycle blocks that hang on them. The two format functions read the form from
 * the controller's row and fill the caller's string, which stays empty when there is nothing to
 * say. Formatting the spindle also changes the state: a speed above a form's limit is lowered in
 * SpindleInEffect itself, so whatever reads it later sees the limited speed. The dwell and cycle
 * functions write their blocks directly.
 */
#include "nc/nc_spindle_feed.h"

#include <algorithm>
#include <cmath>

#include "nc/nc_block_writer.h"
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
  // Speed 0 gives an empty text for every form, also for those with a fixed text such as S0 and
  // E=P713.
  if (st.SpindleInEffect == 0.0f) return;
  auto number = [&](float v) { return NcFormatNumber(st, v); };
  // Rounded before the switch, so r does not follow a limit set inside a case; the cases that
  // limit the speed format SpindleInEffect afresh.
  const float r = RoundedSpeed(st.SpindleInEffect);

  switch (NcSequenceRow(st).SpindleWord) {
    case NcSpindleWord::S:
      text = "S" + number(r);
      break;
    case NcSpindleWord::SpacedS:
      text = " S" + number(r);
      break;
    case NcSpindleWord::SInteger:
      text = "S" + FormatRoundedInteger(r);
      break;
    case NcSpindleWord::SPlusInteger:
      text = "S+" + FormatRoundedInteger(r);
      break;
    case NcSpindleWord::S2Integer:
      text = "S2=" + FormatRoundedInteger(r);
      break;
    case NcSpindleWord::M3S:
      text = "M3 S" + number(r);
      break;
    case NcSpindleWord::SpacedE:
      text = " E" + number(r);
      break;
    case NcSpindleWord::P2000:
      text = " P2000=" + number(r);
      break;
    case NcSpindleWord::PercentOf54000:
      // Limited before the percentage is taken, so it is worked out from the top speed at most.
      st.SpindleInEffect = std::min(st.SpindleInEffect, static_cast<float>(kNcPercentTopSpeed));
      text = " S" + FormatRoundedInteger(static_cast<float>(NcSpindlePercent(st.SpindleInEffect)));
      break;
    case NcSpindleWord::UpTo127:
      if (st.SpindleInEffect > 127.0f) {
        // The flag keeps the message to one showing, however often the word is formatted.
        if (!st.SpindleLimitWarned) {
          ShowMessageBox(GetMessageText(2425, -39) + "\r\n" + GetMessageText(2426, -39));
          st.SpindleLimitWarned = true;
        }
        st.SpindleInEffect = 127.0f;
        // NcAdoptTool copies the announced speed into SpindleInEffect; left unlimited, it would
        // bring the higher speed back.
        st.AnnouncedSpindle = 127.0f;
      }
      text = " S" + number(RoundedSpeed(st.SpindleInEffect));
      break;
    case NcSpindleWord::SpindleCw:
      text = " " + NcSpindleCwText(FormatRoundedInteger(st.SpindleInEffect));
      break;
    case NcSpindleWord::SevBlocks:
      // Six lines in one string: whatever a caller puts behind the text lands on the TIM 2500
      // line.
      text = "SEV VV99 " + FormatRoundedInteger(r) +
             "\r\nSEO 99\r\nWTT 99\r\nSEO 110\r\nWTT 110\r\nTIM 2500";
      break;
    case NcSpindleWord::ToolVariable:
      if (st.ChosenEntry().ToolVariables == 1) {
        // ToolOrdinal counts from 0 and the names from 1, matching the lines WriteNcToolComments
        // writes; the spelling must agree in both places.
        text = "S[SpdDrehz__" + std::to_string(st.ToolOrdinal + 1) + "]";
      } else {
        text = "S" + FormatRoundedInteger(r);
      }
      break;
    case NcSpindleWord::U2400: {
      st.SpindleInEffect = std::clamp(st.SpindleInEffect, 4800.0f, 60000.0f);
      // The value is the speed over 2400, rounded to one decimal: 13000 / 240 = 54.17, rounded 54,
      // gives 5.4. The limits above keep it between 2 and 25.
      const double tenths = std::nearbyint(double(st.SpindleInEffect) / 240.0);
      text = "U" + number(static_cast<float>(tenths / 10.0));
      break;
    }
    case NcSpindleWord::EParameter:
      text = " E=P713";
      break;
    case NcSpindleWord::S0:
      text = "S0";
      break;
    case NcSpindleWord::None:
      break;
  }
}

void NcFormatFeed(NcWriterState& st, std::string& text) {
  text.clear();
  const float f = st.FeedInEffect;
  // A feed set to 0 to forget it ends here too, so the text is empty even for the forms that name
  // a variable or parameter.
  if (f <= 0.01f) return;
  const double F = f;
  auto integer = [](double v) { return FormatRoundedInteger(static_cast<float>(v)); };

  const NcFeedWord form = NcSequenceRow(st).FeedWord;
  const double value = NcFeedInUnit(form, F);
  switch (form) {
    case NcFeedWord::MmPerMinute:
    case NcFeedWord::MetresPerMinute:
    case NcFeedWord::MmPerSecond:
      // A feed word goes into every first cut of a piece: built in place.
      text.assign(" F");
      NcAppendNumber(st, static_cast<float>(value), text);
      break;
    case NcFeedWord::MmPerMinuteInteger:
    case NcFeedWord::MmPerSecondInteger:
    case NcFeedWord::TenthMmPerSecond:
      text.assign(" F");
      NcAppendRoundedInteger(static_cast<float>(value), text);
      break;
    case NcFeedWord::Velocity:
      text = " VEL " + integer(value);
      break;
    case NcFeedWord::Fed:
      text = " FED " + integer(value);
      break;
    case NcFeedWord::ToolVariable:
      if (st.ChosenEntry().ToolVariables == 1) {
        const std::string n = std::to_string(st.ToolOrdinal + 1);
        text = st.FeedKind == 0 ? " F[VorschubXY" + n + "]" : " F[VorschubZ_" + n + "]";
      } else {
        text = " F" + integer(value);
      }
      break;
    case NcFeedWord::FParameter:
      text = " F=P711";
      break;
    case NcFeedWord::None:
      break;
  }
}

// The bounds belong to the shorter dwell and are tested on the rounded speed: 15000.4 still gives
// X2, 15001 gives X3, 30000 gives X3 and 30001 gives X4.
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
  // Up to 0.01 the cycle goes out without a feed word; above it the setting is multiplied by 1000,
  // so 1.5 gives F1500 ahead of G188.
  if (v <= 0.01f) {
    NcWriteBlock(st, "G188 G79");
  } else {
    NcWriteBlock(st,
                 "F" + NcFormatNumber(st, static_cast<float>(double(v) * 1000.0)) + " G188 G79");
  }
}

}  // namespace pelo
