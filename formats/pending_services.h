#pragma once
// The least form of the services that start-up, the command loop and the
// shutdown call until their own parts are built.
#include <cstdint>
#include <string>

#include "platform/path_record.h"

namespace pelo {

void FreeImportBuffer();

}  // namespace pelo
