#pragma once

namespace pelo {

// Asks for the geometry of a new flat relief and creates it; the entered z
// size is handed back. A cancel sets ErrorState to 1 and creates nothing.
void ReliefNewDialog(float& zSize, float zOriginDefault);

}  // namespace pelo
