#pragma once

namespace pelo {

// True when byte 2721 of settings section 5 equals value. The relief
// machining sets that byte to 1 whenever it stores its values in the
// section, so 1 means that relief tool paths can be exported or previewed.
bool SettingsRecord5FlagIs(int value);

}  // namespace pelo
