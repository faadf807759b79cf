#include "nc/nc_coolant_words.h"

#include "nc/nc_block_writer.h"

namespace pelo {

namespace {

constexpr std::uint8_t kCoolantStateOff = 0;
constexpr std::uint8_t kCoolantStateOn = 1;

const char* CodedCoolant(int code, bool withM50) {
  if (code == 2) return "M7";
  if (code == 3 && withM50) return "M50";
  return "M8";
}

// The words of a change of state; nothing while the state stays.
void CoolantOnChange(NcWriterState& st, bool on, std::string& text) {
  const std::uint8_t wanted = on ? kCoolantStateOn : kCoolantStateOff;
  if (st.CoolantState == wanted) return;
  st.CoolantState = wanted;
  text = on ? "COOLANT ON" : "COOLANT OFF";
}

}  // namespace

void NcExtraCoolantWords(const NcWriterState& st, bool on, std::string& text) {
  const NcDialectSettings& entry = st.DialectEntry();
  text = on ? "M8" : "M9";
  if (entry.ExtraCoolant1 == 1) text += on ? " M50" : " M51";
  if (entry.ExtraCoolant2 == 1) text += on ? " M52" : " M53";
}

void NcFormatCoolant(NcWriterState& st, std::string& text) {
  text.clear();
  const bool on = st.Settings.CoolantOn != 0;
  const int code = st.Settings.CoolantCode;
  auto pick = [&](const char* onWord, const char* offWord) { text = on ? onWord : offWord; };
  switch (NcSequenceRow(st).CoolantWords) {
    case NcCoolantWords::M8M9:
      pick("M8", "M9");
      break;
    case NcCoolantWords::M8:
      pick("M8", "");
      break;
    case NcCoolantWords::M08M09:
      pick("M08", "M09");
      break;
    case NcCoolantWords::M13M03:
      pick("M13", "M03");
      break;
    case NcCoolantWords::Coded:
      pick(CodedCoolant(code, false), "M9");
      break;
    case NcCoolantWords::CodedWithM50:
      pick(CodedCoolant(code, true), "M9");
      break;
    case NcCoolantWords::M3M8:
      pick("M3 M8", "M3");
      break;
    case NcCoolantWords::M3M7:
      pick("M3 M7", "M3");
      break;
    case NcCoolantWords::M36:
      pick("M36", "");
      break;
    case NcCoolantWords::M7M27:
      pick("M7", "M27");
      break;
    case NcCoolantWords::M7M9:
      pick("M7", "M9");
      break;
    case NcCoolantWords::M12M22:
      pick("M12", "M22");
      break;
    case NcCoolantWords::M70M71:
      pick("M70", "M71");
      break;
    case NcCoolantWords::M8DwellM9:
      pick("M8 G4 F4", "M9");
      break;
    case NcCoolantWords::OutputO4:
      pick("M10 O4.1", "M10 O4.0");
      break;
    case NcCoolantWords::ExtraOutputs:
      NcExtraCoolantWords(st, on, text);
      break;
    case NcCoolantWords::OnChangeOnly:
      CoolantOnChange(st, on, text);
      break;
    case NcCoolantWords::None:
      break;
  }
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
