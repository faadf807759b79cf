/*
 * Paints the drawing in a numbered display type and chooses the world window it is seen through.
 * The zoom commands derive the type from the view options, work out a window and pass both to
 * RedrawView, which sets the window before RedrawDispatch paints background, content, selection
 * and direction marks in that order. DisplayType, ViewFitState, LastFitRect and WorkArea are
 * shared between these steps, and an ErrorState above 0 cuts some of the layer runs short. Relief
 * painting goes through hooks; where one is not set, that part is left out.
 */
#include "vector/drawing_view.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/clearing_params_record.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/file_slots.h"
#include "platform/general_options.h"
#include "platform/guide_lines.h"
#include "platform/layer_files.h"
#include "platform/message_area_slots.h"
#include "platform/path_drawing.h"
#include "platform/path_record.h"
#include "platform/pen_colors.h"
#include "platform/progress_bar.h"
#include "platform/relief_display_record.h"
#include "platform/relief_view_hooks.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/view_background.h"
#include "platform/view_cursor.h"
#include "platform/view_settings.h"
#include "platform/view_tracking.h"
#include "platform/window_title.h"
#include "platform/world_view.h"
#include "vector/element_extents.h"
#include "vector/element_scan.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/intersection_points_section.h"
#include "vector/layer_fill.h"
#include "vector/layer_sets.h"
#include "vector/scan_raster.h"
#include "vector/selection_state.h"
#include "vector/sld_header.h"
#include "vector/text_object_extents.h"
#include "vector/text_objects.h"
#include "vector/tool_track.h"
#include "vector/vector_clipboard.h"
#include "vector/view_state.h"

namespace pelo {

namespace {

// The relief painters, which lie above this folder, through their slots.
void ViewRedrawRelief() {
  if (ReliefViewHooks.redrawRelief) ReliefViewHooks.redrawRelief();
}
void ViewDrawReliefShadow() {
  if (ReliefViewHooks.drawReliefShadow) ReliefViewHooks.drawReliefShadow();
}
void ViewDrawReliefSlopeImage() {
  if (ReliefViewHooks.drawReliefSlopeImage) ReliefViewHooks.drawReliefSlopeImage();
}
void ViewDrawReliefFileStyled(const std::string& name) {
  if (ReliefViewHooks.drawReliefFileStyled) ReliefViewHooks.drawReliefFileStyled(name);
}

constexpr const char* kSelectionFile = "VekAR1.TMP";
constexpr int kFixedFlags = 72;  // pen and colour records ignored
constexpr int kIgnorePens = 64;

template <class T>
T Field(const std::uint8_t* bytes, std::size_t offset) {
  T v;
  std::memcpy(&v, bytes + offset, sizeof v);
  return v;
}

void Lines(const std::string& name, ColorCode colour, int flags) {
  DrawPathFile(name, kRopCopyPen, colour, flags);
}

void Shadow() {
  ViewDrawReliefShadow();
}

// Called after the relief is painted, so that the frame lies on top of it; a request that keeps
// the background gets no frame.
void FrameWithoutAreaUnless(int requested) {
  if (!(requested & kKeepBackground)) DrawWorkAreaFrame(false);
}

bool Stopped() {
  return ErrorState > 0;
}

void Track(const std::string& name) {
  DrawToolTrackFile(name, 0, PathColorForBackground());
}

// The flag alone is not enough, since the selection file can be empty while it is set.
bool SelectionHoldsRecords() {
  return SelectionActive && DatRecordCount(kSelectionFile) > 0;
}

}  // namespace

std::uint8_t ViewDrawFlags() {
  return ParGetRecord<ParGeneralOptions>(kParGeneralSection).ViewDrawFlags;
}

ColorCode CurrentLayerColor() {
  return PenColorIndex(CurrentLayer);
}

ColorCode PathColorForBackground() {
  // The mask drops the top byte, so the three colour bytes alone decide: black gives 15, anything
  // else 8.
  return (ViewFillRGB & 0xFFFFFF) == 0 ? 15 : 8;
}

// The low seven bits of requested are the display type, and kKeepBackground is tested apart from
// them. In drawValue the low seven bits are path flags and 0x80 keeps the message area: 0x85 means
// flags 5 with the message kept.
void RedrawDispatch(const std::string& name, int requested, int drawValue) {
  const int type = requested & 0x7F;
  if (!(requested & kKeepBackground)) {
    // Three groups: work area and frame drawn separately, nothing at all, and for the rest one
    // frame call with true. Type 7 gets nothing here and draws its frame in its own branch, after
    // the relief.
    switch (type) {
      case 3:
      case 4:
      case 8:
      case 10:
      case 11:
      case 15:
      case 16:
        DrawWorkArea();
        DrawWorkAreaFrame(false);
        break;
      case 7:
      case 18:
      case 23:
      case 25:
      case kDisplayWindowOnly:
        break;
      default:
        DrawWorkAreaFrame(true);
        break;
    }
  }
  const bool keepMessage = (drawValue & 0x80) != 0;
  const int flags = drawValue & 0x7F;
  // Stored without the keep-background bit, so that RedrawAfterZoom can repeat the type later.
  DisplayType = static_cast<std::uint8_t>(type);
  const ColorCode layerColour = CurrentLayerColor();
  const ColorCode pathColour = PathColorForBackground();
  // The order of calls in a branch is the order of painting, so what is drawn later covers what
  // came before; moving a call changes what stays visible.
  switch (type) {
    case 0:
      DrawDrawingLayers(flags);
      break;
    case 1:
    case 11:
    case 20:
      Lines(name, layerColour, flags | kIgnorePens);
      break;
    case 2:
      DrawDrawingContents(flags);
      FillCurrentLayer();
      break;
    case 3:
      DrawToolPathLayers();
      Lines(name, pathColour, kFixedFlags);
      DrawIntersectionPoints();
      break;
    case 4:
      DrawToolPathLayerTracks();
      // DrawToolPathLayerTracks clears ErrorState when it starts, so a code above 0 here comes
      // from this run, and the path is then left out.
      if (!Stopped()) Lines(name, pathColour, kFixedFlags);
      break;
    case 5:
      ViewDrawReliefFileStyled("RELAR0.TMR");
      DrawDrawingContents(flags);
      FillCurrentLayer();
      break;
    case 7:
      Shadow();
      ViewRedrawRelief();
      DrawGuideLines();
      FrameWithoutAreaUnless(requested);
      break;
    case 8:
      ViewDrawReliefSlopeImage();
      break;
    case 9:
      ViewRedrawRelief();
      Lines(name, layerColour, flags | kIgnorePens);
      break;
    case 10:
      DrawToolPathLayers();
      Lines(name, pathColour, kFixedFlags);
      break;
    case 12:
      LoadScanSettings();
      ScanFitCurrentWindow();
      DrawDrawingContents(flags);
      FillCurrentLayer();
      break;
    case 13:
      Track(name);
      if (!Stopped()) Lines(name, pathColour, kFixedFlags);
      break;
    case 14:
      ViewDrawReliefFileStyled("Hintergr.TMH");
      DrawDrawingContents(flags);
      FillCurrentLayer();
      break;
    case 15:
      Shadow();
      ViewRedrawRelief();
      DrawGuideLines();
      FrameWithoutAreaUnless(requested);
      DrawToolPathLayers();
      Lines(name, pathColour, kFixedFlags);
      break;
    case 16:
      Shadow();
      ViewRedrawRelief();
      DrawGuideLines();
      FrameWithoutAreaUnless(requested);
      Lines(name, layerColour, flags | kIgnorePens);
      break;
    case 17:
      Shadow();
      ViewRedrawRelief();
      Shadow();
      FrameWithoutAreaUnless(requested);
      break;
    case 18:
      ViewRedrawRelief();
      break;
    case 21:
      DrawGuideLines();
      DrawGridDots();
      Lines(name, layerColour, flags | kIgnorePens);
      break;
    case 22:
      DrawGuideLines();
      DrawGridDots();
      Track(name);
      if (!Stopped()) Lines(name, pathColour, kFixedFlags);
      break;
    case 23:
      DrawGuideLines();
      DrawGridDots();
      Lines(name, layerColour, flags | kIgnorePens);
      break;
    case 24:
      // 192 is kIgnorePens (64) plus 128. The 128 has to be added here, because flags was masked
      // to seven bits above.
      Lines(name, layerColour, flags | 192);
      break;
    case 25:
      Shadow();
      ViewRedrawRelief();
      DrawGuideLines();
      DrawIntersectionPoints();
      DrawDrawingLayers(flags);
      break;
    default:
      break;
  }
  // The selection comes after the type's own content so that it lies on top; this holds for every
  // type, even one the switch draws nothing for.
  if (SelectionActive) {
    Lines(kSelectionFile, 12, flags | kIgnorePens);
    SelectionGripsPending = 1;
  }
  // The bound test stands before the indexing, so a CurrentLayer past the end of LayerVisible gets
  // no marks and is not looked up.
  if ((type == 2 || type == 5 || type == 12 || type == 14 || type == 25) && (ViewOptions & 0x20) &&
      CurrentLayer < sizeof LayerVisible && LayerVisible[CurrentLayer]) {
    std::string layer;
    CurrentLayerFileName(layer);
    DrawDirectionMarks(layer);
    if (SelectionActive) DrawDirectionMarks(kSelectionFile);
  }
  if (!keepMessage) MessageAreaClearIdle();
}

void RedrawView(const std::string& name, const PathBounds2D& window, int requestedType) {
  // The window must be set before painting, because the painters clip and scale with the world
  // values.
  SetWorldWindow(window);
  RedrawDispatch(name, requestedType, ViewDrawFlags());
  // State 1 lets RedrawCurrentView and RedrawMode reuse LastFitRect; in another state they fall
  // back to the whole work area.
  ViewFitState = 1;
}

void RedrawCurrentView(const std::string& name, int requestedType) {
  if (ViewFitState == 1) {
    SetWorldWindow(LastFitRect);
    RedrawDispatch(name, requestedType, ViewDrawFlags());
  } else {
    RedrawView(name, WorkArea, requestedType);
  }
}

// Changes the type but keeps the window while ViewFitState is 1, and otherwise shows the work
// area. The type is derived on both paths, on the second one inside RedrawForDisplayFlags.
void RedrawMode(int requestedType) {
  if (ViewFitState == 1) {
    int type = requestedType;
    DeriveDisplayType(type);
    RedrawCurrentView("", type);
  } else {
    RedrawForDisplayFlags(WorkArea, requestedType);
  }
}

void RedrawForDisplayFlags(const PathBounds2D& window, int requestedType) {
  int type = requestedType;
  DeriveDisplayType(type);
  RedrawView("", window, type);
}

void RefitWhenNeeded(int requestedType) {
  if (ViewFitState != 1) RedrawForDisplayFlags(WorkArea, requestedType);
}

void ZoomOut(const std::string& name, int requestedType) {
  // LastFitRect is read next, so a view that is not in state 1 is first fitted to the work area.
  RefitWhenNeeded(requestedType);
  const PathBounds2D old = LastFitRect;
  const double cx = (double(old.min.x) + old.max.x) / 2, cy = (double(old.min.y) + old.max.y) / 2;
  // Half the new size is 1.5 times the old size, so the window becomes three times as wide and
  // high about the same centre: 0 to 100 becomes -100 to 200.
  const double hx = (double(old.max.x) - old.min.x) * 1.5,
               hy = (double(old.max.y) - old.min.y) * 1.5;
  PathBounds2D w = old;
  w.min.x = static_cast<float>(cx - hx);
  w.max.x = static_cast<float>(cx + hx);
  w.min.y = static_cast<float>(cy - hy);
  w.max.y = static_cast<float>(cy + hy);
  RedrawView(name, w, requestedType);
}

// Collects the extents of what a display type shows, so its cases have to follow those of
// RedrawDispatch. A type without a case leaves box as XYBoundsInit set it.
void DisplayTypeExtents(const std::string& name, int type, PathBounds2D& box) {
  XYBoundsInit(box);
  PathBounds2D other;
  // The box is initialised before the hook is asked, so without a hook it holds the initial state
  // and not leftover values.
  auto relief = [](PathBounds2D& b) {
    XYBoundsInit(b);
    if (ReliefViewHooks.workReliefExtents) ReliefViewHooks.workReliefExtents(b);
  };
  switch (type & 0x7F) {
    case 0:
      GetLayersExtents(0, box);
      break;
    case 1:
    case 11:
      GetElementFileExtents(name, false, box);
      break;
    case 2:
    case 5:
    case 14:
    case 25:
      GetLayersExtents(0x80, box);
      XYBoundsInit(other);
      TextObjectsExtents(other);
      UnionExtents2D(box, other, box);
      if (SelectionHoldsRecords()) {
        GetElementFileExtents(kSelectionFile, true, other);
        UnionExtents2D(box, other, box);
      }
      // Joining the work area means that fitting these types does not zoom in closer than the
      // whole work area, however small the content is.
      UnionExtents2D(box, WorkArea, box);
      break;
    case 3:
    case 4:
    case 10:
      GetLayersExtents(1, box);
      break;
    case 7:
    case 8:
    case 17:
      relief(box);
      break;
    case 9:
      GetElementFileExtents(name, false, box);
      relief(other);
      UnionExtents2D(box, other, box);
      break;
    case 12:
      GetLayersExtents(0x80, box);
      XYBoundsInit(other);
      ScanExtents(other);
      UnionExtents2D(box, other, box);
      break;
    case 13:
      // Without selected records the box stays as initialised, and the file called name is not
      // measured for this type.
      if (SelectionHoldsRecords()) GetElementFileExtents(kSelectionFile, true, box);
      break;
    case 15:
      relief(box);
      GetLayersExtents(1, other);
      UnionExtents2D(box, other, box);
      break;
    case 16:
      relief(box);
      GetElementFileExtents(name, false, other);
      UnionExtents2D(box, other, box);
      break;
    case 21:
      GetElementFileExtents(name, true, box);
      break;
    case 23:
    case 24:
      box = WorkArea;
      break;
    default:
      break;
  }
}

void ZoomToDisplayExtents(const std::string& name, int requestedType) {
  PathBounds2D box;
  DisplayTypeExtents(name, requestedType, box);
  // A box without area gives no usable window, so the view then stays as it is and nothing is
  // redrawn.
  if (BoxHasArea(box)) RedrawView(name, box, requestedType);
}

void ZoomOutCommand(int requestedType) {
  // The type is passed on as requested because the refit derives it itself; the copy below is
  // derived for the zoomed redraw.
  RefitWhenNeeded(requestedType);
  int type = requestedType;
  DeriveDisplayType(type);
  ZoomOut("", type);
}

void ZoomExtentsCommand(int requestedType) {
  if (ViewFitState != 1) RedrawView("", WorkArea, requestedType);
  int type = requestedType;
  DeriveDisplayType(type);
  ZoomToDisplayExtents("", type);
}

void ZoomToPreset(int preset, int requestedType) {
  // Each factor multiplies the full size to give half the new one, so 0.5 shows exactly the work
  // area, 5 ten times its width and 0.1 a fifth. For a work area from 0 to 200, preset 6 gives 100
  // - 20 to 100 + 20, that is 80 to 120.
  static constexpr float kFactors[7] = {5.0f, 2.0f, 1.0f, 0.6666f, 0.5f, 0.2f, 0.1f};
  // Tested before the table is indexed; a preset outside 0 to 6 changes nothing, not even the
  // derived type's side effects.
  if (preset < 0 || preset > 6) return;
  int type = requestedType;
  DeriveDisplayType(type);
  const float f = kFactors[preset];
  const double cx = (double(WorkArea.min.x) + WorkArea.max.x) / 2;
  const double cy = (double(WorkArea.min.y) + WorkArea.max.y) / 2;
  const double hx = (double(WorkArea.max.x) - WorkArea.min.x) * f;
  const double hy = (double(WorkArea.max.y) - WorkArea.min.y) * f;
  PathBounds2D w = WorkArea;
  w.min.x = static_cast<float>(cx - hx);
  w.max.x = static_cast<float>(cx + hx);
  w.min.y = static_cast<float>(cy - hy);
  w.max.y = static_cast<float>(cy + hy);
  RedrawView("", w, type);
}

bool ZoomToSelection(int requestedType) {
  // Derived before the tests, so the hooks it calls and CursorTypeShown take effect even when the
  // result is false.
  int type = requestedType;
  DeriveDisplayType(type);
  if (!SelectionHoldsRecords()) return false;
  PathBounds2D box;
  GetElementFileExtents(kSelectionFile, true, box);
  if (!BoxHasArea(box)) return false;
  RedrawView("", box, type);
  return true;
}

bool PanView(const std::string& name, int requestedType, int dx, int dy) {
  PathBounds2D w = LastFitRect;
  // Of dx and dy only the sign counts. A step is 0.7 of the window, so 30 per cent of the old view
  // stays in sight, and an axis does not move once the window reaches past the work area on that
  // side. With a work area of 0 to 200, a window of 0 to 100 goes to 70 to 170, then 140 to 240,
  // and a third step is refused.
  const float width = w.max.x - w.min.x, height = w.max.y - w.min.y;
  bool moved = false;
  if (dx > 0 && !(w.max.x > WorkArea.max.x)) {
    w.min.x += 0.7f * width;
    w.max.x += 0.7f * width;
    moved = true;
  } else if (dx < 0 && !(w.min.x < WorkArea.min.x)) {
    w.min.x -= 0.7f * width;
    w.max.x -= 0.7f * width;
    moved = true;
  }
  if (dy > 0 && !(w.max.y > WorkArea.max.y)) {
    w.min.y += 0.7f * height;
    w.max.y += 0.7f * height;
    moved = true;
  } else if (dy < 0 && !(w.min.y < WorkArea.min.y)) {
    w.min.y -= 0.7f * height;
    w.max.y -= 0.7f * height;
    moved = true;
  }
  if (moved) RedrawView(name, w, requestedType);
  return moved;
}

// Repaints in the world window that is already set. RedrawDispatch does not keep the file name, so
// the types that need one get their fixed file here. Type 23 is repainted as type 2, which also
// becomes the new DisplayType, and types 6, 253 and 254 are left alone.
void RedrawAfterZoom() {
  const int drawValue = ViewDrawFlags() | 0x80;
  switch (DisplayType) {
    case 3:
      RedrawDispatch("VekARH0.TMP", 3, drawValue);
      break;
    case 10:
    case 11:
      RedrawDispatch("VekAR2.TMP", DisplayType, drawValue);
      break;
    case 23:
      RedrawDispatch("", 2, drawValue);
      break;
    case 6:
    case 253:
    case 254:
      break;
    default:
      RedrawDispatch("", DisplayType, drawValue);
      break;
  }
}

void SaveViewSettings() {
  // Reading the record first keeps its other settings, such as DepthWarning, when it is written
  // back.
  ParViewSettings view = ParGetRecord<ParViewSettings>(kParViewSection);
  view.WorkArea = WorkArea;
  view.Frame = FrameSettings;
  ParPutRecord(kParViewSection, view);
  UpdateWindowTitle(7036);
}

// Replaces type according to the view options, the first match winning: relief, then scan, then
// background picture, then the type asked for. An option whose file is too small is passed over.
// It also calls the colour hooks and sets CursorTypeShown, so it belongs before the painting.
void DeriveDisplayType(int& type) {
  // A file of 128 bytes or less counts as absent. A PaletteMaxIndex below 31 rules out relief and
  // background, but not the scan.
  const bool reliefPresent = FileSizeByName("RELAR0.TMR") > 128 && PaletteMaxIndex >= 31;
  const bool scanPresent = FileSizeByName("Scan0.TMP") > 4;
  const bool backgroundPresent = FileSizeByName("Hintergr.TMH") > 128 && PaletteMaxIndex >= 31;
  if ((ViewOptions & 0x02) && reliefPresent) {
    const ReliefDisplaySettings display =
        ParGetRecord<ReliefDisplaySettings>(kParReliefDisplaySection);
    if (display.displayStyle == kReliefStyleRendered) {
      if (ReliefViewHooks.applyGreyRamp) ReliefViewHooks.applyGreyRamp(1);
    } else if (ReliefViewHooks.applyReliefRampGamma) {
      ReliefViewHooks.applyReliefRampGamma();
    }
    type = 5;
    CursorTypeShown = 132;
  } else if ((ViewOptions & 0x04) && scanPresent) {
    type = 12;
    CursorTypeShown = 132;
  } else if ((ViewOptions & 0x08) && backgroundPresent) {
    if (ReliefViewHooks.applyReliefRampGamma) ReliefViewHooks.applyReliefRampGamma();
    type = 14;
    CursorTypeShown = 132;
  } else {
    // Bits 0 to 4 survive, so 130 becomes 2 and flag bits above them are lost.
    type &= 0x1F;
    if (ReliefViewHooks.applyColourScheme) ReliefViewHooks.applyColourScheme();
    CursorTypeShown = 0;
  }
}

void DrawDrawingContents(int flags) {
  DrawGuideLines();
  DrawIntersectionPoints();
  DrawVisibleTextObjects();
  DrawDrawingLayers(flags);
}

void DrawDrawingLayers(int flags) {
  HideCursor();
  DrawGridDots();
  // Cleared so that a code left by an earlier drawing does not suppress the layers; DrawPathFile
  // may raise it again, which ends the run.
  ErrorState = 0;
  // Flag bit 0 swaps the drawing layers for the tool path layers.
  if (flags & 1) {
    DrawToolPathLayers();
    return;
  }
  auto draw = [&](int n) {
    // The loop runs over pens, and PenMaxIndex may exceed the layer numbers, so the bound is
    // tested before the layer arrays are indexed.
    if (n < 51 && LayerRecordCount[n] > 0 && LayerVisible[n])
      DrawPathFile(LayerFileName(n), kRopCopyPen, PenColorIndex(n), flags);
  };
  // The current layer is skipped here and drawn last, so that it lies over the others.
  for (int n = 0; n <= PenMaxIndex && ErrorState < 1; ++n)
    if (n != CurrentLayer) draw(n);
  if (ErrorState < 1) draw(CurrentLayer);
}

namespace {

struct ToolPathLayerDisplay {
  std::uint8_t trackFlags;
  bool reversed;
  std::uint8_t shown[16];
};

ToolPathLayerDisplay ReadToolPathLayerDisplay() {
  const ClearingParameters s7 = ParGetRecord<ClearingParameters>(kParClearingSection);
  ToolPathLayerDisplay d{};
  d.trackFlags = s7.TrackFlags;
  d.reversed = s7.LayerOrder != 0;
  // Copies 16 bytes, one per tool path layer, so LayerShown must be at least that long.
  std::memcpy(d.shown, s7.LayerShown, sizeof d.shown);
  return d;
}

// Calls draw for each shown layer that has a file, in the stored order, so the layer visited last
// lies on top. A missing file is skipped, while a false from draw ends the walk.
template <class Draw>
void ForShownToolPathLayers(const ToolPathLayerDisplay& d, Draw draw) {
  for (int i = 0; i < 16; ++i) {
    // In reversed order the walk starts at layer 15. Name and colour follow n and not the position
    // i, so a layer looks the same in either order.
    const int n = d.reversed ? 15 - i : i;
    if (!d.shown[n]) continue;
    std::string name;
    WLayerFileName(n, name);
    if (!FileExistsEx(name)) continue;
    if (!draw(n, name)) break;
  }
}

}  // namespace

void DrawToolPathLayers() {
  const ToolPathLayerDisplay d = ReadToolPathLayerDisplay();
  HideCursor();
  ForShownToolPathLayers(d, [](int n, const std::string& name) {
    DrawPathFile(name, kRopCopyPen, PenColorIndex(n), 0);
    return true;
  });
}

void DrawToolPathLayerTracks() {
  const ToolPathLayerDisplay d = ReadToolPathLayerDisplay();
  // Must be cleared before the walk, because the callback stops as soon as it sees a value above
  // 0.
  ErrorState = 0;
  HideCursor();
  ForShownToolPathLayers(d, [&](int n, const std::string& name) {
    DrawToolTrackFile(name, d.trackFlags, PenColorIndex(n));
    return ErrorState <= 0;
  });
}

void DrawGuideLines() {
  const ParGuideLines s1 = ParGetRecord<ParGuideLines>(kParGuideLinesSection);
  if (!s1.Shown) return;
  SetDrawMode(kRopCopyPen, 1);
  SetLineStyle(4, 0x3333, 1);
  for (int i = 0; i < 55; ++i) {
    const float x = s1.X[i];
    // A value of -10000 or less ends the list, and entries after it are not read. A line outside
    // the window is passed over without ending the list.
    if (x <= -10000.0f) break;
    if (x < WorldMinX || x > WorldMaxX) continue;
    // With WorldMinX 10, ScaleX 2 and the view starting at pixel 0, a line at x = 60 lands on
    // pixel 100.
    const int sx = ViewRect.left + static_cast<int>(std::nearbyint((x - WorldMinX) * ScaleX));
    DrawLine(sx, ViewRect.top, sx, ViewRect.bottom);
  }
  for (int i = 0; i < 55; ++i) {
    const float y = s1.Y[i];
    if (y <= -10000.0f) break;
    if (y < WorldMinY || y > WorldMaxY) continue;
    // Measured up from the bottom edge, since world y grows upwards and screen y downwards.
    const int sy = ViewRect.bottom - static_cast<int>(std::nearbyint((y - WorldMinY) * ScaleY));
    DrawLine(ViewRect.left, sy, ViewRect.right, sy);
  }
  // Puts the line style back, or later lines would be drawn in the guide line pattern.
  SetLineStyle(0, 0xFFFF, 1);
}

void DrawIntersectionPoints() {
  const IntersectionSectionRecord s37 =
      ParGetRecord<IntersectionSectionRecord>(kIntersectionSection);
  SetColor(13);
  // The second limit guards the arrays against a stored count larger than they are; a negative
  // count draws nothing.
  for (int i = 0; i < s37.count && i < kStoredIntersectionPoints; ++i)
    DrawMarker(1, s37.x[i], s37.y[i]);
}

void DrawDirectionMarks(const std::string& name) {
  // The arrow size is 1/160 of the window height in world units, so arrows look equally large at
  // every zoom.
  const double h = (double(WorldMaxY) - WorldMinY) / 160.0;
  PathRecord p{0, 0, 0, 0};
  PathRecord a = p;
  bool open = false;
  SetDrawMode(kRopCopyPen, 13);
  // p is the point of the last arrow, a the end of the previous step, and open tells that a
  // contour has been drawn but not yet ended. They live outside the callback, so a contour split
  // over two blocks of records carries on correctly.
  ScanElementFile(name, 0, [&](const PathRecord* recs, std::int32_t n, std::int32_t) {
    for (std::int32_t i = 0; i < n; ++i) {
      const PathRecord& r = recs[i];
      if (r.type == kPathDraw || r.type == kPathDraw3D) {
        if (r.x > WorldMinX && r.x < WorldMaxX && r.y > WorldMinY && r.y < WorldMaxY) {
          // Converted to pixels, so end points within 5 pixels of the last arrow get none and
          // dense curves stay readable.
          const double fromP = std::hypot(double(r.x) - p.x, double(r.y) - p.y) * ScaleX;
          if (fromP > 5.0) {
            p = r;
            const double dx = double(r.x) - a.x, dy = double(r.y) - a.y;
            const double len = std::hypot(dx, dy);
            // A step of no length has no direction, and dividing by it would fail.
            if (len != 0.0) {
              // The arrow reaches 2h back from the end point and h to each side. For a step from
              // (0, 0) to (10, 0) with h = 1, t is 0.2 and the strokes run (8, 1), (10, 0), (8,
              // -1).
              const double t = 2 * h / len;
              const double ex = r.x - dx * t, ey = r.y - dy * t;
              const double nx = h * dy / len, ny = -h * dx / len;
              WorldMoveTo(static_cast<float>(ex - nx), static_cast<float>(ey - ny));
              WorldLineTo(r.x, r.y);
              WorldLineTo(static_cast<float>(ex + nx), static_cast<float>(ey + ny));
            }
          }
        }
        // Updated even when the end point lies outside the window, so that the next visible step
        // gets its true direction.
        a = r;
        open = true;
      } else if (r.type == kPathMove) {
        // A move ends the contour before it, which gets its end marker first; two moves in a row
        // draw no end marker between them.
        if (open) {
          DrawRecordMarker(a);
          open = false;
        }
        DrawRecordMarker(r);
        a = r;
        // Sets the arrow pen again in case the marker changed it.
        SetDrawMode(kRopCopyPen, 13);
      }
    }
    return true;
  });
  // No move follows the last contour, so its end marker is drawn here.
  if (open) DrawRecordMarker(a);
}

}  // namespace pelo
