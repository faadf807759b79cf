#pragma once
// The program folder a machine test runs in: the message texts copied into
// a temporary program folder and the bitmap library of the built program
// folder; and on top of it the machine module on a fresh settings image
// whose section 22 holds the machine defaults.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "machine/machine_record.h"
#include "machine/module_init.h"
#include "platform/bitmap_library.h"
#include "platform/message_texts.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/support/temp_program_folder.h"

namespace pelo::test {

// The bitmap library of the program folder named by PELO_PROGRAM_DIR;
// false when that is not set or the library does not load.
inline bool LoadProgramBitmapLibrary() {
  const char* dir = std::getenv("PELO_PROGRAM_DIR");
  return dir != nullptr && LoadBitmapLibraryFile(std::string(dir) + kBitmapLibraryName);
}

class MachineModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    CloseMessageTextFile();
    ASSERT_TRUE(LoadProgramBitmapLibrary());
    InitMachineModule();
    ParImageAllocate();
    ParResetMachine();
  }
  void TearDown() override {
    ParImageFree();
    ParRegisterDefaults(kMachineSection, nullptr);
    FreeBitmapLibrary();
    CloseMessageTextFile();
  }
  std::string Msg(int n) { return GetMessageText(n, -39); }

  TempProgramFolder folder;
};

}  // namespace pelo::test
