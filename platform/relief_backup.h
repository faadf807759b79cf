#pragma once
// The relief backups: before the relief menus change the working relief,
// it is copied to disk as the newest of five backup files (RelSichU0.TMP
// the newest .. RelSichU4.TMP the oldest). Nothing reads them back yet.
#include <string>

namespace pelo {

inline constexpr int kReliefBackupGenerations = 5;

// "RelSichU<n>.TMP", n clamped to 0..4.
std::string ReliefBackupName(int n);
// "RelSichR<n>.TMP", n clamped to 0..1.
std::string ReliefRedoName(int n);

// Deletes the redo files; when the working relief is smaller than the free
// space of the program folder's drive, moves the backups up by one (the
// oldest is dropped) and copies RELAR0.TMR to RelSichU0.TMP. Otherwise an
// OK box says that no backup is kept.
void ReliefBackupSave();

}  // namespace pelo
