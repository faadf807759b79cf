#include "formats/pending_services.h"

namespace pelo {

void FreeImportBuffer() {}

}  // namespace pelo
