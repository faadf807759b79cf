#pragma once

namespace pelo {

// Gives the layers below the toolkit its Esc check through the cancel slot
// and its message area through the message area slots.
void InitDialogsModule();

}  // namespace pelo
