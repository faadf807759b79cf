#pragma once

#include <string>

#include "nc/nc_user_text.h"

namespace pelo {

// The editor of the four header lines: loads section 56 into the buffer,
// lets the user edit the lines under the title, stores them when the user
// confirms with OK. The buffer holds the edited lines either way.
void EditNcHeaderLines(const std::string& title, ParNcUserText& lines);

}  // namespace pelo
