#pragma once
// The settings that the program keeps in globals live in settings_state.h.
#include "platform/settings_state.h"
