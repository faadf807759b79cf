#pragma once
// The Kuhlmann SOR export: a path file written as a SOR program of one main
// section, in a 2D form (moves, draws, arcs, pen changes as tool changes) or
// a 3D form (plunges and lifts from the tool records as "D3A" lines).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/path_record.h"

namespace pelo {

// A value of the SOR lines: three decimals at most, no trailing zeros, no
// point without decimals.
std::string SorNumber(double value);

// True when the file holds a draw or 3D draw with z above 0 and not 1, or
// any tool record (types 150 to 157).
bool PathHas3DContent(const std::string& pathFile);

struct KuhlmannSorOptions {
  bool twoDOption = false;  // "RE" second, "RA" before "END"
  std::int16_t factor = 0;  // 0: no tool changes in 2D, the 2D rules in 3D
  bool threeD = false;      // the 3D form was chosen
};

// The lines (each with its CR LF) for the records; stopped asks after each
// record whether to end without "RA" and "END".
std::string KuhlmannSorText(const std::vector<PathRecord>& records,
                            const KuhlmannSorOptions& options, bool (*stopped)() = nullptr);

// Writes the source path file (arcs fitted first when the export's arc
// tolerance is above 0) as sorFile. threeD is in: the 3D form, out: the
// export was stopped (Esc or a failed write, which shows message 8 and
// leaves an existing sorFile as it was).
void WriteKuhlmannSor(const std::string& source, const std::string& sorFile, bool twoDOption,
                      std::int16_t factor, bool& threeD);

}  // namespace pelo
