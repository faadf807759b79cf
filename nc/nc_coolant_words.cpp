#include "nc/nc_coolant_words.h"

#include "nc/nc_block_writer.h"
#include "nc/nc_dialect_lists.h"

namespace pelo {

namespace {

constexpr std::uint8_t kCoolantStateOff = 0;
constexpr std::uint8_t kCoolantStateOn = 1;

const char* CodedCoolant(int code, bool withM50) {
  if (code == 2) return "M7";
  if (code == 3 && withM50) return "M50";
  return "M8";
}

// The isel words: only a change of state is written.
void IselCoolant(NcWriterState& st, bool on, std::string& text) {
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
  const int d = st.Dialect;
  auto pick = [&](const char* onWord, const char* offWord) { text = on ? onWord : offWord; };
  if (DialectIn(d, {0, 2, 3, 4, 5, 13, 24, 78, 108, 109})) {
    pick("M8", "");
  } else if (DialectIn(d, {1, 22, 47, 54, 69, 73, 93})) {
    pick("M13", "M03");
  } else if (DialectIn(d, {7, 55, 77})) {
    pick(CodedCoolant(code, false), "M9");
  } else if (d == 88) {
    pick(CodedCoolant(code, true), "M9");
  } else if (DialectIn(d, {8, 10, 19})) {
    pick("M3 M8", "M3");
  } else if (d == 9 || d == 106) {
    IselCoolant(st, on, text);
  } else if (d == 12) {
    pick("M36", "");
  } else if (d == 42 || d == 90) {
    pick("M08", "M09");
  } else if (d == 48) {
    pick("M10 O4.1", "M10 O4.0");
  } else if (d == 57) {
    NcExtraCoolantWords(st, on, text);
  } else if (d == 74 || d == 75) {
    pick("M7", "M27");
  } else if (d == 92) {
    pick("M12", "M22");
  } else if (d == 98) {
    pick("M8 G4 F4", "M9");
  } else if (d == 101) {
    pick("M70", "M71");
  } else if (d == 102 || d == 103) {
    pick("M7", "M9");
  } else if (d == 105) {
    pick("M3 M7", "M3");
  } else if (DialectIn(d, {21, 23, 25, 27, 29, 30, 31, 35, 38, 44, 45, 46, 79, 81, 82, 84, 94, 95,
                           104})) {
    // These controllers have no coolant words.
  } else {
    pick("M8", "M9");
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
