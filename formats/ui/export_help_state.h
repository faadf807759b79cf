#pragma once
// The tools the export help dialog calls: the program's, replaced by
// recorders and scripted answers in tests.
#include <string>

#include "dialogs/input_form.h"

namespace pelo {

struct ExportHelpTools {
  void (*editPathFileTools)(const std::string& fileName);
  void (*layerContentsList)(const std::string& fileName);
  void (*sortToolBlocks)(const std::string& fileName);
  void (*exportFromPosition)(const std::string& fileName);
  void (*exportToolObjects)(const std::string& fileName);
  void (*printPaths)();
  void (*showPathListing)(const std::string& fileName);
  bool (*show3DPathPreview)(int mode);
  void (*volumeView)(const std::string& fileName);
  void (*exportAreaBmp)();
  void (*showHelp)();
  // The file drawn alone into a fresh view of the work area.
  void (*drawIntoWorkArea)(const std::string& fileName);
  void (*runForm)(const std::string& title, InputFormItems& items, int count);
  // Filled by the shell: the side menu's background after the listing.
  void (*fillSideMenuBackground)() = nullptr;
};
ExportHelpTools ExportHelpProgramTools();
inline ExportHelpTools ExportHelpUi = ExportHelpProgramTools();

}  // namespace pelo
