#pragma once
// The least form of the import and export services that start-up, the
// command loop and the shutdown call, until the import buffer and the
// export menu are built.

namespace pelo {

void FreeImportBuffer();
// True when byte 2721 of settings section 5 equals value.
bool SettingsRecord5FlagIs(int value);
bool ExportCurrentPaths();

}  // namespace pelo
