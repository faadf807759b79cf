#include "formats/pending_services.h"

namespace pelo {

void FreeImportBuffer() {}

void UndoSaveState(std::uint16_t) {}

}  // namespace pelo
