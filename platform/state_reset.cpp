/*
 * Returns the platform's global variables to the values they had while the program loaded, so that
 * one test case does not influence the next. One function lists the variables and serves two
 * purposes: its first run, made by a static object during loading, records the start values, and
 * each later run writes them back. ResetPlatformState first resets the host and gives up the
 * window, text file and input state, and then runs that list.
 */
#include "platform/state_reset.h"

#include "host/state_reset.h"

#include "platform/bitmap_library.h"
#include "platform/bitmap_library_state.h"
#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/file_notes.h"
#include "platform/input.h"
#include "platform/layer_files.h"
#include "platform/main_window.h"
#include "platform/message_area_slots.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/number_format.h"
#include "platform/oem_text.h"
#include "platform/os_services.h"
#include "platform/path_drawing.h"
#include "platform/plane_geometry.h"
#include "platform/program_folder.h"
#include "platform/program_halt.h"
#include "platform/progress_bar.h"
#include "platform/ram_file.h"
#include "platform/relief_view_hooks.h"
#include "platform/session_state.h"
#include "platform/settings_image_state.h"
#include "platform/sound_output.h"
#include "platform/stored_settings.h"
#include "platform/view_background.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/world_view.h"

namespace pelo {

namespace {

// A variable missing from these lists keeps its last value across a reset, so a new global of the
// platform has to be added here. Copyable ones return to their recorded value: ArcSmoothness goes
// back to 26, whatever the stored settings had made of it. SettingsImage cannot be copied and is
// set to null, which frees the image; default fillers registered after the first run are dropped
// and must be registered again.
void RestorePlatformStartValues() {
  // file_state.h, bitmap_library_state.h
  RestoreStartValues<BitmapLibraryHandle, LoadedBitmaps, OwnBitmaps>();
  // drawing_state.h
  RestoreStartValues<BrushSpec, CurrentColor, PenSpec, StdFont, TahomaBoldFont, TahomaFont, UiFont,
                     ViewFillRGB, Viewport, WorkAreaColor, XorColor>();
  // error_state.h
  RestoreStartValues<ErrorState, OperationState>();
  // file_state.h
  RestoreStartValues<FileMode, IoResultPending>();
  // file_state.h
  RestoreStartValues<CurrentFileNote>();
  // input_state.h
  RestoreStartValues<KeyBuffer, MouseButtons, MouseKeyFlags, MouseX, MouseY, WheelDelta>();
  // file_state.h, drawing_state.h
  RestoreStartValues<CurrentLayer, LayerRecordCount, LayerVisible, PenMaxIndex>();
  // window_state.h
  RestoreStartValues<DisplayType, GraphicsState, GreyPictureHeader, HelpHook, IconPanelShown,
                     LeftRulerRect, LegendRect, MenuBarRect, MessageAreaRight, PaintUpdateRect,
                     PaletteMaxIndex, PixelPictureHeader, PrePaintHook, RepaintHook,
                     ScreenBitsPerPixel, ScreenMaxX, ScreenMaxY, ScreenRebuilds, SideMenuBlock,
                     SidePanelLowerRect, SidePanelRect, SidePanelX, TopRulerRect, ViewRect,
                     ViewState, WorkTop, ZoomRedrawHook>();
  // slot_state.h
  RestoreStartValues<MessageAreaServices>();
  // slot_state.h
  RestoreStartValues<MessageBoxPresenter>();
  // session_state.h
  RestoreStartValues<JobStartTime>();
  // settings_state.h
  RestoreStartValues<OemConvert>();
  // input_state.h
  RestoreStartValues<MouseCaptured>();
  // drawing_state.h
  RestoreStartValues<DashedPolylineCount, DashedPolylineMode>();
  // settings_state.h
  RestoreStartValues<ArcPointsMax, ArcPointsMin, ArcSmoothness, CurveSegments>();
  // file_state.h
  RestoreStartValues<ProgramFolder>();
  // slot_state.h
  RestoreStartValues<ExitHook, ProcessExit>();
  // session_state.h
  RestoreStartValues<ProgressBarBottom, ProgressBarEnd, ProgressBarLeft, ProgressEnabled,
                     ProgressTickCount, ProgressTotal>();
  // slot_state.h
  RestoreStartValues<RamFileFreeMemory>();
  // slot_state.h
  RestoreStartValues<ReliefViewHooks>();
  // settings_image_state.h
  RestoreStartValues<SettingsImage, SettingsDefaultFillers>();
  // session_state.h
  RestoreStartValues<CommandNumber, MenuMode, MenuStateFlags, SideMenuOnly, WorkMode>();
  // session_state.h
  RestoreStartValues<LastSoundAlias>();
  // settings_state.h
  RestoreStartValues<EvaluatorAngleDiameter, FastDrawLimit, FrameSettings, GridShown, GridStepX,
                     GridStepY, GuideSnapActive, HeightsWithZOrigin, LanguageCode, LogoAnimation,
                     ReliefGamma, ScratchLayerNumber, ViewOptions, WorkArea>();
  // view_state.h
  RestoreStartValues<CharsetGuideColor, GridLinesShown>();
  // view_state.h
  RestoreStartValues<BoxCursorHalfSize, CrossX, CrossY, CrosshairPattern, CursorCircle,
                     CursorRadiusPx, CursorShown, CursorType, CursorTypeShown, DefaultCursorType,
                     MarkerHalfSizeX, MarkerHalfSizeY>();
  // view_state.h
  RestoreStartValues<CoordDisplayFlag, CursorPoint, CursorRadiusWorld, HelpAvailable, SoundMode,
                     ViewExtKey, ViewKey, ZoomEnabled>();
  // view_state.h
  RestoreStartValues<LastFitRect, LastWorldOp, MovePending, PendingX, PendingY, PointMarkMode,
                     ScaleX, ScaleY, WorldMaxX, WorldMaxY, WorldMinX, WorldMinY>();
}

// Without this object the first ResetPlatformState would make the recording run itself, and would
// keep whatever the program had left in the variables as their start values.
const StartValuesTaken kStartValuesTaken(RestorePlatformStartValues);

}  // namespace

// Afterwards there is no settings image, and slots such as ExitHook, ProcessExit and
// MessageBoxPresenter are back at null, so a test must install its replacements again after each
// reset.
void ResetPlatformState() {
  // The host below it first.
  ResetHostState();
  // What is given back rather than reset: the window with its drawing
  // context and palette, the message text file, the input queue. The path
  // and height buffers belong to the file slots, which free them when their
  // last user closes.
  DiscardMainWindow();
  CloseMessageTextFile();
  // The Esc check is handed over through a function and not through a listed variable, so it needs
  // its own call.
  SetEscAbortCheck(nullptr);
  ClearUserStop();
  ClearKeyBuffer();
  ClearMouseState();
  // This comes last so that anything the calls above write into the listed variables is
  // overwritten. Run earlier, it could leave their traces in the state the next case starts from.
  RestorePlatformStartValues();
}

}  // namespace pelo
