#pragma once
// The forms of a controller's program end in its row.

#include <cstdint>

namespace pelo {

struct NcWriterState;

// A procedural step of the end (the stops before or after the retract).
using NcEndStepHook = void (*)(NcWriterState&);
// Procedural end codes; they learn whether the rotary wrap was on before the
// end switched it off.
using NcEndCodesHook = void (*)(NcWriterState&, bool rotaryWrapWasOn);

// Where the coolant-off block of the end stands (it is written only when the
// settings switch coolant on).
enum class NcEndCoolantPlace : std::uint8_t {
  BeforeStops,   // before the stop blocks ahead of the retract
  AfterStops,    // after the stop blocks ahead of the retract
  AfterRetract,  // after the retract, before the stop blocks there
};

// The retract to the safe height after the last cut.
enum class NcEndRetract : std::uint8_t {
  Rapid,                // the controller's rapid to the safe height
  None,                 // none: its stops, lift or park move raise the tool, or it
                        // writes no Z word
  LeftToTheCaller,      // none: a subprogram, whose calling program lifts the tool
  RapidUnlessOption47,  // the rapid, none when the settings' option 47 is set
  MachineZero,          // the block "G0 G53 Z0"
  RapidTiltingBack,     // the rapid, with " B0" behind its move words while the B
                        // angle last written is not 0
};

// The rise to the safe height where no retract was written and the tool
// still stands lower.
enum class NcEndLift : std::uint8_t {
  None,
  Always,           // before the park move or, without one, the end codes
  WithoutParkMove,  // only when no park move follows (that move rises itself)
  BeforeParkMove,   // only before a park move
};

// The move to the park position, when the settings give one.
enum class NcEndPark : std::uint8_t {
  Rapid,         // the rapid to the park position at the safe height
  None,          // no park move
  AtSafeHeight,  // the rapid, the last z taken as the safe height first, so
                 // that it writes no Z word
  XYBlock,       // the block "G0 X.. Y.." of the park coordinates in the
                 // number form; the last y becomes the park y
};

}  // namespace pelo
