#include "formats/ui/state_reset.h"

#include "formats/ui/import_file_state.h"
#include "formats/ui/zei_command_state.h"
#include "formats/ui/zei_commands.h"
#include "platform/state_reset.h"

namespace pelo {

void ResetFormatsUiState() {
  RestoreStartValues<ImportSelectFileName>();  // import_file_state.h
  RestoreStartValues<ZeiSelectFileName>();     // zei_commands.h
}

}  // namespace pelo
