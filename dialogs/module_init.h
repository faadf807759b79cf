#pragma once

namespace pelo {

// Gives the layers below the toolkit its Esc check through the cancel slot
// and its message area through the message area slots.
void InitDialogsModule();
// The toolkit's own pictures (asked for with a leading "_") from the
// bitmap library, which holds them under their names without it.
void RegisterDialogPictures();

}  // namespace pelo
