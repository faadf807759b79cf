/*
 * Keeps numbered copies of the relief file RELAR0.TMR, newest at 0 and oldest at 4. Each save
 * moves the copies up by one before the current relief becomes copy 0.
 */
#include "platform/relief_backup.h"

#include <gtest/gtest.h>

#include "platform/file_slots.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

// Numbers outside the range fall back to the nearest valid one, 0 to 4 for backups and up to 1 for
// redo.
TEST(ReliefBackup, NamesAreClamped) {
  EXPECT_EQ(ReliefBackupName(-1), "RelSichU0.TMP");
  EXPECT_EQ(ReliefBackupName(7), "RelSichU4.TMP");
  EXPECT_EQ(ReliefRedoName(3), "RelSichR1.TMP");
}

TEST(ReliefBackup, FiveGenerationsAreKeptAndTheOldestDropped) {
  test::TempProgramFolder folder;
  for (int n = 0; n < 5; ++n) test::writeFileBytes(ReliefBackupName(n), "old" + std::to_string(n));
  test::writeFileBytes(ReliefRedoName(0), "redo");
  // A relief larger than one copy block.
  std::string relief(250000, '\0');
  for (std::size_t k = 0; k < relief.size(); ++k) relief[k] = static_cast<char>(k * 7);
  test::writeFileBytes("RELAR0.TMR", relief);
  ReliefBackupSave();
  EXPECT_EQ(test::readFileBytes(ReliefBackupName(0)), relief);
  for (int n = 1; n < 5; ++n)
    EXPECT_EQ(test::readFileBytes(ReliefBackupName(n)), "old" + std::to_string(n - 1));
  // A new save also removes the redo copy, and no sixth generation appears.
  EXPECT_FALSE(FileExistsEx(ReliefRedoName(0)));
  EXPECT_FALSE(FileExistsEx("RelSichU5.TMP"));
}

}  // namespace
}  // namespace pelo
