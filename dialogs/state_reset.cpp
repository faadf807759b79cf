#include "dialogs/state_reset.h"

#include "dialogs/file_dialog.h"
#include "dialogs/form_state.h"
#include "dialogs/help_window_state.h"
#include "dialogs/input_form.h"
#include "dialogs/message_area.h"
#include "dialogs/panels.h"
#include "dialogs/picture_drawing.h"
#include "dialogs/print_state.h"
#include "dialogs/text_editor_state.h"
#include "dialogs/view_toolbar.h"
#include "platform/state_reset.h"

namespace pelo {

void ResetDialogsState() {
  RestoreStartValues<FileDialogOpen, FileLibraryRoutineSlot,
                     FilePreviewRoutineSlot>();                               // file_dialog_state.h
  RestoreStartValues<TextWindowPresenter>();                                  // help_window_state.h
  RestoreStartValues<ToolChooserMode, ToolChooserNumber, ToolChooserSlot>();  // form_state.h
  RestoreStartValues<FormEndPressPending, FormEndPressX, FormEndPressY>();    // form_state.h
  RestoreStartValues<MessageAreaState, MessageLine>();  // message_area_state.h
  RestoreStartValues<PanelRepaintSlots>();              // panel_state.h
  RestoreStartValues<LastHelpTopic>();                  // form_state.h
  RestoreStartValues<PictureServices>();                // picture_state.h
  RestoreStartValues<EditorPrinter>();                  // print_state.h
  RestoreStartValues<TextEditorPresenter>();            // text_editor_state.h
  RestoreStartValues<ButtonBarRects, ToolbarLayout>();  // toolbar_state.h
}

// The start values are taken while the program loads.
const StartValuesTaken kStartValuesTaken(ResetDialogsState);

}  // namespace pelo
