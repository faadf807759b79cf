#pragma once
// STL meshes into the working relief: read, scaled when oversized, turned
// in the orientation dialog, rasterised over the turned box, gap-filled and
// smoothed. Also the 186 by 186 preview of the file dialog.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/path_record.h"

namespace pelo {

inline constexpr const char* kMeshTriangleFile = "VekAR2.TMP";
inline constexpr int kStlFilePreviewCells = 186;
inline constexpr int kStlOrientationPreviewCells = 400;

// What the import hands the orientation dialog and gets back.
struct StlImportState {
  float angles[3] = {0, 0, 0};  // degrees: x-y, y-z, x-z
  PathBounds box{};             // of the mesh as read
  PathRecord centre{};          // the middle of the box
  PathBounds cube{};            // the preview cube around the box
  // Triangles kept in memory for the outline (three corners each); empty
  // with outlineFromFile when the mesh is too large to keep.
  std::vector<PathRecord> sample;
  bool outlineFromFile = false;
};

// The cube around the box: centre ± 1.04 times the half diagonal.
void StlPreviewCube(const PathBounds& box, PathRecord& centre, PathBounds& cube);

// The box of the mesh turned by the angles (degrees) about the centre,
// widened in x and y by 5 % of its larger half side.
void StlTurnedBox(const std::string& triangleName, const PathRecord& centre,
                  const float (&angles)[3], PathBounds& box);

// The new-relief dialog for the current work area with the mesh's z range
// and z minimum; ErrorState 1 when the user cancelled.
void CreateNewReliefGrid(float zRange, float zMin);

// Imports an STL file as the working relief; true when a relief was made.
// Not quiet, a missing name is asked for and the orientation and new-relief
// dialogs run; quiet, the relief gets the steps over the work area. The
// working relief becomes the undo copy only once the new relief is made, and
// comes back when the import is cancelled, stopped or fails.
bool ImportStlRelief(int quiet, const std::string& name, float xStep, float yStep);

// The file dialog's preview (MeshRasterHook): the mesh over a square 8 %
// wider than its larger side, 186 by 186 cells, light-rendered when the
// render is there. RELAR0.TMR and its undo copy stay as they were.
bool StlPreviewToRelief(const std::string& stlName, const std::string& reliefName);

// The previous working relief becomes the undo copy while an import makes
// its new one. Unless the import keeps the new relief, the previous relief
// and the undo copy it had come back when the scope ends.
class ImportUndoCopy {
 public:
  ImportUndoCopy();
  ~ImportUndoCopy();
  ImportUndoCopy(const ImportUndoCopy&) = delete;
  ImportUndoCopy& operator=(const ImportUndoCopy&) = delete;
  void keep() { kept_ = true; }

 private:
  bool oldBackup_ = false, moved_ = false, kept_ = false;
};

// Parks RELAR0.TMR and RELAR0.BAK for a scope in which previews overwrite
// them, and puts both back at its end, removing what the previews left.
class ParkedWorkReliefs {
 public:
  ParkedWorkReliefs();
  ~ParkedWorkReliefs();
  ParkedWorkReliefs(const ParkedWorkReliefs&) = delete;
  ParkedWorkReliefs& operator=(const ParkedWorkReliefs&) = delete;

 private:
  bool work_ = false, backup_ = false;
};

}  // namespace pelo
