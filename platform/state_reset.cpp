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

void RestorePlatformStartValues() {
  // bitmap_library.h
  RestoreStartValues<BitmapLibraryHandle, LoadedBitmaps, OwnBitmaps>();
  // drawing.h
  RestoreStartValues<BrushSpec, CurrentColor, PenSpec, StdFont, TahomaBoldFont, TahomaFont, UiFont,
                     ViewFillRGB, Viewport, WorkAreaColor, XorColor>();
  // error_state.h
  RestoreStartValues<ErrorState, OperationState>();
  // file_io.h
  RestoreStartValues<FileMode, IoResultPending>();
  // file_notes.h
  RestoreStartValues<CurrentFileNote>();
  // input.h
  RestoreStartValues<KeyBuffer, MouseButtons, MouseKeyFlags, MouseX, MouseY, WheelDelta>();
  // layer_files.h
  RestoreStartValues<CurrentLayer, LayerRecordCount, LayerVisible, PenMaxIndex>();
  // main_window.h
  RestoreStartValues<DisplayType, GraphicsState, GreyPictureHeader, HelpHook, IconPanelShown,
                     LeftRulerRect, LegendRect, MenuBarRect, MessageAreaRight, PaintUpdateRect,
                     PaletteMaxIndex, PixelPictureHeader, PrePaintHook, RepaintHook,
                     ScreenBitsPerPixel, ScreenMaxX, ScreenMaxY, ScreenRebuilds, SideMenuBlock,
                     SidePanelLowerRect, SidePanelRect, SidePanelX, TopRulerRect, ViewRect,
                     ViewState, WorkTop, ZoomRedrawHook>();
  // message_area_slots.h
  RestoreStartValues<MessageAreaServices>();
  // message_boxes.h
  RestoreStartValues<MessageBoxPresenter>();
  // number_format.h
  RestoreStartValues<JobStartTime>();
  // oem_text.h
  RestoreStartValues<OemConvert>();
  // os_services.h
  RestoreStartValues<MouseCaptured>();
  // path_drawing.h
  RestoreStartValues<DashedPolylineCount, DashedPolylineMode>();
  // plane_geometry.h
  RestoreStartValues<ArcPointsMax, ArcPointsMin, ArcSmoothness, CurveSegments>();
  // program_folder.h
  RestoreStartValues<ProgramFolder>();
  // program_halt.h
  RestoreStartValues<ExitHook, ProcessExit>();
  // progress_bar.h
  RestoreStartValues<ProgressBarBottom, ProgressBarEnd, ProgressBarLeft, ProgressEnabled,
                     ProgressTickCount, ProgressTotal>();
  // ram_file.h
  RestoreStartValues<RamFileFreeMemory>();
  // relief_view_hooks.h
  RestoreStartValues<ReliefViewHooks>();
  // settings_image_state.h
  RestoreStartValues<SettingsImage, SettingsDefaultFillers>();
  // session_state.h
  RestoreStartValues<CommandNumber, MenuMode, MenuStateFlags, SideMenuOnly, WorkMode>();
  // sound_output.h
  RestoreStartValues<LastSoundAlias>();
  // stored_settings.h
  RestoreStartValues<EvaluatorAngleDiameter, FastDrawLimit, FrameSettings, GridShown, GridStepX,
                     GridStepY, GuideSnapActive, HeightsWithZOrigin, LanguageCode, LogoAnimation,
                     ReliefGamma, ScratchLayerNumber, ViewOptions, WorkArea>();
  // view_background.h
  RestoreStartValues<CharsetGuideColor, GridLinesShown>();
  // view_cursor.h
  RestoreStartValues<BoxCursorHalfSize, CrossX, CrossY, CrosshairPattern, CursorCircle,
                     CursorRadiusPx, CursorShown, CursorType, CursorTypeShown, DefaultCursorType,
                     MarkerHalfSizeX, MarkerHalfSizeY>();
  // view_tracking.h
  RestoreStartValues<CoordDisplayFlag, CursorPoint, CursorRadiusWorld, HelpAvailable, SoundMode,
                     ViewExtKey, ViewKey, ZoomEnabled>();
  // world_view.h
  RestoreStartValues<LastFitRect, LastWorldOp, MovePending, PendingX, PendingY, PointMarkMode,
                     ScaleX, ScaleY, WorldMaxX, WorldMaxY, WorldMinX, WorldMinY>();
}

const StartValuesTaken kStartValuesTaken(RestorePlatformStartValues);

}  // namespace

void ResetPlatformState() {
  // The host below it first.
  ResetHostState();
  // What is given back rather than reset: the window with its drawing
  // context and palette, the message text file, the input queue. The path
  // and height buffers belong to the file slots, which free them when their
  // last user closes.
  DiscardMainWindow();
  CloseMessageTextFile();
  SetEscAbortCheck(nullptr);
  ClearUserStop();
  ClearKeyBuffer();
  ClearMouseState();
  RestorePlatformStartValues();
}

}  // namespace pelo
