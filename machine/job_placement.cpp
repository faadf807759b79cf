// The placement view after a work-area violation: the work area in light
// green over the job's extent in light red, so that what lies outside the
// machine's reach stays red, the job's paths in black over both, and the
// corners of the job labelled with their coordinates.
#include <algorithm>
#include <vector>

#include "machine/machine_job.h"
#include "machine/machine_record.h"
#include "machine/run_display.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/message_area_slots.h"
#include "platform/number_format.h"
#include "platform/path_drawing.h"
#include "platform/progress_bar.h"
#include "platform/world_view.h"

namespace pelo {
namespace {

constexpr ColorCode kOutsideColour = 12, kInsideColour = 10;
constexpr int kBlockRecords = 5000;

// Fills a world rectangle row by row, only when it lies wholly inside the
// world window.
void FillWorldRect(const PathBounds2D& r, ColorCode colour) {
  if (r.min.x < WorldMinX || r.min.y < WorldMinY || r.max.x > WorldMaxX || r.max.y > WorldMaxY)
    return;
  std::int16_t x1, y1, x2, y2;
  WorldToScreen(r.min.x, r.max.y, x1, y1);
  WorldToScreen(r.max.x, r.min.y, x2, y2);
  SetColor(colour);
  for (int y = y1; y <= y2; ++y) DrawLine(x1, y, x2, y);
}

// The job's paths, shifted by the offset, in black.
void DrawShiftedPaths(const std::string& name, float dx, float dy) {
  SetColor(kColorBlack);
  WorldMoveTo(0, 0);
  ErrorState = 0;
  FileRec file;
  FileAssign(file, name);
  FileReset(file, sizeof(PathRecord), 0);
  if (!file.isOpen()) return;  // the file layer's error state stays
  std::vector<PathRecord> block(kBlockRecords + 1);
  std::uint16_t got = 0;
  do {
    FileBlockRead(file, block.data(), kBlockRecords, got);
    for (std::uint16_t i = 0; i < got; ++i) {
      PathRecord r = block[i];
      if (r.type != kPathDraw && r.type != kPathMove && r.type != kPathDraw3D) continue;
      r.x += dx;
      r.y += dy;
      DrawPathRecordPlain(r);
    }
  } while (got == kBlockRecords);
  FileClose(file);
}

void LabelCorner(float x, float y) {
  DrawMarker(2, x, y);
  DrawWorldLabel(RealToStr(3, 3, x) + " / " + RealToStr(3, 3, y), kColorBlack, x, y);
}

}  // namespace

void ShowJobPlacement(const MachineJob& job, const ParMachine& machine) {
  const PathBounds2D work{{0, 0, 0}, {0, machine.WorkAreaX, machine.WorkAreaY}};
  float dx = 0, dy = 0;
  // A clamping index outside the table shifts nothing.
  const std::uint8_t clamp = machine.ActiveClampDevice;
  if (clamp >= 1 && clamp <= 20) {
    const MachineClampDevice& d = machine.ClampDevices[clamp - 1];
    dx = d.OriginX;
    dy = d.OriginY;
    if (d.CentreX == 'J') dx -= (job.BoundsMin.x + job.BoundsMax.x) / 2;
    if (d.CentreY == 'J') dy -= (job.BoundsMin.y + job.BoundsMax.y) / 2;
  }
  const PathBounds2D shifted{{0, job.BoundsMin.x + dx, job.BoundsMin.y + dy},
                             {0, job.BoundsMax.x + dx, job.BoundsMax.y + dy}};

  // The bounds are packed records: their values are copied before std::min
  // and std::max take references to them.
  const float minX = shifted.min.x, minY = shifted.min.y;
  const float maxX = shifted.max.x, maxY = shifted.max.y;
  const float workX = work.max.x, workY = work.max.y;
  SetWorldWindow({{0, std::min(0.0f, minX), std::min(0.0f, minY)},
                  {0, std::max(workX, maxX), std::max(workY, maxY)}});
  FillWorldRect(shifted, kOutsideColour);
  FillWorldRect(work, kInsideColour);
  DrawShiftedPaths(job.PathFileName, dx, dy);

  MessageAreaClear();
  TextCellWrite(1, 2, "   OK   ", kInsideColour, kColorBlack);
  TextCellWrite(10, 2, " Error! ", kOutsideColour, kColorBlack);
  LabelCorner(shifted.min.x, shifted.min.y);
  LabelCorner(shifted.max.x, shifted.max.y);
}

}  // namespace pelo
