/*
 * Checks that a temporary program folder becomes the current directory while its object lives,
 * takes files by bare name, and is gone after the scope ends.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_program_folder.h"

namespace {

TEST(TempProgramFolder, IsCurrentAndRemovedAfterwards) {
  std::filesystem::path where;
  {
    pelo::test::TempProgramFolder folder;
    where = folder.path();
    EXPECT_EQ(std::filesystem::current_path(), where);
    pelo::test::writeFileBytes("x.bin", std::string("\x01\x00\x02", 3));
    EXPECT_EQ(pelo::test::readFileBytes("x.bin").size(), 3u);
  }
  EXPECT_FALSE(std::filesystem::exists(where));
}

}  // namespace
