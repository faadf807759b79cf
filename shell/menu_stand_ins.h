#pragma once
// The least form of the services that the menus call and that later parts
// of the program provide: the help hints. Each stands for the routine of
// the same name outside this namespace until that one is built.

namespace pelo::menu_standin {

// Help hints come with the help texts; until then a hint finds no topic
// and shows nothing.
inline void ShowHelpHint(int /*id*/) {}
inline void CloseHelpHint() {}

}  // namespace pelo::menu_standin
