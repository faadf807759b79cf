/*
 * Joins the machine code to the dialogs by filling its hooks and function slots, so that serial
 * waits, command files and the job builder reach the screen through them. The one function here
 * has to run before those slots are used.
 */
#include "machine/ui/serial_messages.h"

#include "dialogs/message_area.h"
#include "dialogs/text_editor.h"
#include "machine/command_file_state.h"
#include "machine/job_table_state.h"
#include "machine/serial_port.h"
#include "machine/ui/clamping_dialog.h"
#include "machine/ui/jog_panel.h"
#include "machine/ui/mcg_status_panel.h"
#include "machine/ui/probe_dialogs.h"
#include "machine/ui/run_window.h"
#include "machine/ui/tool_change_panel.h"
#include "platform/input.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "toolpath/ui/tool_library_dialog.h"

namespace pelo {

void InitMachineUiModule() {
  // The hooks are gathered in a local object and handed over together; the lambdas capture
  // nothing, so they do not depend on this function's locals.
  SerialUiHooks hooks;
  hooks.showWaitMessage = [] { ShowMessageLine(1, GetMessageText(759, -40), 261, 12); };
  hooks.clearMessageArea = [] { ClearMessageArea(); };
  // The question repeats the wait message 759 above question 29, so the user sees what is being
  // waited for.
  hooks.askGiveUp = [] {
    return AskYesNo(GetMessageText(759, -40) + "\r\n" + GetMessageText(29, -40));
  };
  hooks.clearKeyBuffer = [] { ClearKeyBuffer(); };
  SerialSetUiHooks(hooks);
  InstallMcgStatusPanel();
  MachineCommandFileEditor = EditTextFileIfExists;
  InstallRunDisplay();
  InstallJogPanel();
  InstallToolChangeDialogs();
  RegisterProbePictures();
  // The job builder offers a tool to a path file without one, and the
  // set-up screen shows the tools of the job.
  JobSelectToolDialog = SelectToolDialog;
  RegisterClampingPictures();
}

}  // namespace pelo
