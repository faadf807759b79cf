#pragma once
// The relief view commands of the main command loop: reading positions and
// heights off the relief (1714), its turned and tilted projection (1747)
// and the light-rendered view (1781).

namespace pelo {

void ReliefPointCommand();
void ReliefProjectionView();
void ReliefRenderView();

}  // namespace pelo
