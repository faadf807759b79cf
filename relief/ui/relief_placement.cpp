#include "relief/ui/relief_placement.h"

#include <cmath>
#include <cstdlib>

#include "dialogs/message_area.h"
#include "dialogs/panels.h"
#include "dialogs/selection_list.h"
#include "platform/bitmap_library.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/stored_settings.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "relief/relief_display.h"
#include "relief/relief_io.h"
#include "relief/relief_services.h"
#include "relief/ui/relief_point_pick.h"
#include "vector/depth_warning_flag.h"
#include "vector/drag_rectangle.h"
#include "vector/drawing_view.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"

namespace pelo {
namespace {

constexpr float kZeroTolerance = 0.001f;
constexpr int kPictureWidth = 101, kPictureHeight = 85;

struct ZeroMarker {
  std::uint8_t code;
  std::int8_t x, y;
};
// The marker positions of the zero-point picture.
constexpr ZeroMarker kZeroMarkers[] = {
    {0, 50, 62}, {16, 50, 72}, {32, 50, 82}, {1, 74, 47},  {17, 74, 57}, {33, 74, 67},
    {2, 98, 32}, {18, 98, 42}, {34, 98, 52}, {4, 26, 47},  {20, 26, 57}, {36, 26, 67},
    {5, 50, 32}, {21, 50, 42}, {37, 50, 52}, {6, 74, 17},  {22, 74, 27}, {38, 74, 37},
    {8, 2, 32},  {24, 2, 42},  {40, 2, 52},  {9, 26, 17},  {25, 26, 27}, {41, 26, 37},
    {10, 50, 2}, {26, 50, 12}, {42, 50, 22}, {128, 88, 7},
};

bool IsZero(float v) {
  return std::fabs(v) < kZeroTolerance;
}

PathBounds2D BoxXY(const ReliefBox& box) {
  return PathBounds2D{{1, box.minX, box.minY}, {5, box.maxX, box.maxY}};
}

// Applies change to the header of the working relief read through a file
// slot; nothing happens when the file holds no more than its header.
template <typename Change>
void ChangeWorkReliefHeader(Change change) {
  ReliefIoFile file(ReliefIoFile::kSlot);
  if (!file.openReadWrite(kWorkReliefName)) return;
  ReliefHeader h{};
  if (file.size() > kReliefHeaderBytes && file.read(&h, sizeof h) == sizeof h) {
    ValidateReliefHeader(h);
    change(h);
    if (file.seek(0)) file.write(&h, sizeof h);
  }
  file.close();
}

}  // namespace

std::uint8_t ReliefZeroPointCode(const ReliefBox& b) {
  int code = 0;
  if (IsZero(b.minX))
    code = 0;
  else if (IsZero((b.minX + b.maxX) / 2))
    code = 1;
  else if (IsZero(b.maxX))
    code = 2;
  else
    code = kReliefZeroPicked;
  if (IsZero(b.minY))
    code += 0;
  else if (IsZero((b.minY + b.maxY) / 2))
    code += 4;
  else if (IsZero(b.maxY))
    code += 8;
  if (IsZero(b.minZ))
    code += 32;
  else if (IsZero((b.minZ + b.maxZ) / 2))
    code += 16;
  return static_cast<std::uint8_t>(code);
}

void ApplyReliefZeroPointCode(ReliefHeader& h, std::uint8_t code) {
  ReliefBox box{};
  ReliefHeaderToBox(h, box, false);
  const float w = box.maxX - box.minX, d = box.maxY - box.minY;
  const int xPart = code & 3, yPart = code & 12, zPart = code & 48;
  h.xOrigin = xPart == 0 ? 0.0f : (xPart == 1 ? -w / 2 : -w);
  h.yOrigin = yPart == 0 ? 0.0f : (yPart == 4 ? -d / 2 : -d);
  const double z = h.zStep;
  if (zPart == 0)
    h.zOrigin = static_cast<float>(-h.rawMax * z);
  else if (zPart == 16)
    h.zOrigin = static_cast<float>(-(double(h.rawMax) + h.rawMin) / 2 * z);
  else
    h.zOrigin = static_cast<float>(-h.rawMin * z);
}

bool ReliefZeroPointMarker(std::uint8_t code, int& x, int& y) {
  const std::uint8_t key = code >= kReliefZeroPicked ? kReliefZeroPicked : code;
  for (const ZeroMarker& m : kZeroMarkers) {
    if (m.code != key) continue;
    x = m.x;
    y = m.y;
    return true;
  }
  return false;
}

int ReliefZeroPointCodeAt(int x, int y) {
  for (const ZeroMarker& m : kZeroMarkers)
    if (std::abs(x - m.x) <= 3 && std::abs(y - m.y) <= 3) return m.code;
  return -1;
}

void ShowReliefNotice() {
  if (HeightsWithZOrigin != 0) return;
  ReliefShowMessage(ReliefMessageText(2045, 29) + "\n" + ReliefMessageText(2331, 39));
  SetDepthWarningFlag(1);
}

void ReliefFitWorkArea() {
  ReliefBox box{};
  GetWorkReliefExtents(box, false);
  if (box.flag == 0) return;
  WorkArea.min.x = box.minX;
  WorkArea.min.y = box.minY;
  WorkArea.max.x = box.maxX;
  WorkArea.max.y = box.maxY;
  SaveViewSettings();
  RedrawView("", WorkArea, 7);
}

void ReliefCentreOnWorkArea() {
  ReliefBox box{};
  GetWorkReliefExtents(box, false);
  if (box.flag == 0) return;
  const float dx = (WorkArea.min.x + WorkArea.max.x) / 2 - (box.minX + box.maxX) / 2;
  const float dy = (WorkArea.min.y + WorkArea.max.y) / 2 - (box.minY + box.maxY) / 2;
  ChangeWorkReliefHeader([&](ReliefHeader& h) {
    h.xOrigin += dx;
    h.yOrigin += dy;
  });
  RedrawView("", WorkArea, 7);
}

void ReliefCentreOnOrigin() {
  ReliefBox box{};
  GetWorkReliefExtents(box, false);
  if (box.flag == 0) return;
  const float w = WorkArea.max.x - WorkArea.min.x, d = WorkArea.max.y - WorkArea.min.y;
  WorkArea.min.x = -w / 2;
  WorkArea.max.x = w / 2;
  WorkArea.min.y = -d / 2;
  WorkArea.max.y = d / 2;
  SaveViewSettings();
  ReliefHeader h{};
  ReadWorkReliefHeader(h);
  h.xOrigin = -(box.maxX - box.minX) / 2;
  h.yOrigin = -(box.maxY - box.minY) / 2;
  WriteReliefHeader(kWorkReliefName, h);
  RedrawView("", WorkArea, 7);
}

void ReliefMoveByDrag() {
  ReliefBox box{};
  GetWorkReliefExtents(box, false);
  if (box.flag == 0) return;
  PathRecord2D move{};
  std::uint8_t result = 0;
  DragRectangleShowSize(BoxXY(box), 12, move, result);
  if (result == 3) {
    ClearMessageArea();
    return;
  }
  ChangeWorkReliefHeader([&](ReliefHeader& h) {
    h.xOrigin += move.x;
    h.yOrigin += move.y;
  });
  RedrawCurrentView("", 7);
}

bool ReliefZeroAtPickedPoint(ReliefHeader& header) {
  WaitMouseUp();
  int column = -1, row = -1, raw = 0, colour = 0;
  if (!PickReliefCell(column, row, raw, colour, HeightsWithZOrigin != 0)) return false;
  header.xOrigin = static_cast<float>(-column * double(header.xStep));
  header.yOrigin = static_cast<float>(-(header.rows - 1 - row) * double(header.yStep));
  header.zOrigin = static_cast<float>(-raw * double(header.zStep));
  ShowReliefNotice();
  return true;
}

void ReliefZeroPointDialog() {
  HideCursor();
  Panel panel;
  panel.x1 = static_cast<std::int16_t>(ScreenMaxX - 133);
  panel.x2 = ScreenMaxX;
  panel.y1 = static_cast<std::int16_t>(CrossY - 32);
  panel.y2 = static_cast<std::int16_t>(CrossY + 107);
  panel.rows = static_cast<std::uint16_t>((panel.y2 - panel.y1) / 16 + 1);
  PanelOpen(panel);
  SetFillStyle(1, kColorFace);
  DrawBox(panel.x1, panel.y1, panel.x2, panel.y2);
  SetColor(kColorBlack);
  TextOutSmall(panel.x1 + 6, panel.y1 + 8, ReliefMessageText(2913, 29));
  const int px = panel.x1 + 16, py = panel.y1 + 38;
  DrawResourceBitmap(px, py, kPictureWidth, kPictureHeight, "_RELIEFNULLPUNKT", kSrcCopy);

  ReliefBox box{};
  GetWorkReliefExtents(box, HeightsWithZOrigin != 0);
  std::uint8_t code = ReliefZeroPointCode(box);
  int mx = 0, my = 0;
  if (ReliefZeroPointMarker(code, mx, my)) {
    SetFillStyle(1, 12);
    DrawBox(px + mx - 3, py + my - 3, px + mx + 3, py + my + 3);
    SetColor(14);
    DrawLine(px + mx - 3, py + my, px + mx + 3, py + my);
    DrawLine(px + mx, py + my - 3, px + mx, py + my + 3);
  }
  WaitMouseUp();
  std::uint8_t buttons = 0;
  do {
    if (MainWindow)
      MainWindow->WaitMessage(5);
    else
      SleepMs(5);
    TrackCursor();
    buttons = GetMouseButtons();
  } while (buttons == 0);
  if (buttons == 2 && WorkReliefHasData()) {
    const int hit = ReliefZeroPointCodeAt(CrossX - px, CrossY - py);
    if (hit >= 0) code = static_cast<std::uint8_t>(hit);
    ReliefHeader h{};
    ReadWorkReliefHeader(h);
    bool write = true;
    if (code >= kReliefZeroPicked) {
      write = ReliefZeroAtPickedPoint(h);
    } else {
      ApplyReliefZeroPointCode(h, code);
      ShowReliefNotice();
    }
    if (write) WriteReliefHeader(kWorkReliefName, h);
  }
  WaitMouseUp();
  PanelClose(panel);
  RedrawView("", WorkArea, 7);
}

void ReliefPlacementMenu() {
  if (!WorkReliefHasData()) {
    ReliefShowErrorNo(42);
    return;
  }
  SelectionList list;
  InitSelectionList(list);
  list.x = CrossX;
  list.y = static_cast<std::int16_t>(CrossY - 32);
  list.title = ReliefMessageText(1220, 20);
  const int numbers[5] = {774, 775, 776, 777, 2913};
  const char* keys[5] = {"LayBildMax", "LayGrafZentr", "LayRahmZentr", "LayVersch", "BEZUGPRAST"};
  for (int i = 0; i < 5; ++i) {
    list.captions[i] = ReliefMessageText(numbers[i], i == 4 ? 29 : 20);
    list.iconNames[i] = keys[i];
  }
  list.chosen = 1;
  ShowSelectionList(list);
  switch (list.chosen) {
    case 1:
      ReliefFitWorkArea();
      break;
    case 2:
      ReliefCentreOnWorkArea();
      break;
    case 3:
      ReliefCentreOnOrigin();
      break;
    case 4:
      ReliefMoveByDrag();
      break;
    case 5:
      ReliefZeroPointDialog();
      break;
    default:
      break;
  }
}

}  // namespace pelo
