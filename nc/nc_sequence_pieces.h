#pragma once
// The pieces the tool-change sequences build their blocks of. A block is
// written from a braced list of pieces: the list is evaluated from left to
// right, so builders with side effects (the tool call numbers the next
// block) run in the order the block reads.

#include <initializer_list>
#include <string>

#include "nc/nc_block_writer.h"
#include "nc/nc_coolant_words.h"
#include "nc/nc_number_format.h"
#include "nc/nc_spindle_feed.h"
#include "nc/nc_tool_words.h"
#include "nc/nc_writer_state.h"

namespace pelo::sequence {

inline void Block(NcWriterState& st, std::initializer_list<std::string> pieces) {
  std::string text;
  for (const std::string& p : pieces) text += p;
  NcWriteBlock(st, text);
}

inline std::string Num(const NcWriterState& st, float v) {
  return NcFormatNumber(st, v);
}

inline std::string SafeZ(const NcWriterState& st) {
  return NcFormatNumber(st, st.Settings.SafeZ);
}

inline std::string Call(NcWriterState& st) {
  std::string text;
  NcFormatToolCall(st, text);
  return text;
}

inline std::string Code(const NcWriterState& st) {
  std::string text;
  NcToolChangeMCode(st, text);
  return text;
}

inline std::string Spindle(NcWriterState& st) {
  std::string text;
  NcFormatSpindle(st, text);
  return text;
}

// The coolant words; a sequence that writes them has its coolant due from
// here on, so the feed moves carry them too.
inline std::string Coolant(NcWriterState& st) {
  st.CoolantDue = true;
  std::string text;
  NcFormatCoolant(st, text);
  return text;
}

inline bool CoolantWanted(const NcWriterState& st) {
  return st.Settings.CoolantOn != 0;
}

}  // namespace pelo::sequence
