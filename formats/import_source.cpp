/*
 * Checks that an import source exists and then that it has content, and names the reason in a box
 * when a check fails.
 */
#include "formats/import_source.h"

#include "platform/disk_helpers.h"
#include "platform/file_slots.h"
#include "platform/message_boxes.h"

namespace pelo {

std::string ImportSourceRefusal(const std::string& name, bool empty) {
  return "Die Datei " + name + (empty ? " ist leer" : " fehlt oder ist keine Datei") +
         ", es wurde nichts importiert.";
}

bool ImportSourceReadable(const std::string& name) {
  if (!FileExistsPlain(name)) {
    ShowMessageBox(ImportSourceRefusal(name, false));
    return false;
  }
  // A negative size counts as empty too.
  if (FileSizeByName(name) <= 0) {
    ShowMessageBox(ImportSourceRefusal(name, true));
    return false;
  }
  return true;
}

}  // namespace pelo
