/*
 * Draws the button bar at the upper right, reports where its buttons are, and runs two modal
 * panels, one for picking a view command and one for turning a 3D view. DrawToolbar fills the
 * shared ButtonBarRects, which later redraws and ToolbarButtonRect depend on, so it has to run
 * before them. Both panels save the cursor type, draw themselves, wait for the mouse to be
 * released and then poll until a choice or a cancel. They close the panel and restore the cursor
 * type on the way out.
 */
#include "dialogs/view_toolbar.h"
#include "platform/number_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "dialogs/buttons.h"
#include "dialogs/dialog_loop.h"
#include "platform/bitmap_library.h"
#include "platform/input.h"
#include "platform/layer_files.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/pen_colors.h"
#include "platform/progress_bar.h"
#include "platform/session_state.h"
#include "platform/stored_settings.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"

namespace pelo {

namespace {

constexpr int kSlot = 25;

// Left edge of the nth slot counted from the right: with ScreenMaxX 1023, slot 3 starts at 948.
int SlotX(int n) {
  return ScreenMaxX - kSlot * n;
}

// The caption codes of the view buttons 1..7: built-in icons of the icon
// buttons.
constexpr char kViewCaptions[8] = {0, 14, 13, 12, 11, 10, 7, 15};

ClickArea Area(int enabled, int x1, int y1, int x2, int y2) {
  return {static_cast<std::uint8_t>(enabled), static_cast<std::int16_t>(x1),
          static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
          static_cast<std::int16_t>(y2)};
}

}  // namespace

void DrawToolbarIconButton(int x, std::uint8_t enabled, const std::string& iconName,
                           ClickArea& area) {
  // The rectangle is stored before drawing because DrawIconButton takes its position from it; the
  // same record then serves ToolbarButtonRect.
  area = Area(enabled, x, 26, x + kSlot, 51);
  DrawIconButton(" ", iconName, area, kColorFace, kColorFace, false);
}

void SetViewToolbarButton(int x1, int x2, int index, bool enabled) {
  ButtonBarRects.view[index] = Area(1, x1, 26, x2, 51);
  DrawViewToolbarButton(index, enabled, false);
}

void DrawViewToolbarButton(int index, bool enabled, bool pressed) {
  if (index < 0 || index > 7) return;
  ClickArea& area = ButtonBarRects.view[index];
  // DrawToolbar gives hidden buttons a zero-width area, so a redraw request for one of them, such
  // as ViewNavigatorPanel makes for button 1, ends here without drawing.
  if (area.x2 - area.x1 < 16) return;
  HideCursor();
  const std::string caption =
      index == 0 ? std::string("Layer: 0") : std::string(1, kViewCaptions[index]);
  // A disabled button gets its caption in the face colour and is drawn raised, whatever pressed
  // says.
  if (enabled)
    DrawIconButton(caption, "", area, kColorFace, kColorBlack, pressed);
  else
    DrawIconButton(caption, "", area, kColorFace, kColorFace, false);
}

// Shows at most three digits of the layer number, without its sign: 1234 appears as 234. Colours
// come from the layer's pen only when the layer is visible; otherwise the fixed pair 15 and 7 is
// used.
void DrawLayerButton(int layer, bool pressed) {
  const std::string caption = GetMessageText(1511, -39) + std::to_string(std::abs(layer) % 1000);
  // The range test has to come first, since it keeps a layer outside 0 to 51 from indexing
  // LayerVisible.
  const bool visible = layer >= 0 && layer < 52 && LayerVisible[layer] != 0;
  ColorCode fill = 15, text = 7;
  if (visible) {
    fill = PenColorIndex(layer);
    text = PenTextColor(layer);
  }
  HideCursor();
  DrawIconButton(caption, "", ButtonBarRects.view[0], fill, text, pressed);
}

void ClearToolbarSpan(int x1, int x2) {
  FillBoxRGB(x1, 26, x2, 49, MakeRgb(220, 220, 255));
}

// Lays the bar out from the right edge inwards: the layer button takes three slots and each
// further button one, up to slot 10. Moving a button means keeping these slot numbers free of
// overlap.
void DrawToolbar() {
  ButtonBarRects.view[0] = Area(1, SlotX(3), 26, ScreenMaxX, 51);
  DrawLayerButton(CurrentLayer, false);
  DrawToolbarIconButton(SlotX(4), 1, "KHilfe1", ButtonBarRects.help);
  DrawButtonMarker(SlotX(4) + 12 - 14);
  DrawToolbarIconButton(SlotX(5), 1, "Parameter", ButtonBarRects.parameter);
  DrawToolbarIconButton(SlotX(6), 1, "GRAFIKALLES", ButtonBarRects.showAll);
  DrawToolbarIconButton(SlotX(7), 1, "GRAFIKNEU", ButtonBarRects.newView);
  SetViewToolbarButton(SlotX(8), SlotX(8) + kSlot, 2, true);
  SetViewToolbarButton(SlotX(9), SlotX(9) + kSlot, 3, true);
  SetViewToolbarButton(SlotX(10), SlotX(10) + kSlot, 4, true);
  // Buttons this layout does not show: empty or disabled areas beyond the
  // right edge, where no click reaches them.
  const int beyond = ScreenMaxX + 1;
  // These areas stay enabled but have no width, which is what makes ToolbarButtonRect report them
  // as absent; the group below is switched off by its enabled flag instead.
  ButtonBarRects.view[1] = Area(1, beyond, 26, beyond, 51);
  for (int i = 5; i <= 7; ++i) ButtonBarRects.view[i] = Area(1, beyond, 26, beyond, 51);
  for (ClickArea* a :
       {&ButtonBarRects.backgroundPicture, &ButtonBarRects.select, &ButtonBarRects.handMove,
        &ButtonBarRects.exportFrame, &ButtonBarRects.printer, &ButtonBarRects.save,
        &ButtonBarRects.redo, &ButtonBarRects.undo})
    *a = Area(0, beyond, 26, beyond + kSlot, 51);
  // The message area ends one pixel left of the last button, so this has to follow the highest
  // slot in use. With ScreenMaxX 1023 it is 772.
  MessageAreaRight = static_cast<std::int16_t>(SlotX(10) - 1);
}

// Names are compared with regard to case, and that matters: "GrafikNeu" is view button 1 while
// "GRAFIKNEU" is the newView button. On false the four outputs keep their old values.
bool ToolbarButtonRect(std::string_view name, std::int16_t& x1, std::int16_t& y1, std::int16_t& x2,
                       std::int16_t& y2) {
  ButtonBarRectsRecord& r = ButtonBarRects;
  const struct {
    const char* name;
    const ClickArea* area;
  } buttons[] = {
      {"LayerButton", &r.view[0]},
      {"GrafikNeu", &r.view[1]},
      {"GrafikNorm", &r.view[2]},
      {"GrafikZoomM", &r.view[3]},
      {"GrafikZoomP", &r.view[4]},
      {"MarkStPkt", &r.view[5]},
      {"MarkSuch", &r.view[6]},
      {"FRSpur", &r.view[7]},
      {"KHilfe1", &r.help},
      {"Parameter", &r.parameter},
      {"GRAFIKALLES", &r.showAll},
      {"GRAFIKNEU", &r.newView},
      {"GrafikHintG", &r.backgroundPicture},
      {"GRAFIKAUSW", &r.select},
      {"HANDVERSCH", &r.handMove},
      {"EXPORTFR", &r.exportFrame},
      {"Printer16", &r.printer},
      {"SPEICHE", &r.save},
      {"ReDo", &r.redo},
      {"UnDo", &r.undo},
  };
  for (const auto& b : buttons) {
    if (name != b.name) continue;
    const ClickArea& a = *b.area;
    if (a.enabled == 0 || a.x2 <= a.x1) return false;
    x1 = a.x1;
    y1 = a.y1;
    x2 = a.x2;
    y2 = a.y2;
    return true;
  }
  return false;
}

// Does nothing unless ViewState is 0. The option bit is added with OR, so the other view options
// stay as they are.
void ResumePickMode() {
  if (ViewState != 0) return;
  CommandNumber = 41;
  DrawViewToolbarButton(6, (MenuStateFlags & 2) != 0, true);
  ButtonBarRects.view[6].enabled = 1;
  ViewOptions |= 0x10;
}

// The index of the area that was hit becomes the choice, so the order in which areas is filled
// must match the numbering promised in the header. Area 0, the close button, therefore gives the
// same result as a cancel.
void ViewNavigatorPanel(std::uint8_t& choice) {
  HideCursor();
  const std::uint8_t savedCursor = CursorType;
  SetArrowCursor();
  DrawViewToolbarButton(1, true, true);

  Panel panel;
  panel.x1 = static_cast<std::int16_t>(ScreenMaxX - 149);
  panel.y1 = 80;
  panel.x2 = static_cast<std::int16_t>(ScreenMaxX - 4);
  panel.y2 = 404;
  panel.rows = 21;
  PanelOpen(panel);
  DrawButton(panel.x1, panel.y1, panel.x2, panel.y2, "Grafik");

  ClickArea areas[14];
  areas[0] = Area(1, panel.x2 - 26, 84, panel.x2 - 3, 106);
  IconButton("", areas[0], kColorFace, kColorBlack, false);
  DrawResourceBitmap(panel.x2 - 23, 87, 16, 16, "Abbruch", kSrcCopy);
  const int c = ScreenMaxX - 136;
  constexpr char kGrid[9] = {16, 8, 9, 4, 14, 6, 1, 2, 3};
  for (int i = 0; i < 9; ++i) {
    // Column and row come from i: button 5 is column 2, row 1, hence x = c + 80 and y = 154.
    const int x = c + 40 * (i % 3), y = 114 + 40 * (i / 3);
    areas[1 + i] = Area(1, x, y, x + 40, y + 40);
    IconButton(std::string(1, kGrid[i]), areas[1 + i], kColorFace, kColorBlack, false);
  }
  const char* captions[4] = {"ZOOM +", "ZOOM -", "ALLES", "NORM"};
  const char* icons[4] = {"GRAFIKZOOMP", "GRAFIKZOOMM", "GRAFIKAlles", "GRAFIKNorm"};
  for (int i = 0; i < 4; ++i) {
    const int y = 234 + 40 * i;
    areas[10 + i] = Area(1, c, y, c + 120, y + 40);
    DrawIconButton(captions[i], icons[i], areas[10 + i], kColorFace, kColorBlack, false);
  }

  // A button still held from opening the panel must not count as a choice, so polling starts only
  // after its release.
  WaitMouseUp();
  choice = 0;
  bool done = false;
  while (!done) {
    DialogWait();
    TrackCursor();
    const std::uint8_t buttons = GetMouseButtons();
    // The cancel bit is tested first, so a state of 6 cancels. A selection needs exactly 2, and a
    // cancel leaves choice at 0.
    if (buttons & 4) break;
    if (buttons != 2) continue;
    for (int i = 0; i < 14; ++i) {
      if (MouseInRect(areas[i])) {
        choice = static_cast<std::uint8_t>(i);
        done = true;
        break;
      }
    }
  }
  HideCursor();
  CursorType = savedCursor;
  PanelClose(panel);
  DrawViewToolbarButton(1, true, false);
}

// Computes positions only and draws nothing. The base line stays put with or without the
// projection row; the row just extends the panel 62 pixels upwards.
void ViewRotationDialogLayout(bool projectionRow, Panel& panel, ClickArea (&areas)[15]) {
  int x1 = (ScreenMaxX + 1) / 2 - 169;
  // Rounds down to a multiple of 8. Integer division truncates towards zero, so negative values
  // need their own branch: 343 gives 336, and -5 gives -8.
  x1 = x1 >= 0 ? x1 / 8 * 8 : -((-x1 + 7) / 8 * 8);
  const int m = (ScreenMaxY + 1) / 2, base = m - 125;
  panel.x1 = static_cast<std::int16_t>(x1);
  panel.x2 = static_cast<std::int16_t>(x1 + 338);
  panel.y1 = static_cast<std::int16_t>(projectionRow ? base - 62 : base);
  panel.y2 = static_cast<std::int16_t>(m + 77);
  panel.rows = static_cast<std::uint16_t>(LinesForHeight(panel.y2 - panel.y1) + 1);
  const int gx = panel.x2 - 123;
  for (int i = 0; i < 9; ++i) {
    const int x = gx + 40 * (i % 3), y = base + 40 + 40 * (i / 3);
    areas[i] = Area(1, x, y, x + 40, y + 40);
  }
  areas[9] = Area(1, gx, base + 160, gx + 60, base + 200);
  areas[10] = Area(1, gx + 60, base + 160, gx + 120, base + 200);
  // Four buttons and five gaps of 6 fill the panel width: (338 - 30) / 4 = 77.
  const int w = (panel.x2 - panel.x1 - 30) / 4;
  for (int i = 0; i < 4; ++i) {
    const int x = panel.x1 + 6 + i * (w + 6);
    // Without the projection row these areas are disabled but still hold rectangles, so a caller
    // has to leave them out of its hit test.
    areas[11 + i] = Area(projectionRow ? 1 : 0, x, panel.y1 + 6, x + w, panel.y1 + 60);
  }
}

namespace {

constexpr const char* kTurnIcons[9] = {"DrehenLiOb", "DrehenOben",   "DrehenReOb", "DrehenLinks",
                                       "",           "DrehenRechts", "DrehenLiUn", "DrehenUnten",
                                       "DrehenReUn"};
// The angle steps of the turn grid: (angleXY, angleYZ) per button.
constexpr int kTurnSteps[9][2] = {{-5, 5}, {0, 5},   {5, 5},  {-5, 0}, {0, 0},
                                  {5, 0},  {-5, -5}, {0, -5}, {5, -5}};
constexpr const char* kProjectionPictures[4] = {"ProjGitter", "ProjVektor", "ProjPunkt",
                                                "ProjFlaech"};

ColorCode PositionModeColour(std::uint8_t mode) {
  switch (mode) {
    case 1:
      return kColorBlack;
    case 2:
      return 3;
    case 3:
      return 12;
    default:
      return kColorFace;
  }
}

// Keeps the geometry shared by the drawing methods. The panel, areas, base and gx all have to be
// set before the first draw, and base and gx must agree with ViewRotationDialogLayout.
struct RotationDialog {
  Panel panel;
  ClickArea areas[15];
  int base = 0, gx = 0;

  void DrawTurnButton(int i, bool pressed, std::uint8_t positionMode) {
    if (i == 4)
      IconButton("PosA", areas[4], kColorFace, PositionModeColour(positionMode), pressed);
    else
      DrawIconOnlyButton(kTurnIcons[i], areas[i], kColorFace, pressed);
  }
  void DrawButtonAt(int i, bool pressed, std::uint8_t positionMode) {
    if (i < 9)
      DrawTurnButton(i, pressed, positionMode);
    else if (i == 9)
      DrawIconButton("OK", "OK", areas[9], kColorFace, kColorBlack, pressed);
    else if (i == 10)
      DrawIconButton("Esc", "Abbruch", areas[10], kColorFace, kColorBlack, pressed);
    else
      DrawProjectionButton(i - 11, pressed);
  }
  void DrawProjectionButton(int i, bool sunken) {
    ClickArea& a = areas[11 + i];
    IconButton("", a, kColorFace, kColorBlack, sunken);
    DrawResourceBitmap(a.x1 + 3, a.y1 + 3, 72, 48, kProjectionPictures[i], kSrcCopy);
  }

  void DrawReadouts(float angleXY, float angleYZ) {
    FillBoxRGB(gx + 4, base + 8, gx + 4 + 92, base + 8 + 27, kButtonGreyRGB);
    const float values[2] = {angleXY, angleYZ};
    const char* names[2] = {"_DrehenWiXY", "_DrehenWiYZ"};
    for (int i = 0; i < 2; ++i) {
      const int y = base + 8 + 20 * i;
      DrawResourceBitmap(gx + 4, y, 16, 16, names[i], kSrcCopy);
      std::string text;
      RealToStr(6, 1, text, values[i]);
      SetColor(kColorBlack);
      TextOutSmall(gx + 40, y + 3, text + static_cast<char>(248));
    }
  }

  // Draws a box of 100 by 80 by 28 as the two angles show it. Points are turned about the centre
  // (50, 40) by angleXY, then tilted by angleYZ. With both angles 0 the height drops out and
  // corner (0, 0, 28) lands at (52, 72), a view from straight above.
  void DrawPreview(float angleXY, float angleYZ) {
    const int vx1 = panel.x1 + 4, vy1 = base + 4, vx2 = gx - 3, vy2 = panel.y2 - 4;
    FillBoxRGB(vx1, vy1, vx2, vy2, MakeRgb(255, 255, 255));
    const double a = -angleXY * std::numbers::pi / 180.0, b = angleYZ * std::numbers::pi / 180.0;
    const auto project = [&](double x, double y, double z) {
      const double dx = x - 50, dy = y - 40;
      const double xr = 50 + dx * std::cos(a) - dy * std::sin(a);
      const double yr = 40 + dx * std::sin(a) + dy * std::cos(a);
      return ScreenPoint{
          static_cast<std::int32_t>(std::lrint(xr + 52)),
          static_cast<std::int32_t>(std::lrint((yr - 28) * std::cos(b) - z * std::sin(b)) + 100)};
    };
    const auto face = [&](ColorCode colour, std::initializer_list<std::array<double, 3>> corners) {
      // Room for four corners, which is what each call below passes; a face with more would
      // overrun the array.
      ScreenPoint pts[4];
      int n = 0;
      for (const auto& c : corners) pts[n++] = project(c[0], c[1], c[2]);
      SetFillStyle(1, colour);
      DrawPolygon(n, pts);
    };
    // Coordinates relative to the viewport's corner, clipped to it.
    SetViewPort(vx1, vy1, vx2, vy2);
    face(7, {{{0, 0, 28}}, {{100, 0, 28}}, {{100, 80, 28}}, {{0, 80, 28}}});
    face(3, {{{0, 80, 0}}, {{100, 80, 0}}, {{100, 80, 28}}, {{0, 80, 28}}});
    // Picks the side wall turned towards the viewer: x = 0 for positive angles, x = 100 for
    // negative ones. Within the dialog's limits the wall at y = 80 stays in front, so three faces
    // suffice and no hidden ones need sorting out.
    const double xs = angleXY >= 0 ? 0 : 100;
    face(8, {{{xs, 0, 0}}, {{xs, 80, 0}}, {{xs, 80, 28}}, {{xs, 0, 28}}});
    // Later drawing uses screen coordinates, so the preview's shifted and clipped viewport must
    // not stay in force.
    ViewportFull();
    SetCopyPen();
  }
};

}  // namespace

// Works directly on the caller's angles, projection and position mode, changing them with each
// click. Whether the projection row exists is settled once from the value of projection on entry;
// a value of 0 leaves it out.
void ViewRotationDialog(float& angleXY, float& angleYZ, std::uint8_t& projection,
                        std::uint8_t& positionMode, std::uint8_t& result) {
  HideCursor();
  const std::uint8_t savedCursor = CursorType;
  SetArrowCursor();
  RotationDialog d;
  const bool projectionRow = projection > 0;
  ViewRotationDialogLayout(projectionRow, d.panel, d.areas);
  const int m = (ScreenMaxY + 1) / 2;
  // Repeats the layout's formulas for base and gx; a change there has to be made here too, or the
  // readouts and preview drift away from the buttons.
  d.base = m - 125;
  d.gx = d.panel.x2 - 123;
  PanelOpen(d.panel);
  DrawButton(d.panel.x1, d.panel.y1, d.panel.x2, d.panel.y2, "");
  if (projectionRow) {
    DrawSeparatorH(d.panel.x1 + 4, d.base + 2, d.panel.x2 - 4);
    for (int i = 0; i < 4; ++i) d.DrawProjectionButton(i, projection == i + 1);
  }
  for (int i = 0; i <= 10; ++i) d.DrawButtonAt(i, false, positionMode);
  d.DrawReadouts(angleXY, angleYZ);
  d.DrawPreview(angleXY, angleYZ);
  float shownXY = angleXY, shownYZ = angleYZ;

  result = 0;
  WaitMouseUp();
  // Limits the hit test to the first 11 areas when there is no projection row, because the four
  // unused ones still have rectangles.
  const int last = projectionRow ? 15 : 11;
  while (result == 0) {
    DialogWait();
    TrackCursor();
    const std::uint8_t buttons = GetMouseButtons();
    if (buttons & 4) {
      result = 3;
      break;
    }
    if (buttons != 2) continue;
    int hit = -1;
    for (int i = 0; i < last; ++i) {
      if (MouseInRect(d.areas[i])) {
        hit = i;
        break;
      }
    }
    if (hit < 0) continue;
    // Shown pressed before the action runs; the redraw at the end of the pass releases it, by then
    // with the new position mode colour.
    d.DrawButtonAt(hit, true, positionMode);
    bool angleChanged = false;
    if (hit < 9 && hit != 4) {
      angleXY += static_cast<float>(kTurnSteps[hit][0]);
      angleYZ += static_cast<float>(kTurnSteps[hit][1]);
      angleChanged = true;
    } else if (hit == 4) {
      // Cycles through 0, 1, 2, 3 and back to 0.
      positionMode = static_cast<std::uint8_t>((positionMode + 1) % 4);
    } else if (hit == 9) {
      result = 2;
    } else if (hit == 10) {
      result = 3;
    } else {
      const int old = projection;
      projection = static_cast<std::uint8_t>(hit - 10);
      // The old button is raised before the new one is sunk further down, so clicking the current
      // projection again leaves it sunk. The range test covers a projection above 4 handed in by
      // the caller.
      if (old >= 1 && old <= 4) d.DrawProjectionButton(old - 1, false);
    }
    if (angleChanged) {
      // Rounding comes before the clamp so that steps return to whole degrees after a limit: 89.99
      // - 5 = 84.99 becomes 85, and the next step up gives 90, held at 89.99. Staying below 90
      // keeps the preview's front wall facing the viewer.
      angleXY = std::clamp(std::nearbyint(angleXY), -89.99f, 89.99f);
      angleYZ = std::clamp(std::nearbyint(angleYZ), 0.0f, 89.99f);
      // At a limit the angles may come out unchanged; the redraw and the longer pause are then
      // skipped, and the button stays pressed for about 100 ms instead of 300.
      if (angleXY != shownXY || angleYZ != shownYZ) {
        d.DrawReadouts(angleXY, angleYZ);
        d.DrawPreview(angleXY, angleYZ);
        shownXY = angleXY;
        shownYZ = angleYZ;
        SleepMs(200);
      }
      SleepMs(100);
    }
    // Projection buttons act as a radio group and stay sunk, while the others spring back.
    if (hit >= 11)
      d.DrawProjectionButton(hit - 11, true);
    else
      d.DrawButtonAt(hit, false, positionMode);
    // One click gives one step, since holding the button does not repeat it. After OK or Esc this
    // also delays closing until release, so the click does not carry over to what lies beneath.
    WaitMouseUp();
  }
  PanelClose(d.panel);
  CursorType = savedCursor;
}

}  // namespace pelo
