#pragma once
// What runs the text editor for a request. Empty, the editor form opens and
// waits for the user; tests put a recorder here. It answers whether the
// text was modified.
#include "dialogs/text_editor.h"

namespace pelo {

inline bool (*TextEditorPresenter)(TextEditorRequest& request) = nullptr;

}  // namespace pelo
