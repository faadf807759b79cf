#pragma once

#include <string>

#include "platform/file_state.h"

namespace pelo {

// Whether fullName names one of the files the program keeps in its own
// folder for itself (menus, messages, help, settings, fonts, icons, the
// program file): an output must never be written over them.
bool IsProgramOwnFile(const std::string& fullName);

}  // namespace pelo
