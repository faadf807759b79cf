/*
 * Checks the file dialog's preview of SOR programs by counting the black pixels it draws on a grey
 * picture. Each program is written to a file and drawn through FilePreviewCallback, which reaches
 * the SOR code through the hook the fixture installs. Programs that would run without end must
 * return too.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "formats/sor_program.h"
#include "host/device_context.h"
#include "host/framebuffer.h"
#include "relief/file_preview_state.h"
#include "relief/ui/file_previews.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

class SorPreviewTest : public ::testing::Test {
 protected:
  static constexpr ColorRef kGrey = MakeRgb(128, 128, 128);
  static constexpr ColorRef kBlack = MakeRgb(0, 0, 0);

  void SetUp() override { SorPreviewHook = SorPreviewToPathFile; }
  void TearDown() override { SorPreviewHook = kept_; }

  // The number of black pixels the dialog's preview of the program draws.
  int Preview(const std::string& program) {
    std::ofstream("prog.sor", std::ios::binary) << program;
    frame_ = Framebuffer(174, 130, 0);
    dc_ = std::make_unique<DeviceContext>(&frame_);
    // Grey first, so that black pixels can come from the preview alone.
    for (int y = 0; y < 130; ++y)
      for (int x = 0; x < 174; ++x) dc_->SetPixel(x, y, kGrey);
    FilePreviewCallback(*dc_, FormRect{0, 0, 173, 129}, "prog.sor");
    int black = 0;
    for (int y = 0; y < 130; ++y)
      for (int x = 0; x < 174; ++x) black += dc_->GetPixel(x, y) == kBlack;
    return black;
  }

  // Initialised when the fixture is constructed, before SetUp changes the hook, so it holds the
  // earlier value.
  decltype(SorPreviewHook) kept_ = SorPreviewHook;
  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_{800, 600};
  Framebuffer frame_;
  std::unique_ptr<DeviceContext> dc_;
};

TEST_F(SorPreviewTest, DrawsTheProgramAndEndsHostileOnes) {
  EXPECT_GT(Preview("PR MAIN\r\nM 0 0\r\nD 10 0\r\nD 10 10\r\nD 0 10\r\nD 0 0\r\nEND\r\n"), 100);
  // The section name is matched by case: "main" is not MAIN, so nothing is drawn.
  EXPECT_EQ(Preview("PR main\r\nM 0 0\r\nD 10 0\r\nEND\r\n"), 0);
  // A call of itself, an absurd repetition and a work of 10^8 statements
  // all come back, with what they drew up to their limit.
  EXPECT_GT(Preview("PR MAIN\nCALL SUB\nEND\nPR SUB\nDR 1 0\nDR 0 1\nCALL SUB\nEND\n"), 0);
  // The repetition count is refused before SUB draws anything, hence 0 rather than a partial
  // picture.
  EXPECT_EQ(Preview("PR MAIN\nCALL SUB 1 1 0 0 X 1000000000\nEND\nPR SUB\nD 1 1\nEND\n"), 0);
  EXPECT_EQ(Preview("PR MAIN\nCALL A 1 1 0 0 X 9999\nEND\nPR A\nCALL B 1 1 0 0 X 9999\nEND\n"
                    "PR B\nR 1\nEND\n"),
            0);
  EXPECT_GT(Preview("PR MAIN\nM 0 0\nOB 0 1000000000 5\nEND\n"), 0);
}

}  // namespace
}  // namespace pelo
