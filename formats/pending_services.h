#pragma once
// The least form of the services that start-up, the command loop and the
// shutdown call until their own parts are built.
#include <cstdint>
#include <string>

#include "platform/path_record.h"

namespace pelo {

// Sends a file to the printer named in the plotter settings as a raw job;
// false (with the message "Printer error!") when it could not be spooled.
// No printer layer yet: nothing can be spooled.
bool RawSpoolFile(const std::string& fileName);

}  // namespace pelo
