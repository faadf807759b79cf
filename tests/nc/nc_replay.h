#pragma once
// The replay check of written NC programs. A reader that knows nothing of
// the writer turns the program text into rapid and feed moves by the reading
// rules of its dialect; the moves are then held against the input path file
// for what a machine depends on:
//   (a) no rapid ends below the surface, and no rapid that moves in X or Y
//       starts or ends below the smallest fly height of the path;
//   (b) below the surface the tool does nothing but trace the input cuts
//       (cut records and marked arcs) in order, within the dialect's
//       resolution plus 0.001, and traces all of them;
//   (c) no coordinate of -9999 or less appears in the text.
// Each dialect family adds its reading rules to ReadingRulesOf.
#include <string>
#include <vector>

#include "platform/path_record.h"

namespace pelo::test {

// One straight piece of motion in path coordinates: z positive below the
// work surface. Arcs come as runs of feed moves sampled every 0.01 mm.
struct ReplayMove {
  bool rapid;
  double x0, y0, z0;
  double x1, y1, z1;
};

struct NcReadingRules {
  int dialect = 0;
  double resolution = 0.001;
  bool rs274 = false;  // read through LinuxCNC's stand-alone interpreter
  // The controller's own text turned into what rs274 reads, before it reads
  // it: its comment forms, start lines and set-up codes without motion.
  bool prePass = false;
  bool absoluteCentres = false;  // I and J name the centre, not its offset
  bool inches = false;           // numbers in inches without a G20
  bool feedless = false;         // feed moves without a feed word
  bool zDown = false;            // Z counts downward
  bool turnedPlane = false;      // X negated, Y and Z swapped, arcs in G18
  bool xyOnly = false;           // the tool is only up or down: checked in X and Y
  bool zInSpindle = false;       // the S word says up (0) or down
  double unitScale = 1;          // millimetres per unit of the numbers
  // Written from the path turned by 90 degrees: X is -y, Y is x.
  bool quarterTurned = false;
  // The lathe: Z carries the path's y in feed moves and the lift in rapids;
  // the depth is never written. Checked in X and Y.
  bool lathe = false;
};

// The rules of a dialect whose reader exists; false for the others.
bool ReadingRulesOf(int dialect, NcReadingRules& rules);

// True when LinuxCNC's rs274 is installed (the package of the test list).
bool Rs274Available();

// The moves of a program, starting at the machine's top. Returns false with
// the reader's complaint when the program cannot be read.
bool ReplayProgram(const std::string& program, const NcReadingRules& rules,
                   std::vector<ReplayMove>& moves, std::string& error);

// The three checks; every fault found, empty when the program passes.
std::vector<std::string> CheckReplay(const std::string& program,
                                     const std::vector<PathRecord>& path,
                                     const NcReadingRules& rules);

}  // namespace pelo::test
