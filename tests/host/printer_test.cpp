/*
 * Prints short texts through both routes of HostPrintText, a plain file for names that begin with
 * file: and the lp command for others, with a recording function in place of the process starter.
 */
#include "host/printer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/process.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

std::string FileText(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(HostPrinter, APrinterNamedFileWritesTheJobThere) {
  test::TempProgramFolder folder;
  const std::string target = folder.dir() + "job.prn";
  EXPECT_TRUE(HostPrintText("file:" + target, "Titel", "eins\r\nzwei\r\n"));
  EXPECT_EQ(FileText(target), "eins\r\nzwei\r\n");
  EXPECT_FALSE(HostPrintText("file:" + folder.dir() + "fehlt/job.prn", "Titel", "x"));
}

TEST(HostPrinter, OtherPrintersGetTheJobThroughLpWithAnArgumentVector) {
  std::vector<std::string> argv;
  std::string handed;
  HostProcessStarter = [&](const std::vector<std::string>& a) {
    argv = a;
    // The job file has to be read during the call, since it is gone once HostPrintText returns.
    handed = FileText(a.back());
    return -1;  // lp could not be started
  };
  // A title and a printer name with blanks and quotes stay single arguments.
  const bool printed = HostPrintText("Büro \"2\"", "a; rm -rf x", "Text\r\n");
  // Reset before the checks: the lambda holds references to locals, and a failed ASSERT would
  // leave the test with it still installed.
  HostProcessStarter = nullptr;
  EXPECT_FALSE(printed);
  ASSERT_EQ(argv.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(argv.begin(), argv.end() - 1),
            (std::vector<std::string>{"lp", "-t", "a; rm -rf x", "-d", "Büro \"2\"", "--"}));
  EXPECT_EQ(handed, "Text\r\n");
  EXPECT_FALSE(std::filesystem::exists(argv.back())) << "the job file is removed";
  // The system's default printer: no -d.
  HostProcessStarter = [&](const std::vector<std::string>& a) {
    argv = a;
    return -1;
  };
  HostPrintText("", "T", "x");
  HostProcessStarter = nullptr;
  // These are lp, -t, T, -- and the job file; the -d pair drops out of the seven.
  EXPECT_EQ(argv.size(), 5u);
}

}  // namespace
}  // namespace pelo
