#pragma once
// The probing dialogs of the clamping devices' probe menu. The first four
// find a centre: both results are kNoValue on entry and get the centres
// found when the user accepts; a cancelled dialog leaves them so. Edits of
// start positions, travel, offsets and angles go straight into the machine
// record passed in, which the caller stores.
namespace pelo {

struct ParMachine;

// X from the edges +X and -X, Y from +Y and -Y.
void ProbeRectangleEdge(ParMachine& machine, float& centreX, float& centreY);
// X from +X and -X, Y from the one edge +Y and the known Y offset.
void ProbeRectangleEdgeSpecial(ParMachine& machine, float& centreX, float& centreY);
// A round part probed from outside at three points.
void ProbeCircleOuterEdge(ParMachine& machine, float& centreX, float& centreY);
// A bore probed from inside at three angles from one start.
void ProbeCircleInnerEdge(ParMachine& machine, float& centreX, float& centreY);
// One surface height at x, y: z gets the height (with the probe length
// offset added when above 0), or 0 when nothing was measured.
void ProbeSinglePoint(ParMachine& machine, float& z, float x, float y);

// The pictures of the dialogs are the program's own ("_" names); they come
// with the bitmap library.
void RegisterProbePictures();

}  // namespace pelo
