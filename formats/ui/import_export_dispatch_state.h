#pragma once
// The routines behind the import and export commands and the toolkit
// services they call, which tests replace; each starts as the program
// builds it.
#include "formats/ui/import_export_dispatch.h"

namespace pelo {

inline ImportExportRoutines ImportExportRoutineSlots = ImportExportBuiltRoutines();
inline ImportExportServices ImportExportServiceSlots = ImportExportStartServices();

}  // namespace pelo
