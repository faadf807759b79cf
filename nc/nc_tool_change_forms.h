#pragma once

#include <cstdint>
#include <string>

namespace pelo {

struct NcWriterState;

// Which of the replaceable tool-change sequences (NcSequences) writes a
// controller's tool change. None: the controller has no tool change; the
// tool is taken over and the approach written.
enum class NcToolChangeFamily : std::uint8_t {
  General,     // general G-code controllers
  LengthComp,  // length compensation, reference returns, measuring cycles
  Heidenhain,  // the Heidenhain controllers
  Special,     // isel, Eckelmann, Spinner, lathe, robot and special formats
  None,
};

// The blocks of one controller's tool change. Returns true when its last
// block was the approach to the target; otherwise the frame writes it.
using NcToolChangeBlocks = bool (*)(NcWriterState& st, const std::string& target);

// When a tool change takes the announced tool over.
enum class NcToolTaking : std::uint8_t {
  BeforeBlocks,  // before its first block: every block calls the new tool
  InBlocks,      // its blocks take it themselves, where their order needs it
};

// What a tool change leaves of the coolant words of the feed moves.
enum class NcCoolantAfterChange : std::uint8_t {
  Due,        // due: the next feed move writes them
  Untouched,  // as they were before the change
  NotDue,     // not due: the change started spindle and coolant together
};

// How the announced tool is put into the spindle.
enum class NcToolAdoption : std::uint8_t {
  ToolAndSpeed,          // the tool and its speed
  OffsetToolsSpeedOnly,  // stations above 1000 only as the speed: the feed move calls them
  ToolOnly,              // the tool; the speed stays as it is
  Nothing,               // nothing: the change comes again at every positioning
};

// The approach block to the target where no tool change is due.
enum class NcApproachForm : std::uint8_t {
  G0,                    // "G0" and the target
  G00,                   // "G00" and the target
  G01F12000,             // "G01", the target and " F12000"
  R,                     // "R" and the target
  FastAbs,               // "FASTABS" and the target
  CoolantOffFastAbs,     // the coolant switched off, then as FastAbs
  Ptp,                   // "PTP {", the target, "}"
  Mov,                   // "HCI" ending a set arc mode, then "MOV" and the target
  CancelCompG0,          // "G40" ending the radius compensation, then as G0
  CancelCompG00,         // the same, then as G00
  DueCoolantG0,          // the due coolant words, then "G0" with " G40" ending
                         // the radius compensation, and the target
  ForgetFeedG0,          // the feed in effect forgotten, then as G0
  OverStartG0,           // rapids to the safe height and over the piece start, then as G0
  OverStartBySettingG0,  // the same where the NCMind option 47 is 1; the feed forgotten
  EndMotionG0,           // "M15" ending motion state 1, then as G0
  LineRFmaxM,            // "L", the target and " R FMAX M"
  LineFmax,              // "L", the target and " FMAX"
  LineFSpaceMax,         // "L", the target and " F MAX"
  LineF5000,             // "L", the target and " F5000"
};

}  // namespace pelo
