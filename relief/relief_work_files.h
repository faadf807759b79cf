#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "relief/relief_header.h"

namespace pelo {

class ReliefIoFile;

std::string GetReliefWorkFileName();    // "RELAR0.TMR"
std::string GetReliefBackupFileName();  // "RELAR0.BAK"

void BackupReliefWorkFile();
void BackupRelar0File();
void ReliefBackupWorkFile();
// The undo copy of the working relief taken while the working relief stays
// where it is (a second name of the file, or a copy where the file system
// has none): a reader that then replaces it through a replacing write
// leaves it whole until the new relief is complete.
void ReliefKeepUndoCopy();
void BackupReducedRelief();
void ReliefRestoreFromBackup();
void ReliefSaveSecondBackup();
void ReliefRestoreSecondBackup();

void ReliefUndoCommand();

// At program exit: the undo copy and the scratch reliefs are deleted and an
// empty undo copy is left, so that the next run starts without one.
void ReliefDeleteScratchFiles();

// True when the copy failed.
bool CopyFileBlocks(const std::string& source, const std::string& target);

bool ReliefWriteConstantRows(const ReliefHeader& header, ReliefIoFile& file, std::int16_t rawValue);
void WriteWorkReliefConstant(const ReliefHeader& header, std::int16_t rawValue);
void CreateEmptyWorkRelief(std::uint16_t rows, std::uint16_t columns, std::int16_t rawFill,
                           float zOrigin, float yOrigin, float xOrigin, float zStep, float yStep,
                           float xStep, std::int16_t rawMax);

// A flat working relief whose pitch follows the size of the drawing view
// (ViewRect), or the view size given in pixels.
void CreateFlatReliefForBox(const ReliefBox& box, float factor);
void CreateFlatReliefForBox(const ReliefBox& box, float factor, int viewWidth, int viewHeight);

// A flat relief over the work area at the z origin.
void ReliefNewFromFrame(float xStep, float yStep, float zSize, float zOrigin);

// The values of the new-relief form and what becomes of them.
struct ReliefNewValues {
  float xOrigin, yOrigin, zOrigin, width, height, zSize, xStep, yStep;
};
// The form's proposal for the work area.
ReliefNewValues ReliefNewProposal(float zSize, float zOrigin);
// Steps adjusted to a whole number of cells, and whether taking them needs
// the user's consent (the entered steps differ from the proposal and from
// the adjusted ones at 3 decimals).
struct ReliefNewSteps {
  float xStep, yStep;
  bool ask;
};
ReliefNewSteps ReliefNewAdjustedSteps(const ReliefNewValues& entered,
                                      const ReliefNewValues& proposal);
// Keeps the entered steps and changes width and height to whole cells.
void ReliefNewKeepSteps(ReliefNewValues& values);
// Creates the relief centred on its height; the work area becomes its area.
void ReliefNewCreate(const ReliefNewValues& values);
// Limits of the z fields of the form: the working relief must pass the
// start-up check, which accepts a z origin and a height of at most 1000 mm.
inline constexpr float kReliefMaxZOrigin = 1000.0f;
inline constexpr float kReliefMaxZSize = 1000.0f;

void ReliefZClampCopy(const std::string& source, const std::string& target, int base, int top,
                      bool markFloor);

// Runs an edit in the fixed order of relief edits: the working relief
// becomes the undo copy, the edit reads the copy and writes a new working
// relief. When the edit fails or leaves no data, the copy is renamed back so
// that the working relief stays as it was.
bool ReliefEditFromBackup(
    const std::function<bool(const std::string& source, const std::string& target)>& edit);

}  // namespace pelo
