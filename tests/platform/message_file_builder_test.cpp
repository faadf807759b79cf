/*
 * Runs the Python message file builder as a child process on small source files and checks its
 * output and exit status. The names are relative, so sources and PELO.TX0 lie in the temporary
 * folder that a test creates first.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_program_folder.h"

extern char** environ;

namespace {

using pelo::test::readFileBytes;
using pelo::test::writeFileBytes;

// Runs the message file builder on the given sources; its exit status.
int RunBuilder(const std::vector<std::string>& sources) {
  // The test data folder need not exist, so the path is normalised by text.
  std::string script =
      (std::filesystem::path(PELO_TEST_DATA_DIR) / "../../data/messages/build_tx0.py")
          .lexically_normal()
          .string();
  std::vector<std::string> args = {"python3", script, "PELO.TX0"};
  args.insert(args.end(), sources.begin(), sources.end());
  // These pointers lead into the strings of args, so args must not change from here until the
  // spawn. The null entry ends the list.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
  int rc = posix_spawnp(&pid, "python3", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit status and reports -1, as a failed start does.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(MessageFileBuilder, MergesSourcesIntoFixedLinesInTheDosCodePage) {
  pelo::test::TempProgramFolder folder;
  // Comments and blank lines are skipped, and the order of the sources does not matter.
  writeFileBytes("a.txt", "# comment\n2 Öffnen\n\n");
  writeFileBytes("b.txt", "1  eingerückt\r\n");
  ASSERT_EQ(RunBuilder({"a.txt", "b.txt"}), 0);
  std::string out = readFileBytes("PELO.TX0");
  // Lines are 40 characters plus CR LF. The unused number 0 gets a blank line, so message 1 starts
  // at 42 and message 2 at 84.
  ASSERT_EQ(out.size(), 3u * 42);
  EXPECT_EQ(out.substr(0, 42), std::string(40, ' ') + "\r\n");
  // Only one space after the number is a separator; the second belongs to the text. The literal is
  // split because "c" would otherwise be read as part of the hex escape.
  EXPECT_EQ(out.substr(42, 13),
            " einger\x81"
            "ckt  ");
  EXPECT_EQ(out.substr(84, 7),
            "\x99"
            "ffnen ");
}

TEST(MessageFileBuilder, RefusesDuplicatesOverlongTextsAndForeignCharacters) {
  pelo::test::TempProgramFolder folder;
  writeFileBytes("a.txt", "5 Eins\n");
  writeFileBytes("dup.txt", "5 Zwei\n");
  // One character more than the 40 that fit a line.
  writeFileBytes("long.txt", "6 " + std::string(41, 'x') + "\n");
  writeFileBytes("foreign.txt", "7 \xE2\x82\xAC\n");  // the euro sign is not in the code page
  writeFileBytes("nonumber.txt", "x Text\n");
  for (const char* bad : {"dup.txt", "long.txt", "foreign.txt", "nonumber.txt"})
    EXPECT_NE(RunBuilder({"a.txt", bad}), 0) << bad;
}

}  // namespace
