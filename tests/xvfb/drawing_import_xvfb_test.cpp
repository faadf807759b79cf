// The drawing imports reached from the menus in the real window: "DXF in
// Ebenen..." and "HP-GL-Import..." of the Relief menu, each with its own
// file filter, put their contours into the layer files.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "road_under_x.h"
#include "tests/support/path_record_files.h"

namespace {

using namespace std::chrono_literals;
using namespace pelo;
using namespace pelo::test;

// A rectangle of four DXF lines from (10, 10) to (60, 40) on layer RAHMEN.
void WriteRectangleDxf(const std::filesystem::path& file) {
  const float corners[5][2] = {{10, 10}, {60, 10}, {60, 40}, {10, 40}, {10, 10}};
  std::ofstream out(file, std::ios::binary);
  out << "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
  for (int i = 0; i < 4; ++i)
    out << "0\r\nLINE\r\n8\r\nRAHMEN\r\n10\r\n"
        << corners[i][0] << "\r\n20\r\n"
        << corners[i][1] << "\r\n30\r\n0\r\n11\r\n"
        << corners[i + 1][0] << "\r\n21\r\n"
        << corners[i + 1][1] << "\r\n31\r\n0\r\n";
  out << "0\r\nENDSEC\r\n0\r\nEOF\r\n";
}

// Every record of the drawing layers 0 to 31.
std::vector<PathRecord> LayerRecords(const std::filesystem::path& folder) {
  std::vector<PathRecord> all;
  for (int n = 0; n < 32; ++n) {
    const auto name = folder / ("Layer" + std::to_string(n) + ".TMP");
    if (!std::filesystem::exists(name)) continue;
    for (const PathRecord& r : ReadPathRecords(name.string())) all.push_back(r);
  }
  return all;
}

bool HasPoint(const std::vector<PathRecord>& records, float x, float y) {
  for (const PathRecord& r : records)
    if ((r.type == kPathDraw || r.type == kPathMove) && std::abs(r.x - x) < 0.01f &&
        std::abs(r.y - y) < 0.01f)
      return true;
  return false;
}

TEST(DrawingImportXvfb, DxfAndHpglComeIntoTheLayersFromTheReliefMenu) {
  SKIP_WITHOUT_DISPLAY_OR_XDOTOOL();
  Road run("pelo_drawing_import");
  WriteRectangleDxf(run.folder() / "rahmen.dxf");
  // A rectangle from (20, 20) to (60, 50) mm in plotter units of 1/40 mm.
  std::ofstream(run.folder() / "schild.plt") << "IN;SP1;PU800,800;PD2400,800,2400,2000,800,2000,"
                                                "800,800;PU;SP0;";
  ASSERT_NO_FATAL_FAILURE(run.startToNavigation());
  ASSERT_NO_FATAL_FAILURE(run.closeNavigation());
  EXPECT_FALSE(HasPoint(LayerRecords(run.folder()), 60, 40));

  const int cx = run.cx, cy = run.cy;
  const auto fileDialog = [&] { return run.fileDialogShown(); };
  const auto boxShown = [&] { return Blueish(run.at(cx, cy - 52)); };
  const auto importFrom = [&](int entryY, const std::string& name) {
    std::this_thread::sleep_for(500ms);
    // Under load the header may take a moment to answer: its popup is waited
    // for, and the header clicked again when it did not come.
    const Rgb popupGrey{192, 192, 200};
    for (int attempt = 0; attempt < 3; ++attempt) {
      run.click(20, 10);
      if (WaitUntil([&] { return run.at(135, 175) == popupGrey; }, 5s)) break;
    }
    std::this_thread::sleep_for(300ms);
    run.click(60, entryY);
    ASSERT_TRUE(WaitUntil(fileDialog, 10s)) << "the menu line did not open a file dialog";
    std::this_thread::sleep_for(500ms);
    run.openInFileDialog(name);
    ASSERT_TRUE(WaitUntil([&] { return !fileDialog(); }, 10s)) << name << " was not taken";
  };

  // The DXF: its open pieces joined to contours ("Ja"), its layer names not
  // taken as tool names ("Nein").
  ASSERT_NO_FATAL_FAILURE(importFrom(62, "rahmen.dxf"));
  ASSERT_TRUE(WaitUntil(boxShown, 10s)) << "no question about open pieces";
  std::this_thread::sleep_for(500ms);
  run.click(cx - 45, cy + 34);
  // The second question's box is the wider one.
  ASSERT_TRUE(WaitUntil([&] { return Blueish(run.at(cx - 190, cy - 52)); }, 10s))
      << "no question about tool names";
  std::this_thread::sleep_for(500ms);
  run.click(cx + 43, cy + 34);
  ASSERT_TRUE(WaitUntil([&] { return HasPoint(LayerRecords(run.folder()), 60, 40); }, 10s))
      << "the DXF rectangle is not in the layer files";

  // The HP-GL file.
  ASSERT_NO_FATAL_FAILURE(importFrom(82, "schild.plt"));
  ASSERT_TRUE(WaitUntil([&] { return HasPoint(LayerRecords(run.folder()), 60, 50); }, 10s))
      << "the HP-GL rectangle is not in the layer files";
  const std::string journal = run.file("MENUREC.TXT");
  EXPECT_NE(journal.find("#3026 : "), std::string::npos) << journal;
  EXPECT_NE(journal.find("#3008 : "), std::string::npos) << journal;

  run.sendDeleteWindow();
  EXPECT_EQ(run.waitExit(20s), 0);
}

}  // namespace
