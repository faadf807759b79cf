/*
 * Runs the program's outer cycle: wait until a command is chosen, dispatch it, and repeat until
 * the command number reaches 9998. RunMenuUntilCommand does the waiting; each of its passes reads
 * the view cursor, then handles the key, then looks at the area under the cursor. The parts talk
 * through shared globals: CommandNumber and CommandChosen carry the choice, ViewState can end the
 * wait without one, and MouseButtons with CrossX and CrossY describe the click. The key has to
 * come before the areas, because a menu hotkey is turned into a left click that the area tracking
 * then picks up in the same pass.
 */
#include "shell/command_loop.h"

#include <string>

#include "dialogs/help_texts.h"
#include "dialogs/message_area.h"
#include "dialogs/view_toolbar.h"
#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/event_log.h"
#include "platform/file_io.h"
#include "platform/input.h"
#include "platform/layer_files.h"
#include "platform/main_window.h"
#include "platform/message_texts.h"
#include "platform/os_services.h"
#include "platform/path_record.h"
#include "platform/progress_bar.h"
#include "platform/stored_settings.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "platform/window_title.h"
#include "platform/world_view.h"
#include "relief/relief_header.h"
#include "relief/screen_palette.h"
#include "shell/command_loop_state.h"
#include "shell/command_table.h"
#include "shell/guided_workflow.h"
#include "shell/menu_logo.h"
#include "shell/menu_screen.h"
#include "shell/menu_state.h"
#include "shell/menu_text.h"
#include "shell/relief_milling_step.h"
#include "shell/startup.h"
#include "shell/toolbar_buttons.h"
#include "toolpath/path_compute_error.h"
#include "toolpath/tool_library.h"
#include "vector/drawing_view.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/layer_sets.h"
#include "vector/module_init.h"
#include "vector/selection_grips.h"
#include "vector/selection_state.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"
#include "vector/ui/drawing_file_commands.h"
#include "vector/ui/transform_panel_dialog.h"
#include "vector/ui/view_menus.h"
#include "vector/vector_clipboard.h"

namespace pelo {

namespace {

// MouseButtons is compared with these values for equality, not tested bit by bit, so a combined
// value such as 6 matches none of them.
constexpr std::uint8_t kMouseMiddle = 1, kMouseLeft = 2, kMouseRight = 4;
constexpr std::uint8_t kHelpCursor = 254;
// While set, the next chosen command shows its help text and is not run. AfterChoice clears it,
// and each new wait starts with it off.
bool HelpMode = false;

// All four edges belong to the rectangle.
bool Inside(const ScreenRect& r, int x, int y) {
  return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// The fixed buttons of the view's toolbar: left and middle click numbers.
struct FixedButton {
  const char* name;
  std::uint16_t left, middle;
  std::int8_t viewButton;  // drawn pressed: its view button number, -1 none
  bool named;              // a named button drawn pressed
};
constexpr FixedButton kFixedButtons[] = {
    {"LayerButton", 7926, 8916, -1, false},   {"GrafikNorm", 1105, 1105, -1, false},
    {"GrafikZoomM", 1106, 1114, -1, false},   {"GrafikZoomP", 1107, 1114, -1, false},
    {"MarkStPkt", 40, 40, -1, false},         {"FRSpur", 1306, 1094, -1, false},
    {"UndoButton", 632, 632, -1, false},      {"RedoButton", 636, 636, -1, false},
    {"DirectOutput", 3113, 3114, -1, false},  {"Button3232", 3232, 3232, -1, false},
    {"DirectMilling", 3189, 3190, -1, false}, {"LayerStatusIcon", 945, 946, -1, false},
    {"GrafikHintG", 1113, 1113, -1, true},    {"GRAFIKAUSW", 1110, 1110, -1, true},
    {"HANDVERSCH", 1112, 1112, -1, true},     {"GRAFIKALLES", 1111, 1111, -1, true},
    {"GRAFIKNEU", 1102, 1102, -1, true},      {"Parameter", 1092, 1109, -1, true},
};

bool OnButton(const char* name) {
  std::int16_t x1, y1, x2, y2;
  // When the button has no rectangle the test stops at the first term, so the unset coordinates
  // are never read.
  return ToolbarButtonRect(name, x1, y1, x2, y2) && CrossX >= x1 && CrossX <= x2 && CrossY >= y1 &&
         CrossY <= y2;
}

// Returns true when the cursor was on one of the fixed buttons.
bool FixedButtonsTrack() {
  const bool left = MouseButtons == kMouseLeft, middle = MouseButtons == kMouseMiddle;
  if (OnButton("MarkSuch")) {
    if (left) {
      // Not chosen: the search mark is set and the chooser goes on.
      CommandNumber = 41;
      DrawViewButton(6, true);
      WaitMouseUp();
      ViewOptions |= 0x10;
      RedrawSideMenuItemPlain();
      // AfterChoice handles help only for a chosen command. This one is not chosen, so its help is
      // shown and the mode ended here.
      if (HelpMode) ShowHelpIfRequested(41);
      HelpMode = false;
    } else if (middle) {
      ChooseCommand(45);
    }
    return true;
  }
  if (OnButton("KHilfe1")) {
    if (left) {
      DrawNamedButton("KHilfe1", true);
      HelpMode = true;
      CursorType = kHelpCursor;
    } else if (middle) {
      ChooseCommand(7901);
    }
    return true;
  }
  for (const FixedButton& b : kFixedButtons) {
    if (!OnButton(b.name)) continue;
    if (!left && !middle) return true;
    std::uint16_t n = left ? b.left : b.middle;
    // The one button whose middle click depends on the mode: in WorkMode 1 it chooses 1115 in
    // place of 1105.
    if (std::string_view(b.name) == "GrafikNorm" && middle && WorkMode == 1) n = 1115;
    if (b.named) DrawNamedButton(b.name, true);
    // Bit 2 makes TrackAreas choose a repeating command again as soon as the cursor is in the
    // view, without a left click.
    if (std::string_view(b.name) == "HANDVERSCH") ViewButtonState |= 2;
    ChooseCommand(n);
    return true;
  }
  return false;
}

// A key ends in one of four ways: it chooses a command, acts at once while the chooser goes on,
// switches help mode on, or is passed to HandleMenuHotkey. escThisPass is only ever set here,
// never cleared; the caller resets it for each pass.
void HandleKey(bool& escThisPass) {
  const std::uint8_t key = ViewKey;
  // True when a flag other than 4 is set: flags 4 give false, flags 5 give true.
  const bool selectionKeys = (MenuStateFlags & ~4) != 0;
  // 255 stands for no key.
  if (key == 255) return;
  if (ViewExtKey && key == 83) {
    if (WorkMode == 261) {
      ChooseCommand(1356);
    } else if (selectionKeys && (SelectionActive || (MenuStateFlags & 1) == 0)) {
      EraseTransformGrips();
      DeleteSelection();
      DrawSelectionGrips();
    }
    return;
  }
  if (ViewExtKey && key == 67) {
    HelpMode = true;
    HideCursor();
    CursorType = kHelpCursor;
    return;
  }
  // Extended codes must not reach the switch below, where the same numbers mean characters: 59
  // there is the semicolon, not a function key.
  if (ViewExtKey) {
    HandleMenuHotkey(key);
    return;
  }
  // The low codes are ASCII control characters: 1 is Ctrl+A, 3 Ctrl+C, 19 Ctrl+S, 22 Ctrl+V, 24
  // Ctrl+X, 27 Esc. A case that returns has used up the key; one that breaks offers it to the
  // menus as a hotkey.
  switch (key) {
    case 1:
      if (WorkMode == 0) {
        SelectWholeLayer();
        DrawSelectionGrips();
      }
      return;
    case 3:
      CopySelectionToClipboard();
      return;
    case 9:
    case 32:
      if (!selectionKeys) break;
      ShowActivityIcon(1);
      EraseTransformGrips();
      // The panel runs right here, with the command number set only for its duration. Both globals
      // are reset afterwards, otherwise the chooser would end and dispatch 643 as well.
      CommandNumber = 643;
      CommandChosen = true;
      TransformSelectionPanel();
      CommandNumber = 0;
      CommandChosen = false;
      DrawSelectionGrips();
      ResumePickMode();
      ShowActivityIcon(0);
      return;
    case 19:
      if (MenuStateFlags != 0) SaveDrawingAs(0);
      return;
    case 22:
      PasteClipboardToSelection();
      return;
    case 24:
      CutSelectionToClipboard();
      EraseTransformGrips();
      return;
    case 27:
      // Keeps a right button seen in the same pass from choosing command 45.
      escThisPass = true;
      if (WorkMode == 0) {
        EraseTransformGrips();
        FlushAuxVectorBufferToLayer();
      }
      return;
    case 43:
    case 45:
      if (WorkMode == 2 || WorkMode == 4) break;
      ZoomAtCursor(key == 43);
      // The zoom's redraw is no reason to end the chooser; with no menu
      // active it ends it without a command.
      if (ViewState == 2) ViewState = 0;
      if (MenuStateFlags == 0) ViewState = 1;
      return;
    case 59:
      WaitMouseUp();
      ResumePickMode();
      SetCopyPen();
      SetColor(274);
      if (!IconPanel.active) RedrawSideMenuItemPlain();
      return;
    default:
      break;
  }
  HandleMenuHotkey(key);
}

// Areas are tried in a fixed order: view, menu bar, legend, rulers, side menu and panel, toolbar
// buttons. The first that claims the cursor ends the search, and a choice is reported through
// ChooseCommand.
void TrackAreas(bool escThisPass, bool& leftStartedInView) {
  if (Inside(ViewRect, CrossX, CrossY)) {
    CloseMenuHints();
    // The slot hovered last would otherwise stay raised.
    PanelUnhover();
    leftStartedInView = MouseButtons == kMouseLeft;
    if (!HelpMode) RestoreDefaultCursorType();
    // A click taken by a grip must not also repeat a command or choose a guide line command.
    if (!HandleGripClick()) {
      const bool repeat = (ViewButtonState & 2) != 0;
      // With no command, or one above 9899, there is nothing to repeat, so the click goes back to
      // picking.
      if (MouseButtons == kMouseLeft && (CommandNumber == 0 || CommandNumber > 9899)) {
        WaitMouseUp();
        ResumePickMode();
        RedrawSideMenuItemPlain();
      } else if ((MouseButtons == kMouseLeft || repeat) &&
                 CommandRepeatsOnViewClick(CommandNumber)) {
        ChooseCommand(CommandNumber);
        ViewButtonState |= 1;
      } else {
        ViewButtonState &= static_cast<std::uint8_t>(~1);
      }
      // Comes last on purpose of order: a middle click replaces a repeat chosen just above, since
      // ChooseCommand overwrites the number.
      if ((WorkMode == 0 || WorkMode == 5) && MouseButtons == kMouseMiddle)
        ChooseCommand(IsNearGuideLine() ? 1695 : 1698);
    }
    return;
  }
  if (MainWindow) MainWindow->SetPointer(PointerShape::Arrow);
  CursorType = HelpMode ? kHelpCursor : 4;
  if (MenuBarTrack()) return;
  if (LegendTrack()) return;
  if ((WorkMode == 0 || WorkMode == 5) && MouseButtons == kMouseLeft) {
    if (TopRulerRect.shown && Inside(TopRulerRect, CrossX, CrossY)) {
      ChooseCommand(1696);
      return;
    }
    if (LeftRulerRect.shown && Inside(LeftRulerRect, CrossX, CrossY)) {
      ChooseCommand(1697);
      return;
    }
  }
  if (SideMenuAndPanelTrack()) {
    ButtonHintsTrack();
    return;
  }
  // Without a left or middle click only the hints are updated; the buttons are not searched.
  if (MouseButtons != kMouseLeft && MouseButtons != kMouseMiddle) {
    ButtonHintsTrack();
    return;
  }
  (void)escThisPass;
  FixedButtonsTrack();
}

// What the chooser does with a number once one is chosen.
void AfterChoice(bool leftStartedInView) {
  if (!leftStartedInView && !IconPanel.active) {
    CloseMenuHints();
    RedrawSideMenuItemPlain();
  }
  // Command 40 is a toggle on bit 0x20. Switching on leaves the number at 40; switching off
  // replaces it by 1102, which is then what gets logged and dispatched.
  if (CommandNumber == 40) {
    if (ViewOptions & 0x20) {
      ViewOptions &= static_cast<std::uint8_t>(~0x20);
      DrawViewButton(5, false);
      CommandNumber = 1102;
      WaitMouseUp();
    } else {
      ViewOptions |= 0x20;
      DrawViewButton(5, true);
    }
  }
  // Maps 1105, 1106 and 1107 to view buttons 2, 3 and 4.
  if (CommandNumber >= 1105 && CommandNumber <= 1107) DrawViewButton(CommandNumber - 1103, true);
  if (CommandNumber == 1306) DrawViewButton(7, true);
  if (HelpMode) {
    ShowHelpIfRequested(CommandNumber);
    HintTimerReset();
    ReleaseToolbarButtons();
    WaitMouseUp();
    // Withdrawing the choice keeps the chooser running, so the command is explained but not
    // dispatched.
    CommandChosen = false;
    HelpMode = false;
    return;
  }
  // The search mark lasts until a command other than 41 is chosen.
  if ((ViewOptions & 0x10) && CommandNumber != 41) {
    DrawViewButton(6, false);
    ViewOptions &= static_cast<std::uint8_t>(~0x10);
  }
}

}  // namespace

// Only records the choice. The command runs later, when the chooser has ended and
// MainCommandLoopPasses dispatches it; a second call before that replaces the first.
void ChooseCommand(std::uint16_t number) {
  CommandNumber = number;
  CommandChosen = true;
}

void RestoreDefaultCursorType() {
  CursorType = DefaultCursorType;
}

// Commands that a further click in the view runs again. The same list decides bit 1 of
// ViewButtonState when the chooser ends.
bool CommandRepeatsOnViewClick(std::uint16_t n) {
  return n == 69 || n == 84 || (n >= 93 && n <= 101) || (n >= 105 && n <= 107) || n == 114 ||
         (n >= 116 && n <= 121) || n == 611 || (n >= 613 && n <= 618) || (n >= 633 && n <= 635) ||
         (n >= 651 && n <= 653) || n == 1112 || n == 1115;
}

void HandleMenuHotkey(std::uint8_t code) {
  if (code == 255) return;
  // The rest of the pass takes the key as a left click on the header or
  // item that carries it.
  std::int16_t x = 0, y = 0;
  // A code that no menu carries leaves the cursor and the buttons as they are.
  if (!FindMenuHotkey(code, x, y)) return;
  HideCursor();
  CrossX = x;
  CrossY = y;
  MouseButtons = kMouseLeft;
}

// Returns with the chosen number in CommandNumber, or with 0 when ViewState 1 ended the wait.
void RunMenuUntilCommand() {
  LastMenuHintId = -1;
  EnsureMenuTables();
  ReleaseToolbarButtons();
  // The buttons were just released, so those whose state bits are still set have to be drawn
  // pressed again.
  if (ViewOptions & 0x10) DrawViewButton(6, true);
  if (ViewOptions & 0x20) DrawViewButton(5, true);
  if (CommandNumber == 1112 && (ViewButtonState & 1)) DrawNamedButton("HANDVERSCH", true);
  ReleaseMouse();

  ShowActivityIcon(0);
  HelpMode = false;
  LogoAnimationStart();
  MenusRepaintIfDirty();
  // A right button still held from before would choose command 45 in the first pass.
  if (MouseButtons == kMouseRight) WaitMouseUp();

  bool leftStartedInView = false;
  do {
    LogoAnimationStep();
    DrawSelectionGrips();
    CommandChosen = false;
    // With DisplayType 254 the value is kept, so a ViewState of 1 from before still stands.
    if (DisplayType != 254) ViewState = 0;
    // A key already in the buffer is handled at once. Otherwise the pass
    // blocks until a message comes; with the logo animation it waits one
    // animation step, so that an idle program never spins.
    if (KeyBuffer.count == 0) {
      if (LogoAnimation == 1 && MainWindow)
        MainWindow->WaitMessage(20);
      else
        WaitForMessage();
    }
    // The view's key handler leaves ViewKey as it was for F9, so the code
    // put here beforehand tells F9 apart from every other key.
    ViewKey = 67;
    TrackViewCursor();
    if (ViewState == 2) ViewState = 0;
    bool escThisPass = false;
    HandleKey(escThisPass);
    if (!CommandChosen) {
      if (MouseButtons == kMouseMiddle && WorkMode == 0) ResumePickMode();
      // Command 45 needs WorkMode 0, the cursor in the view and something to work on: an active
      // selection or at least one layer record.
      if (MouseButtons == kMouseRight && WorkMode == 0 && !escThisPass &&
          Inside(ViewRect, CrossX, CrossY) && (SelectionActive || LayerRecordCountTotal() > 0))
        ChooseCommand(45);
    }
    // Skipped once a key or right click has chosen, so the area under the cursor cannot overwrite
    // that command.
    if (!CommandChosen) TrackAreas(escThisPass, leftStartedInView);
    if (!(LegendRect.shown && CrossX >= LegendRect.left && CrossX <= LegendRect.right &&
          CrossY >= LegendRect.top && CrossY <= LegendRect.bottom))
      LayerHintClose();
    if (CommandChosen) AfterChoice(leftStartedInView);
    if (!CursorOnMenus()) ResetHoverHint();
  } while (!CommandChosen && ViewState == 0);

  LogoAnimationStop();
  CloseMenuHints();
  // This wins over a command chosen in the same pass: the number becomes 0 and nothing is logged.
  if (ViewState == 1) {
    CommandNumber = 0;
  } else {
    EraseTransformGrips();
    LogChosenCommand();
  }
  ShowActivityIcon(1);
  RestoreDefaultCursorType();
  CaptureMouse();
  // Only bit 1 is recomputed. From state 3, command 1112 leaves 3 and command 1105 leaves 2.
  ViewButtonState = static_cast<std::uint8_t>((ViewButtonState & ~1) |
                                              (CommandRepeatsOnViewClick(CommandNumber) ? 1 : 0));
  ResetHoverHint();
}

// The returned view points into text, so it is valid only while the caller keeps that string
// unchanged.
std::string_view MenuTextOfCommand(std::uint16_t number, std::string& text) {
  text = MenuJournalText(static_cast<std::int16_t>(number));
  return text;
}

void LogChosenCommand() {
  const std::uint16_t n = CommandNumber;
  // Neither an ended wait without a command nor command 7926 gets a log line.
  if (n == 0 || n == 7926) return;
  struct Fixed {
    std::uint16_t number;
    const char* text;
  };
  // Texts in the DOS code page ("\x84" is a-umlaut).
  static constexpr Fixed kFixed[] = {
      {40, "MarkPos"},
      {41, "markieren"},
      {45, "markieren-SecMenu"},
      {632, "UnDo"},
      {636, "ReDo"},
      {945, "Layer- (3D-) Werkzeug"},
      {1092, "CAD-Parameter"},
      {1093, "CAD-Parameter"},
      {1101, "Grafik einstellen"},
      {1102, "Grafik Neu"},
      {1105, "Grafik NORM"},
      {1106, "Grafik ZOOM-"},
      {1107, "Grafik ZOOM+"},
      {1111, "Grafik Alles"},
      {1113, "Grafik Hintergrund"},
      {1115, "Reliefgrafik-Einstellung [N]"},
      {1306, "Fr\x84serSpur"},
      {3189, "direct mill auto"},
      {3190, "direct mill einricht."},
      {7927, "SetAktLayer"},
      {9945, "Relief Datei:"},
      {9946, "Relief Edit:"},
      {9947, "Relief Autokorr:"},
      {9948, "Relief VTR:"},
  };
  std::string text;
  bool found = false;
  for (const Fixed& f : kFixed) {
    if (f.number == n) {
      text = f.text;
      found = true;
      break;
    }
  }
  // The fixed texts take precedence; the menu text is looked up only for numbers not in the list.
  if (!found) MenuTextOfCommand(n, text);
  LogCommandLine(n, text);
}

void LogCommandLine(std::int32_t number, std::string_view text) {
  std::string date, time;
  DateString(date);
  TimeString(time);
  // Date and time are joined with nothing added between them; one blank separates them from the
  // text.
  LogLine(number, date + time + " " + std::string(text));
}

void MainCommandLoop() {
  WorkflowStep = 0;
  ValidateWorkRelief();
  HideCursor();
  // Has to be set before the first wait, because RestoreDefaultCursorType copies it into
  // CursorType.
  DefaultCursorType = 132;
  CursorType = 132;
  ApplySavedPalette();
  DrawPaletteButton();
  RedrawCurrentView("", 7);
  LoopStarted = 1;
  UpdateWindowTitle(7036);
  CheckInstallation();
  SetExamplesFolder();
  LoadStartToolLibrary();
  InitReliefMillingDefaults();
  GuidedNavigation(false, 6002);
  MainCommandLoopPasses();
}

void MainCommandLoopPasses() {
  // The number is tested after the dispatch, so 9998 and above are still dispatched once before
  // the loop ends. Since CommandNumber is global, a command can also end the loop by setting it. A
  // wait that ended without a choice dispatches 0.
  do {
    RunMenuUntilCommand();
    ClearMessageAreaIdle();
    CheckIOResult();
    ClearUserStop();
    DispatchCommand(CommandNumber);
    ShowPathComputeError();
    WaitMouseUp();
  } while (CommandNumber < 9998);
}

}  // namespace pelo
