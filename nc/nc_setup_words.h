#pragma once
// The words that the set-up sequences join into their blocks, each built
// at the moment its block is built, from the state as it then is.

#include <string>
#include <string_view>

#include "nc/nc_block_writer.h"
#include "nc/nc_coolant_words.h"
#include "nc/nc_number_format.h"
#include "nc/nc_sequence_pieces.h"
#include "nc/nc_setup_block.h"
#include "nc/nc_spindle_feed.h"
#include "nc/nc_start_lines.h"
#include "nc/nc_tool_words.h"
#include "nc/nc_writer_state.h"

namespace pelo {

struct NcSetupWords {
  NcWriterState& st;

  std::string n(float v) const { return sequence::Num(st, v); }
  std::string TC() const { return sequence::Call(st); }
  std::string MC() const { return sequence::Code(st); }
  std::string SP() const { return sequence::Spindle(st); }
  std::string CL() const {
    std::string w;
    NcFormatCoolant(st, w);
    return w;
  }
  std::string t() const { return std::to_string(st.ToolInEffect); }
  std::string SafeZ() const { return sequence::SafeZ(st); }
  // The start position as it stands, without the test whether it is set.
  std::string ToolChangeXY() const {
    return "X" + n(st.Settings.ToolChangeX) + " Y" + n(st.Settings.ToolChangeY);
  }
  // The block end of the run's dialect.
  std::string EOB() const {
    std::string w;
    NcBlockEnd(st, w);
    return w;
  }
  void B(std::string_view text) const { NcWriteBlock(st, text); }
  // A line as it stands, without block number or block end.
  void Raw(std::string_view text) const { NcBufferAppend(st, text); }
  void Approach(int mode) const { NcWritePositioning(st, mode); }
  void Tool() const { NcTakeFirstTool(st); }
  void Due() const { st.CoolantDue = true; }
  void Start(std::string_view p, std::string_view q = "") const { NcStartMove(st, p, q); }
};

}  // namespace pelo
