#include "machine/pending_services.h"

namespace pelo {

void CloseMcgTransfer() {}

}  // namespace pelo
