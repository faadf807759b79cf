#pragma once
// What shows the text window. Empty, the drawn window opens and waits for
// the user; tests put a recorder here, as they do for the message boxes.
#include "dialogs/help_window.h"

namespace pelo {

inline void (*TextWindowPresenter)(const TextWindowContent& content) = nullptr;

}  // namespace pelo
