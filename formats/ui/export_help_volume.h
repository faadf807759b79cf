#pragma once
// The volume view as the export help starts it, on the current path file.

namespace pelo {

// Simulates "VekAR1.TMP" when it carries tool data, else shows message 508.
void ExportHelpVolumeView();

}  // namespace pelo
