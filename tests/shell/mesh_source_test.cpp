#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/message_texts.h"
#include "platform/settings_image.h"
#include "relief/mesh_import_state.h"
#include "relief/relief_header.h"
#include "relief/ui/relief_new_dialog.h"
#include "shell/guided_workflow.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

// The open step of the workflow on mesh files, chosen in the file dialog.
class MeshSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.copyFromProgramDir(kMessageTextFileName));
    OpenMessageTextFile();
    ParImageAllocate();
    MeshImportHooks.newReliefDialog = ReliefNewDialog;
  }
  void TearDown() override {
    MeshImportHooks = keptHooks_;
    ParImageFree();
    CloseMessageTextFile();
  }

  const MeshImportSlots keptHooks_ = MeshImportHooks;
  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_{1024, 768};
  test::InputScript script_{screen_};
};

TEST_F(MeshSourceTest, ADxfOfLinesOnlyShowsMessage3876AndLeavesTheRelief) {
  test::writeFileBytes("lines.dxf",
                       "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 11\n5\n"
                       " 21\n5\n  0\nENDSEC\n  0\nEOF\n");
  test::writeFileBytes("RELAR0.TMR", "kept");
  test::MessageBoxCapture boxes;
  script_.text("lines.dxf").keys({test::kEnter});
  EXPECT_FALSE(OpenReliefSource(false));
  EXPECT_EQ(boxes.texts(), (std::vector<std::string>{GetMessageText(3876, -40)}));
  EXPECT_EQ(test::readFileBytes("RELAR0.TMR"), "kept");
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(MeshSourceTest, AnStlBecomesTheReliefAndThePreviousOneTheUndoCopy) {
  // A plate of 20 x 10 rising from z 0 to 5; the orientation dialog's slot
  // is empty here and answers OK, the new-relief form is the real one.
  std::string stl(80, '\0');
  const std::uint32_t count = 2;
  stl.append(reinterpret_cast<const char*>(&count), 4);
  const float facets[2][9] = {{0, 0, 0, 20, 0, 5, 20, 10, 5}, {0, 0, 0, 20, 10, 5, 0, 10, 0}};
  for (const auto& f : facets) {
    float v[12] = {};
    std::copy(f, f + 9, v + 3);
    stl.append(reinterpret_cast<const char*>(v), sizeof v);
    stl.append(2, '\0');
  }
  test::writeFileBytes("plate.stl", stl);
  test::writeFileBytes("RELAR0.TMR", "kept");
  test::MessageBoxCapture boxes;
  // The file, then the new-relief form with steps of 0.5 over the turned box.
  script_.text("plate.stl").keys({test::kEnter});
  script_.text(std::string(6, '\r') + "0.5\r0.5\r");
  EXPECT_TRUE(OpenReliefSource(false));
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(test::readFileBytes("RELAR0.BAK"), "kept");
  ReliefHeader h{};
  ReadReliefHeader("RELAR0.TMR", h);
  EXPECT_EQ(h.name.str(), "STL #ZKORR 0.0");
  EXPECT_EQ(h.columns, 43);  // cells on both edges of 21 mm
  EXPECT_EQ(h.rows, 23);
  EXPECT_EQ(script_.overruns, 0);
}

}  // namespace
}  // namespace pelo
