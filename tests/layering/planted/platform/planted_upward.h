#pragma once
// A platform header that reaches up into the shell: the layering check must
// refuse it.
#include "shell/command_loop.h"
