#include "formats/pending_services.h"

#include "platform/main_window.h"

namespace pelo {

void FreeImportBuffer() {}

void UndoSaveState(std::uint16_t) {}

void RedrawMode(int) {}

void RedrawForDisplayFlags(const PathBounds2D&, int displayType) {
  DisplayType = static_cast<std::uint8_t>(displayType);
}
void ZoomOutCommand(int displayType) {
  DisplayType = static_cast<std::uint8_t>(displayType);
}
void ZoomWindowCommand(int displayType) {
  DisplayType = static_cast<std::uint8_t>(displayType);
}
void ZoomExtentsCommand(int displayType) {
  DisplayType = static_cast<std::uint8_t>(displayType);
}
void ChooseActiveLayer() {}

}  // namespace pelo
