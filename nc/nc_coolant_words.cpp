/*
 * Turns the coolant settings and the form named in the controller's row into words, and writes
 * them as blocks where a caller needs that. NcFormatCoolant first asks NcFixedCoolantWords, which
 * leaves the state alone, and only on false builds the text. The on-change form and the COOLANT ON
 * and COOLANT OFF block writers share CoolantState, so once one has switched it, the others stay
 * silent for that same state.
 */
#include "nc/nc_coolant_words.h"

#include "nc/nc_block_writer.h"

namespace pelo {

namespace {

constexpr std::uint8_t kCoolantStateOff = 0;
constexpr std::uint8_t kCoolantStateOn = 1;

// Code 3 gives M50 only for the form that allows it and M8 otherwise; a code other than 2 and 3
// gives M8 too.
const char* CodedCoolant(int code, bool withM50) {
  if (code == 2) return "M7";
  if (code == 3 && withM50) return "M50";
  return "M8";
}

// The words of a change of state; nothing while the state stays.
void CoolantOnChange(NcWriterState& st, bool on, std::string& text) {
  const std::uint8_t wanted = on ? kCoolantStateOn : kCoolantStateOff;
  if (st.CoolantState == wanted) return;
  // The state is stored while the text is made, so the caller has to write that text: a second
  // call finds the state equal and yields nothing.
  st.CoolantState = wanted;
  text = on ? "COOLANT ON" : "COOLANT OFF";
}

}  // namespace

void NcExtraCoolantWords(const NcWriterState& st, bool on, std::string& text) {
  const NcDialectSettings& entry = st.DialectEntry();
  text = on ? "M8" : "M9";
  // With both entries at 1 the text is "M8 M50 M52" for on and "M9 M51 M53" for off.
  if (entry.ExtraCoolant1 == 1) text += on ? " M50" : " M51";
  if (entry.ExtraCoolant2 == 1) text += on ? " M52" : " M53";
}

bool NcFixedCoolantWords(const NcWriterState& st, std::string_view& words) {
  const bool on = st.Settings.CoolantOn != 0;
  const int code = st.Settings.CoolantCode;
  auto pick = [&](const char* onWords, const char* offWords) {
    words = on ? onWords : offWords;
    return true;
  };
  switch (NcSequenceRow(st).CoolantWords) {
    case NcCoolantWords::M8M9:
      return pick("M8", "M9");
    case NcCoolantWords::M8:
      return pick("M8", "");
    case NcCoolantWords::M08M09:
      return pick("M08", "M09");
    case NcCoolantWords::M13M03:
      return pick("M13", "M03");
    case NcCoolantWords::Coded:
      return pick(CodedCoolant(code, false), "M9");
    case NcCoolantWords::CodedWithM50:
      return pick(CodedCoolant(code, true), "M9");
    case NcCoolantWords::M3M8:
      return pick("M3 M8", "M3");
    case NcCoolantWords::M3M7:
      return pick("M3 M7", "M3");
    case NcCoolantWords::M36:
      return pick("M36", "");
    case NcCoolantWords::M7M27:
      return pick("M7", "M27");
    case NcCoolantWords::M7M9:
      return pick("M7", "M9");
    case NcCoolantWords::M12M22:
      return pick("M12", "M22");
    case NcCoolantWords::M70M71:
      return pick("M70", "M71");
    case NcCoolantWords::M8DwellM9:
      return pick("M8 G4 F4", "M9");
    case NcCoolantWords::OutputO4:
      return pick("M10 O4.1", "M10 O4.0");
    case NcCoolantWords::None:
      // Empty words with true mean there is nothing to say; false would send NcFormatCoolant on to
      // build a text.
      words = {};
      return true;
    case NcCoolantWords::ExtraOutputs:
    case NcCoolantWords::OnChangeOnly:
      break;
  }
  // A form without a case above would also end here, and NcFormatCoolant would then treat it as
  // on-change.
  return false;
}

void NcFormatCoolant(NcWriterState& st, std::string& text) {
  std::string_view fixed;
  if (NcFixedCoolantWords(st, fixed)) {
    text.assign(fixed);
    return;
  }
  text.clear();
  const bool on = st.Settings.CoolantOn != 0;
  if (NcSequenceRow(st).CoolantWords == NcCoolantWords::ExtraOutputs)
    NcExtraCoolantWords(st, on, text);
  else
    CoolantOnChange(st, on, text);
}

void NcCoolantOn(NcWriterState& st) {
  if (st.CoolantState == kCoolantStateOn) return;
  NcWriteBlock(st, "COOLANT ON");
  st.CoolantState = kCoolantStateOn;
}

void NcWriteDueCoolant(NcWriterState& st) {
  if (!st.CoolantDue) return;
  std::string words;
  NcFormatCoolant(st, words);
  NcWriteBlock(st, words);
}

void NcCoolantOff(NcWriterState& st) {
  if (st.CoolantState == kCoolantStateOff) return;
  NcWriteBlock(st, "COOLANT OFF");
  st.CoolantState = kCoolantStateOff;
}

}  // namespace pelo
