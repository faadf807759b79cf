#pragma once
// The view's menus over the toolkit: the zoom window, the zoom choice list,
// the navigator panel and the choice of the active layer.
#include <string>

namespace pelo {

void ZoomWindow(const std::string& name, int requestedType);
void ZoomWindowCommand(int requestedType);
// mode 255 withholds the zoom to the selection.
void ZoomPresetMenu(const std::string& name, int requestedType, int mode);
// One choice of the navigator; false when it was closed.
bool RunViewNavigatorOnce(const std::string& name, int requestedType);
// With bit 0x20 of the type: redraws the work area first and repeats the
// navigator until it is closed.
void RunViewMenu(const std::string& name, int requestedType);
void ChooseActiveLayer(bool withVisibility);

}  // namespace pelo
