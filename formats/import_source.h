#pragma once
// The source file of an import, checked before anything is read or
// written: a missing file, a folder of its name or an empty file holds
// nothing to import.
#include <string>

namespace pelo {

// "Die Datei X fehlt oder ist keine Datei ..." or "... ist leer ...".
std::string ImportSourceRefusal(const std::string& name, bool empty);
// True when the source is a file with something in it; otherwise a box
// says why nothing is imported.
bool ImportSourceReadable(const std::string& name);

}  // namespace pelo
