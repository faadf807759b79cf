#pragma once
// The start of most format tests: the message texts in the program folder,
// opened, and the settings image at its defaults.
#include "platform/message_texts.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/support/temp_program_folder.h"

namespace pelo::test {

// False when the build made no message texts (then nothing else is done).
inline bool StartSettingsFolder(const TempProgramFolder& folder) {
  if (!folder.copyFromProgramDir("PELO.TX0")) return false;
  OpenMessageTextFile();
  ParImageAllocate();
  ParDefaults();
  return true;
}

}  // namespace pelo::test
