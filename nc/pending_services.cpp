#include "nc/pending_services.h"

namespace pelo {

void ChooseControllerHandOver() {}

}  // namespace pelo
