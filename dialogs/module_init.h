#pragma once

namespace pelo {

// Gives the layers below the toolkit its Esc check through the cancel slot.
void InitDialogsModule();

}  // namespace pelo
