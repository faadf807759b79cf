// The file dialog with the program's own preview and library routines.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/file_dialog.h"
#include "dialogs/file_filters.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/program_folder.h"
#include "platform/world_view.h"
#include "relief/ui/file_library_browser.h"
#include "relief/ui/file_previews.h"
#include "tests/support/dialog_script.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_program_folder.h"
#include "vector/sld_header.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;

// Runs the onShow hook after the dialog's own DoShow, so a test can work out click positions from
// the controls as they stand then and queue its input at that moment.
struct ShownDialog : TOpenDialogQZ {
  ShownDialog(FileDialogRequest& request, std::uint32_t options)
      : TOpenDialogQZ(request, options) {}
  std::function<void()> onShow;
  void DoShow() override {
    TOpenDialogQZ::DoShow();
    if (onShow) onShow();
  }
};

// A drawing of one diagonal across its 40 x 30 work area.
void WriteDrawing(const std::string& name) {
  SldHeaderRecord h{};
  h.WorkArea = {{kPathBoundsMin, 0, 0}, {kPathBoundsMax, 40, 30}};
  h.VectorsOffset = kSldHeaderSize;
  // The offset lies just behind the two 13-byte vector records, which is also the end of the file,
  // so the drawing has no guide lines.
  h.GuideLinesOffset = kSldHeaderSize + 2 * 13;
  h.Version = 9;
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&h), sizeof h);
  for (const PathRecord r : {PathRecord{kPathMove, 0, 0, 0}, PathRecord{kPathDraw, 40, 30, 0}})
    out.write(reinterpret_cast<const char*>(&r), sizeof r);
}

std::string DrawingFilter() {
  std::string filter, list;
  BuildFileFilter(".SLD", 0, filter, list);
  return filter;
}

class FileDialogPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The message file has to be in the folder before it is opened. ProgramFolder, WorkTop and the
    // two routine slots are globals, and TearDown empties the slots and puts WorkTop back.
    ASSERT_TRUE(folder_.copyFromProgramDir("PELO.TX0"));
    OpenMessageTextFile();
    ProgramFolder = folder_.dir();
    keepTop_ = WorkTop;
    WorkTop = 51;
    fs::create_directories(folder_.path() / "plans");
    WriteDrawing(folder_.dir() + "plans/a.sld");
    FilePreviewRoutineSlot = FilePreviewCallback;
    FileLibraryRoutineSlot = FileLibraryCallback;
  }
  void TearDown() override {
    FilePreviewRoutineSlot = nullptr;
    FileLibraryRoutineSlot = nullptr;
    WorkTop = keepTop_;
    CloseMessageTextFile();
  }
  void clickAt(const FormRect& r) { script_.click(r.CentreX(), r.CentreY()); }

  test::TempProgramFolder folder_;
  test::HeadlessScreen screen_{800, 600};
  // Takes screen_ by reference, so it must be declared after it.
  test::InputScript script_{screen_};
  std::int16_t keepTop_ = 0;
};

TEST_F(FileDialogPreviewTest, TheSelectedDrawingIsPreviewedInThePaintBox) {
  FileDialogRequest request;
  FillFileDialogRequest(request, folder_.dir() + "plans/", DrawingFilter(), 1, "T", 0);
  request.previewOn = 1;
  ShownDialog d(request, kFileOpenOptions);
  // Stays -1 if the scripted step never gets as far as counting, which tells that failure from a
  // box without a black pixel.
  int dark = -1;
  d.onShow = [&] {
    // Entry 1 (after "[..]") is a.sld.
    FormListBox& list = d.FileList();
    const FormRect r = list.ItemRect(1);
    script_.click(r.x1 + 20, r.CentreY());
    script_.then([&] {
      // A failed ASSERT leaves only this lambda. The dialog goes on to the Esc below, and dark
      // keeps its -1.
      ASSERT_TRUE(screen_.window().WritePicture("dialog.bmp"));
      const FormRect box = d.PaintBox->ScreenRect();
      dark = 0;
      // The outermost pixel on each side is left out, so a border of the box cannot count as part
      // of the drawing.
      for (int y = box.y1 + 1; y < box.y2; ++y)
        for (int x = box.x1 + 1; x < box.x2; ++x) dark += screen_.pixel(x, y) == MakeRgb(0, 0, 0);
    });
    // Queued behind the counting, so the picture is read while the dialog is still open. Esc then
    // makes Execute return false.
    script_.keys({test::kEsc});
  };
  SetWorldWindow({{kPathBoundsMin, -5, -5}, {kPathBoundsMax, 500, 300}});
  // Copies of the main view's mapping, taken after SetWorldWindow and before the dialog runs, to
  // compare with afterwards.
  const float scale = ScaleX, minX = WorldMinX;
  const PathBounds2D fit = LastFitRect;
  const ScreenRect view = ViewRect;
  EXPECT_FALSE(d.Execute());
  // The drawing's own fit leaves the main view's mapping as it was.
  EXPECT_EQ(ScaleX, scale);
  EXPECT_EQ(WorldMinX, minX);
  EXPECT_EQ(std::memcmp(&LastFitRect, &fit, sizeof fit), 0);
  EXPECT_EQ(std::memcmp(&ViewRect, &view, sizeof view), 0);
  EXPECT_TRUE(fs::file_size("dialog.bmp") > 0);
  EXPECT_GT(dark, 40) << "the diagonal of the drawing";
  EXPECT_EQ(script_.overruns, 0);
}

TEST_F(FileDialogPreviewTest, TheLibraryBrowserHandsItsChoiceToTheDialog) {
  FileDialogRequest request;
  FillFileDialogRequest(request, folder_.dir() + "plans/", DrawingFilter(), 1, "T", 0);
  // The probe works on a copy, so nothing its constructor may write reaches the request that is
  // run below.
  FileDialogRequest probeRequest = request;
  TOpenDialogQZ probe(probeRequest, kFileOpenOptions);
  const FormRect area = probe.UserAreaClient();
  // The probe is never executed, so it gets its client size by hand before the button's rectangle
  // is asked for. The area's edges are inclusive: an x2 of 399 needs a width of 400.
  probe.ClientWidth = area.x2 + 1;
  probe.ClientHeight = area.y2 + 1;
  clickAt(probe.LibraryButton->ScreenRect());
  const LibraryBrowserLayout l = LayOutLibraryBrowser();
  script_.click((l.boxes[0].x1 + l.boxes[0].x2) / 2, (l.boxes[0].y1 + l.boxes[0].y2) / 2);
  script_.click((l.ok.x1 + l.ok.x2) / 2, (l.ok.y1 + l.ok.y2) / 2);
  // All three clicks are already queued: library button, first box, OK of the browser. None is
  // aimed at the dialog's own OK, so the browser's choice alone has to end the loop with true.
  EXPECT_TRUE(RunFileDialogLoop(request));
  EXPECT_EQ(request.fileName, folder_.dir() + "plans/a.sld");
  EXPECT_EQ(script_.overruns, 0);
}

}  // namespace
}  // namespace pelo
