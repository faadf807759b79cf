#pragma once
// The two relief filters built on the tool-centre surface: growing the
// working relief under a rolling ball, and the correction filter, a
// grey-scale closing with a flat or ball cutter (pits and gaps narrower
// than the cutter fill up, the relief keeps its shape elsewhere).
#include <cstdint>

namespace pelo {

// Replaces the working relief by its tool-centre surface for a ball of
// radius r; when the surface fails the relief is renamed back from its
// backup.
void ReliefGrowByBall(std::uint8_t sweepType, float radius);

// The correction filter on the working relief: a border of the radius at
// the lowest height, the surface from above, the surface of the inverted
// result, inverted back and cropped to the extent the relief had. WorkMode
// is -1 while it runs and 1 afterwards; the scratch files RELAR1.TMR and
// RELAR1.BAK are gone afterwards whichever way it ended. ErrorState is
// above 0 when it failed (10 for a failed surface).
void ReliefCorrectionRun(std::uint8_t sweepType, std::uint8_t shape, bool redraw, float radius);

// Fills the slots of the relief filter menu.
void InstallReliefCorrectionFilter();

}  // namespace pelo
