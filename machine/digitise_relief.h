#pragma once
// The working relief built from the point file of a completed grid scan.

namespace pelo {

// Builds "RELAR0.TMR" from "VekAR2.TMP": rows = the scan's rows, columns =
// its points per row, origin at the area's left and bottom, steps = the
// resolutions, raw = round((v - Z low) / z step). The backward rows of the
// scan are stored reversed, so that column c of every row lies at
// left + c x resolution X; a row the file does not hold whole stays at
// raw 0. False when nothing was built (a point file that cannot be read or
// does not describe a grid, or the relief cannot be written).
bool DigitiseBuildRelief();

}  // namespace pelo
