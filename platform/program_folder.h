#pragma once

#include <string>

#include "platform/file_state.h"

namespace pelo {}  // namespace pelo
