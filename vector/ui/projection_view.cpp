/*
 * Runs the panel that sets the turn and tilt angles, either floating in mid-screen with a sketched
 * box or docked at the side of the view. ProjectionView loads the angles from the settings record,
 * polls the mouse and turns the number of the button hit into an action. LayoutFor supplies the
 * areas, indexed by button number minus one. Docked, an angle change returns to the caller, who
 * calls again after redrawing; Memory lives on between such calls. Results that end the session
 * release it through ClosePanel.
 */
#include "vector/ui/projection_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "dialogs/buttons.h"
#include "platform/bitmap_library.h"
#include "platform/drawing.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "platform/number_format.h"
#include "platform/os_services.h"
#include "platform/settings_image.h"
#include "platform/view_tracking.h"
#include "vector/relief_projection.h"

namespace pelo {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr std::uint32_t kFirstRepeatMs = 500, kRepeatMs = 70;
// Height of the row of projection pictures above the floating layout.
constexpr int kTypeRowHeight = 62;

// Kept from the first opening until a closing result: the panel's place and
// the timing of the held-button repeat, so that holding a button goes on
// repeating across the caller's redraws between two calls.
struct PanelMemory {
  std::uint32_t lastAction = 0;
  std::uint32_t repeatDelay = kRepeatMs;
  // False from an action until a pass of the loop sees no button down.
  bool released = true;
  Panel panel;
  // True while panel holds an opened place that ClosePanel still has to close.
  bool placeSaved = false;
};
// Null means that no session is open, which is what ProjectionPanelOpen reports.
std::unique_ptr<PanelMemory> Memory;

ClickArea Area(int x1, int y1, int w, int h) {
  return {1, static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
          static_cast<std::int16_t>(x1 + w), static_cast<std::int16_t>(y1 + h)};
}

void Wait(int ms) {
  if (MainWindow)
    MainWindow->WaitMessage(ms);
  else
    SleepMs(ms);
}

// Both edges count here, so an area 28 wide takes 29 pixels. The layout leaves gaps between
// buttons, such as a step of 30 in the rotate grid, and that keeps hits unambiguous.
bool Inside(const ClickArea& a) {
  return a.enabled && MouseX >= a.x1 && MouseX <= a.x2 && MouseY >= a.y1 && MouseY <= a.y2;
}

struct PanelState {
  bool floating = true;
  bool withTypes = false;
  std::int16_t type = 0;
  float turn = 0, tilt = 0;
  std::uint8_t position = 0;
  ProjectionPanelLayout layout;
};

// The buttons' places for a panel whose content starts at (x, y): the two
// mode buttons, the 3 x 3 rotate grid, the angle lines, OK and Esc.
void PlaceButtons(ProjectionPanelLayout& l, int x, int y) {
  l.areas[kProjLayout - 1] = Area(x, y, 72, 24);
  l.areas[kProjZoom - 1] = Area(x + 80, y, 28, 24);
  // The nine button numbers from kProjTurnLeftUp on must run row by row: row 2, column 1 is the
  // seventh after it.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      l.areas[kProjTurnLeftUp - 1 + 3 * row + col] = Area(x + 30 * col, y + 30 + 28 * row, 28, 26);
  l.areas[kProjOk - 1] = Area(x, y + 176, 72, 26);
  l.areas[kProjCancel - 1] = Area(x + 80, y + 176, 72, 26);
}

ProjectionPanelLayout LayoutFor(bool floating, bool withTypes) {
  ProjectionPanelLayout l{};
  Panel& p = l.panel;
  if (floating) {
    const int centreX = ScreenMaxX / 2, centreY = ScreenMaxY / 2;
    // Rounded down to a multiple of 8: with ScreenMaxX 1279 the centre is 639, 470 remains, and
    // the panel starts at 464.
    const int left = static_cast<int>(std::floor((centreX - 169) / 8.0)) * 8;
    p.x1 = static_cast<std::int16_t>(left);
    p.x2 = static_cast<std::int16_t>(left + 338);
    // The difference between 208 and 146 is kTypeRowHeight, so the row of pictures extends the
    // panel upwards and the lower edge stays in place.
    p.y1 = static_cast<std::int16_t>(centreY - (withTypes ? 208 : 146));
    p.y2 = static_cast<std::int16_t>(centreY + 98);
  } else {
    p.x1 = SidePanelX;
    p.x2 = ScreenMaxX;
    p.y1 = static_cast<std::int16_t>(ViewRect.top + 160);
    p.y2 = static_cast<std::int16_t>(ViewRect.top + 412);
  }
  p.rows = static_cast<std::uint16_t>(LinesForHeight(p.y2 - p.y1 + 1));
  const int top = p.y1 + 28 + (floating && withTypes ? kTypeRowHeight : 0);
  PlaceButtons(l, floating ? p.x1 + 178 : p.x1 + 10, top);
  // Otherwise the four picture areas stay as l{} left them, and the enabled test in DrawOneButton
  // and Inside skips them.
  if (floating && withTypes)
    for (int i = 0; i < 4; ++i)
      l.areas[kProjTypeFirst - 1 + i] = Area(p.x1 + 8 + 81 * i, p.y1 + 28, 74, 50);
  return l;
}

// Top of the part of the panel below the title (and below the projection
// pictures when they are shown).
int ContentTop(const PanelState& s) {
  return s.layout.panel.y1 + 24 + (s.floating && s.withTypes ? kTypeRowHeight : 0);
}

// Turns a box of 100 x 80 x 28 about its centre, then tilts it towards the viewer. At tilt 0 the
// height drops out and the top is seen flat: with turn 0 the corner (100, 80, 28) lands at ox +
// 152, oy + 152.
void DrawOrientationBox(const PanelState& s) {
  struct Corner {
    double x, y, z;
  };
  using Face = std::array<Corner, 4>;
  static constexpr Face kBottom{{{0, 0, 0}, {100, 0, 0}, {100, 80, 0}, {0, 80, 0}}};
  static constexpr Face kTop{{{0, 0, 28}, {100, 0, 28}, {100, 80, 28}, {0, 80, 28}}};
  static constexpr Face kBack{{{0, 80, 0}, {100, 80, 0}, {100, 80, 28}, {0, 80, 28}}};
  static constexpr Face kRight{{{100, 0, 0}, {100, 80, 0}, {100, 80, 28}, {100, 0, 28}}};
  static constexpr Face kLeft{{{0, 0, 0}, {0, 80, 0}, {0, 80, 28}, {0, 0, 28}}};
  const int ox = s.layout.panel.x1 + 4, oy = ContentTop(s);
  FillBoxRGB(ox, oy, ox + 168, oy + 196, ColorCodeToRGB(kColorWhite));
  const double turn = -s.turn * kDegree, tilt = s.tilt * kDegree;
  auto fill = [&](const Face& face, ColorCode colour) {
    ScreenPoint points[4];
    for (int i = 0; i < 4; ++i) {
      const double dx = face[i].x - 50, dy = face[i].y - 40;
      const double r = std::hypot(dx, dy), a = std::atan2(dy, dx) + turn;
      const double x = 50 + r * std::cos(a) + 52, y = 40 + r * std::sin(a);
      points[i].x = ox + static_cast<int>(std::lround(x));
      points[i].y =
          oy +
          static_cast<int>(std::nearbyint((y - 28) * std::cos(tilt) - face[i].z * std::sin(tilt))) +
          100;
    }
    SetPenColor(kColorBlack);
    SetFillStyle(1, colour);
    DrawPolygon(4, points);
  };
  // Rotate holds the tilt below 90, so the bottom face appears only for a larger tilt read from
  // the settings.
  fill(s.tilt >= 90 ? kBottom : kTop, s.tilt >= 90 ? 9 : 7);
  fill(kBack, 3);
  // One side face is enough: a positive turn brings the left one into sight, a negative turn the
  // right one. At 0 both are seen edge-on, so the choice makes no difference.
  if (s.turn >= 0)
    fill(kLeft, 8);
  else
    fill(kRight, 8);
}

// Placed from the lower left rotate button, so the numbers follow the grid in both layouts. The
// fill erases the old text before the new one is drawn.
void DrawAngles(const PanelState& s) {
  const ClickArea& grid = s.layout.areas[kProjTurnLeftDown - 1];
  const int x = grid.x1, y = grid.y2 + 6;
  FillBoxRGB(x, y, x + 150, y + 40, ColorCodeToRGB(kColorFace));
  DrawResourceBitmap(x, y, 16, 16, "_DrehenWiXY", kSrcCopy);
  DrawResourceBitmap(x, y + 20, 16, 16, "_DrehenWiYZ", kSrcCopy);
  SetColor(kColorBlack);
  TextOutStd(x + 22, y, RealToStr(6, 1, s.turn) + "\xF8");
  TextOutStd(x + 22, y + 20, RealToStr(6, 1, s.tilt) + "\xF8");
}

ColorCode PositionColour(std::uint8_t mode) {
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

// The number n counts from 1 and indexes both kBitmaps and the areas at n - 1, so the list must
// keep the order of the button numbers even for buttons that are drawn by a branch of their own.
void DrawOneButton(PanelState& s, int n, bool pressed) {
  static constexpr const char* kBitmaps[kProjectionButtons] = {
      "",     "ProjNZoom",    "DrehenLiOb", "DrehenOben",  "DrehenReOb", "DrehenLinks",
      "PosA", "DrehenRechts", "DrehenLiUn", "DrehenUnten", "DrehenReUn", "OK",
      "Esc",  "ProjGitter",   "ProjVektor", "ProjPunkt",   "ProjFlaech"};
  ClickArea& a = s.layout.areas[n - 1];
  if (!a.enabled) return;
  if (n == kProjLayout) {
    DrawIconButton(s.floating ? "Graf" : "Norm", s.floating ? "ProjNormZoom" : "_ProjNorm1", a,
                   kColorFace, kColorBlack, pressed);
  } else if (n == kProjOk) {
    DrawIconButton("OK", "OK", a, kColorFace, kColorBlack, pressed);
  } else if (n == kProjCancel) {
    DrawIconButton("Abbruch", "Esc", a, kColorFace, kColorBlack, pressed);
  } else if (n >= kProjTypeFirst) {
    // Types count from 1. The current one stays sunken without being pressed, so the four pictures
    // behave like radio buttons.
    const bool current = s.type == n - kProjTypeFirst + 1;
    FillBoxRGB(a.x1, a.y1, a.x2, a.y2, ColorCodeToRGB(kColorFace));
    if (current || pressed)
      DrawSunkenFrame(a.x1, a.y1, a.x2, a.y2);
    else
      DrawRaisedFrame(a.x1, a.y1, a.x2, a.y2);
    DrawResourceBitmap(a.x1 + 1, a.y1 + 1, 72, 48, kBitmaps[n - 1], kSrcCopy);
  } else {
    DrawIconOnlyButton(kBitmaps[n - 1], a,
                       n == kProjPosition ? PositionColour(s.position) : kColorFace, pressed);
  }
}

void DrawPanel(PanelState& s) {
  const Panel& p = s.layout.panel;
  FillBoxRGB(p.x1, p.y1, p.x2, p.y2, ColorCodeToRGB(kColorFace));
  DrawRaisedFrame(p.x1, p.y1, p.x2, p.y2);
  DrawCaptionBarBlue(p.x1 + 2, p.y1 + 2, p.x2 - 2, p.y1 + 21, "3D");
  for (int n = 1; n <= kProjectionButtons; ++n) DrawOneButton(s, n, false);
  DrawAngles(s);
  if (s.floating) DrawOrientationBox(s);
}

// The record is read first so that its other fields survive the write. Word115 is 1 for floating,
// and ProjectionView opens docked on other values.
void StoreSettings(const PanelState& s) {
  auto rec = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  rec.Real91 = s.turn;
  rec.Real87 = s.tilt;
  rec.RotationPanelOption = s.position;
  rec.Word115 = s.floating ? 1 : 0;
  ParPutRecord(kParReliefProjectionSection, rec);
}

// Memory must exist by now. The place is copied after PanelOpen has run, and this copy is what
// PanelClose receives later, perhaps in another call of ProjectionView.
void OpenPanel(PanelState& s, bool useSaved) {
  s.layout = LayoutFor(s.floating, s.withTypes);
  PanelMemory& m = *Memory;
  if (useSaved && m.placeSaved) {
    // The panel stayed open across the caller's redraw: only its buttons
    // are drawn again, over the same place.
    s.layout.panel = m.panel;
  } else {
    PanelOpen(s.layout.panel);
    m.panel = s.layout.panel;
    m.placeSaved = true;
  }
  DrawPanel(s);
}

// Harmless without a session, so it serves both as the normal end and as the reset.
void ClosePanel() {
  if (!Memory) return;
  if (Memory->placeSaved) PanelClose(Memory->panel);
  Memory.reset();
}

// Applies a rotate button; true when it was one.
bool Rotate(PanelState& s, int n) {
  float dTurn = 0, dTilt = 0;
  switch (n) {
    case kProjTurnLeftUp:
      dTurn = -5, dTilt = 5;
      break;
    case kProjTiltUp:
      dTilt = 5;
      break;
    case kProjTurnRightUp:
      dTurn = 5, dTilt = 5;
      break;
    case kProjTurnLeft:
      dTurn = -5;
      break;
    case kProjTurnRight:
      dTurn = 5;
      break;
    case kProjTurnLeftDown:
      dTurn = -5, dTilt = -5;
      break;
    case kProjTiltDown:
      dTilt = -5;
      break;
    case kProjTurnRightDown:
      dTurn = 5, dTilt = -5;
      break;
    default:
      return false;
  }
  // Rounding comes before the limits, so steps return to whole degrees after a stop: 85 + 5 is
  // limited to 89.99, and from there a step back gives 84.99, rounded to 85.
  s.turn = std::clamp(std::nearbyint(s.turn + dTurn), -89.99f, 89.99f);
  s.tilt = std::clamp(std::nearbyint(s.tilt + dTilt), 0.0f, 89.99f);
  return true;
}

}  // namespace

ProjectionPanelLayout LayOutProjectionPanel(bool floating, bool withTypes) {
  return LayoutFor(floating, withTypes);
}

bool ProjectionPanelOpen() {
  return Memory != nullptr;
}

void ResetProjectionPanel() {
  ClosePanel();
}

// The angles and the position mode are pure outputs, overwritten from the settings at once. The
// projection type goes in and out, and 0 on entry hides the row of pictures.
void ProjectionView(float& turn, float& tilt, std::int16_t& projectionType, std::uint8_t& result,
                    std::uint8_t& positionMode) {
  const auto stored = ParGetRecord<ParReliefProjection>(kParReliefProjectionSection);
  PanelState s;
  s.turn = turn = stored.Real91;
  s.tilt = tilt = stored.Real87;
  s.position = positionMode = stored.RotationPanelOption;
  s.floating = stored.Word115 == 1;
  s.type = projectionType;
  s.withTypes = projectionType != 0;
  const bool reopened = Memory != nullptr;
  if (!reopened) {
    // A button still held from what opened the panel does not act on it.
    Memory = std::make_unique<PanelMemory>();
    Memory->released = false;
    Memory->lastAction = TickCount();
    Memory->repeatDelay = kFirstRepeatMs;
  }
  PanelMemory& m = *Memory;
  OpenPanel(s, reopened);
  result = 0;
  std::uint8_t buttons = 0;
  std::uint32_t rebuilds = ScreenRebuilds;
  while (result == 0) {
    // With no button held the loop idles in steps of 10 ms. After an action it checks every
    // millisecond instead, until the button is up or the repeat is due.
    if (m.released) {
      Wait(10);
    } else {
      // A button held since the last action repeats once the delay is over.
      while (PollMouseButtons() != 0 && TickCount() - m.lastAction < m.repeatDelay) Wait(1);
    }
    TrackCursor();
    buttons = MouseButtons;
    if (buttons == 0) {
      m.released = true;
      m.repeatDelay = std::min(m.repeatDelay, kRepeatMs);
    }
    if (buttons & 4) {
      result = kProjectionCancel;
      break;
    }
    if (buttons == 2) {
      int hit = 0;
      for (int n = 1; n <= kProjectionButtons && hit == 0; ++n)
        if (Inside(s.layout.areas[n - 1])) hit = n;
      if (hit != 0 && (m.released || TickCount() - m.lastAction >= m.repeatDelay)) {
        DrawOneButton(s, hit, true);
        const float oldTurn = s.turn, oldTilt = s.tilt;
        const std::uint8_t oldPosition = s.position;
        Rotate(s, hit);
        if (hit == kProjPosition) s.position = static_cast<std::uint8_t>((s.position + 1) % 4);
        // A step against a limit changes nothing and needs no redraw, such as tilting down from 0.
        if (s.turn != oldTurn || s.tilt != oldTilt || s.position != oldPosition) {
          DrawAngles(s);
          if (s.floating) {
            DrawOrientationBox(s);
          } else {
            // Docked, the change ends this call so that the caller can redraw with the new angles,
            // which are therefore stored first.
            result = kProjectionAngleChanged;
            StoreSettings(s);
          }
        }
        m.lastAction = TickCount();
        // Has to be decided before released is cleared. A fresh press waits 500 ms for its first
        // repeat and 70 ms for later ones, so a held button acts at about 0, 500, 570 and 640 ms.
        m.repeatDelay = m.released ? kFirstRepeatMs : kRepeatMs;
        m.released = false;
        DrawOneButton(s, hit, false);
        switch (hit) {
          case kProjLayout:
            // The old place is closed before the flag flips, since the two layouts lie elsewhere.
            // Going docked returns to the caller for a redraw; going floating stays in the loop.
            PanelClose(m.panel);
            m.placeSaved = false;
            s.floating = !s.floating;
            OpenPanel(s, false);
            if (!s.floating) {
              result = kProjectionRedraw;
              StoreSettings(s);
            }
            break;
          case kProjZoom:
            // Zooming goes on with the docked panel, so a floating one moves to the side first,
            // and the stored flag makes the next call open docked too.
            if (s.floating) {
              PanelClose(m.panel);
              m.placeSaved = false;
              s.floating = false;
              OpenPanel(s, false);
            }
            StoreSettings(s);
            result = kProjectionZoom;
            break;
          case kProjOk:
            StoreSettings(s);
            result = s.floating ? kProjectionDone : kProjectionDoneDocked;
            break;
          case kProjCancel:
            result = kProjectionCancel;
            break;
          default:
            if (hit >= kProjTypeFirst) {
              const int old = s.type;
              s.type = static_cast<std::int16_t>(hit - kProjTypeFirst + 1);
              // Since s.type already holds the new choice, this redraw shows the old picture
              // raised. A type outside 1 to 4 has no picture to release.
              if (old >= 1 && old <= 4) DrawOneButton(s, kProjTypeFirst + old - 1, false);
              DrawOneButton(s, hit, true);
            }
            break;
        }
      }
    }
    if (result == 0 && ScreenRebuilds != rebuilds) {
      // A repaint rebuilt the screen over the panel.
      rebuilds = ScreenRebuilds;
      DrawPanel(s);
      // Docked, the drawing beside the panel is left to the caller, so the call ends; floating,
      // the loop goes on.
      if (!s.floating) result = kProjectionRedraw;
    }
  }
  // Cancelling hands back the panel's last angles too, without storing them, so the caller has to
  // look at the result.
  turn = s.turn;
  tilt = s.tilt;
  positionMode = s.position;
  projectionType = s.type;
  // After these results the panel stays on screen with Memory intact, and the next call takes both
  // over. Zooming keeps it only when no projection type is in use.
  const bool staysOpen = result == kProjectionAngleChanged || result == kProjectionRedraw ||
                         (result == kProjectionZoom && projectionType == 0);
  if (!staysOpen) ClosePanel();
}

}  // namespace pelo
