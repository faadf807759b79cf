#pragma once

namespace pelo {

// Registers what the NC output hangs on the layers below it: the defaults of
// settings section 14.
void InitNcModule();

}  // namespace pelo
