#pragma once

#include <cstdint>
#include <string>

#include "nc/nc_user_text.h"

namespace pelo {

// What the NC writer needs of the message area, the view and the dialog
// toolkit, which lie above it and so are reached through these slots. They
// start with quiet forms (every answer no, a form cancelled); start-up
// points them at the program's own routines.
struct NcUiHooks {
  void (*clearMessageArea)();
  void (*showMessageLine)(int line, const std::string& text, int background, int foreground);
  // The tool-changer form of the lathe controller: fills the choice (1..3)
  // and the option (0/1) from their start values; returns the form's exit
  // code (3 = cancelled).
  int (*runToolChangerForm)(int& choice, int& option);
  // Redraws the view from a path file after a run that drew a rotated copy.
  void (*redrawView)(const std::string& pathFile);
  // The file dialog for the NC file: folder with its trailing separator,
  // extension with its point, file type, mode (1 = save); the chosen name,
  // or empty when cancelled. The quiet form cancels.
  void (*selectFileName)(const std::string& folder, const std::string& extension,
                         std::int16_t fileType, std::uint8_t mode, std::string& name);
  // The header-line editor: the stored lines of section 56 into the buffer,
  // edited under the title. The quiet form only loads them, as if the user
  // had left the editor at once.
  void (*editHeaderLines)(const std::string& title, ParNcUserText& lines);
  // Redraws the whole screen after an outside program was handed a file.
  void (*rebuildScreen)();
  // Runs the export command of the current command number through the
  // import and export dispatcher. The quiet form does nothing.
  void (*dispatchExport)(const std::string& fileName, int preset);
  // Writes a path file as HPGL for a plotter device (-1: the hand-over
  // file). The quiet form writes nothing.
  void (*writeHpgl)(const std::string& pathFile, const std::string& outputFile, int device);
  // The NC output settings form: the chosen controller, or -1 when the form
  // was left. The quiet form takes the stored controller as chosen.
  void (*editNcOutputSettings)(std::int16_t& result);
};

NcUiHooks& NcUi();
// Every slot in its quiet form.
NcUiHooks NcQuietUiHooks();

}  // namespace pelo
