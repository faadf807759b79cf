/*
 * Turns the triangles of an STL file into the working relief, or into a small preview relief under
 * a name of its own. Both paths read the mesh into one shared triangle file and pass its box
 * along. The full import then takes the turn angles, lays the work area over the turned box,
 * creates a grid there, rasterises, fills and smooths it. Two scope objects rename the working
 * relief and its undo copy out of the way and put them back, so a return in the middle of a step
 * needs no clean-up of its own. ErrorState carries cancel and failure from step to step.
 */
#include "relief/mesh_import.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/disk_helpers.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/layer_files.h"
#include "platform/message_area_slots.h"
#include "platform/message_boxes.h"
#include "platform/path_sections.h"
#include "platform/quiet_files.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "relief/mesh_import_state.h"
#include "relief/mesh_raster.h"
#include "relief/relief_grid.h"
#include "relief/relief_header.h"
#include "relief/relief_io.h"
#include "relief/relief_services.h"
#include "relief/relief_work_files.h"
#include "relief/stl_reader.h"
#include "vector/drawing_view.h"

namespace pelo {

namespace {

constexpr const char* kWork = "RELAR0.TMR";
constexpr const char* kBackup = "RELAR0.BAK";
// Where the working relief and its undo copy wait while previews use them.
constexpr const char* kParkedWork = "RELAR00.BAK";
constexpr const char* kParkedBackup = "RELAR01.BAK";
// The undo copy of before the import, while the import runs.
constexpr const char* kOldBackup = "RELAR02.BAK";
// The largest extent a mesh may have before it is scaled to 1000.
constexpr float kMeshMaxExtent = 9999.0f;

// The comparisons are negated so that a bound that is no number also counts as empty. A mesh flat
// in z passes.
bool BoxEmptyInXY(const PathBounds& box) {
  return !(box.min.x < box.max.x) || !(box.min.y < box.max.y);
}

PathBounds2D XYPart(const PathBounds& box) {
  return PathBounds2D{{kPathBoundsMin, box.min.x, box.min.y},
                      {kPathBoundsMax, box.max.x, box.max.y}};
}

std::string NoDecimals(float value) {
  // Held to ±1e15 first, because converting a float beyond the range of long long is undefined.
  return std::to_string(static_cast<long long>(std::nearbyint(std::clamp(value, -1e15f, 1e15f))));
}

// The message box of an oversized mesh, then the mesh scaled so that its
// largest extent becomes 1000.
void ScaleOversizedMesh(PathBounds& box) {
  const float dx = box.max.x - box.min.x, dy = box.max.y - box.min.y, dz = box.max.z - box.min.z;
  const float largest = std::max({dx, dy, dz});
  // An extent of exactly 9999 stays as it is.
  if (!(largest > kMeshMaxExtent)) return;
  ReliefShowMessage(ReliefMessageText(27, 40) + "\n" + ReliefMessageText(1119, 40) + " " +
                    NoDecimals(dx) + " x " + NoDecimals(dy) + " x " + NoDecimals(dz) +
                    "\nwird skaliert!");
  // Extents of 20000 x 5000 x 100 give the factor 0.05 and become 1000 x 250 x 5.
  const float factor = 1000.0f / largest;
  ScaleElementFile(kMeshTriangleFile, factor);
  // The box takes the same factor as the triangle file; otherwise the centre and grid derived from
  // it would no longer fit the mesh.
  for (PathRecord* r : {&box.min, &box.max}) {
    r->x = r->x * factor;
    r->y = r->y * factor;
    r->z = r->z * factor;
  }
}

bool RasteriseStlRelief(bool quiet, const StlImportState& state, float xStep, float yStep) {
  ErrorState = 0;
  PathBounds box;
  StlTurnedBox(kMeshTriangleFile, state.centre, state.angles, box);
  // Tested before the undo copy is made, so an empty box returns with the relief files untouched.
  if (BoxEmptyInXY(box)) return false;
  // The new grid is laid over the work area, so this must come before it is created. The caller
  // puts the old area back on failure.
  WorkArea = XYPart(box);
  const float zMin = box.min.z, zRange = box.max.z - box.min.z;
  // From here the previous relief lies under the undo name. Each return before keep() brings it
  // back through the destructor.
  ImportUndoCopy undo;
  if (quiet)
    ReliefNewFromFrame(xStep, yStep, zRange, zMin);
  else
    CreateNewReliefGrid(zRange, zMin);
  if (ErrorState != 0 || !WorkReliefHasData()) return false;
  ReliefGrid grid;
  int counter = 0;
  ReliefGridAlloc(grid, counter);
  if (ErrorState != 0) return false;
  const float degree = std::numbers::pi_v<float> / 180.0f;
  RasteriseTrianglesToRelief(kMeshTriangleFile, grid, state.centre, state.angles[0] * degree,
                             state.angles[1] * degree, state.angles[2] * degree, !quiet);
  ReliefFillRowGaps(grid, 3);
  ReliefFillBetweenRows(grid);
  SmoothReliefGrid(grid);
  grid.header.name.set("STL #ZKORR 0.0");
  ReliefGridCommit(grid, counter, 0);
  if (ErrorState != 0) return false;  // Esc: the previous relief comes back
  ReliefHeader header{};
  ReadReliefHeader(kWork, header);
  header.name.set("STL #ZKORR 0.0");
  WriteReliefHeader(kWork, header);
  undo.keep();
  return true;
}

}  // namespace

ImportUndoCopy::ImportUndoCopy() {
  // The old undo copy must move first: the second rename replaces whatever is still called
  // RELAR0.BAK.
  oldBackup_ = ReliefRenameReplacing(kBackup, kOldBackup);
  moved_ = ReliefRenameReplacing(kWork, kBackup);
}

ImportUndoCopy::~ImportUndoCopy() {
  if (kept_) {
    ReliefDeleteIfExists(kOldBackup);
    return;
  }
  // The unfinished new relief goes first, then the renames run in the reverse order of the
  // constructor. The flags keep a file that was not there before from being expected back.
  ReliefDeleteIfExists(kWork);
  if (moved_) ReliefRenameReplacing(kBackup, kWork);
  ReliefDeleteIfExists(kBackup);
  if (oldBackup_) ReliefRenameReplacing(kOldBackup, kBackup);
}

// Both names have to be parked, since the render step moves RELAR0.TMR to RELAR0.BAK and writes a
// new RELAR0.TMR.
ParkedWorkReliefs::ParkedWorkReliefs() {
  work_ = ReliefRenameReplacing(kWork, kParkedWork);
  backup_ = ReliefRenameReplacing(kBackup, kParkedBackup);
}

ParkedWorkReliefs::~ParkedWorkReliefs() {
  ReliefDeleteIfExists(kWork);
  ReliefDeleteIfExists(kBackup);
  if (work_) ReliefRenameReplacing(kParkedWork, kWork);
  if (backup_) ReliefRenameReplacing(kParkedBackup, kBackup);
}

void StlPreviewCube(const PathBounds& box, PathRecord& centre, PathBounds& cube) {
  const float hx = (box.max.x - box.min.x) / 2, hy = (box.max.y - box.min.y) / 2,
              hz = (box.max.z - box.min.z) / 2;
  centre = PathRecord{kPathDraw3D, box.min.x + hx, box.min.y + hy, box.min.z + hz};
  // The half diagonal reaches the box's corners, so the box stays inside the cube however it is
  // turned about the centre. A 30 x 40 x 0 box has the half diagonal 25 and gets the radius 26.
  const float radius = 1.04f * std::sqrt(hx * hx + hy * hy + hz * hz);
  cube.min = PathRecord{kPathBoundsMin, centre.x - radius, centre.y - radius, centre.z - radius};
  cube.max = PathRecord{kPathBoundsMax, centre.x + radius, centre.y + radius, centre.z + radius};
}

void StlTurnedBox(const std::string& triangleName, const PathRecord& centre,
                  const float (&angles)[3], PathBounds& box) {
  // Starts inside out. If the file does not open, the box stays inverted even after the widening
  // below, and BoxEmptyInXY then rejects it.
  box.min = PathRecord{kPathBoundsMin, 1000000.0f, 1000000.0f, 1000000.0f};
  box.max = PathRecord{kPathBoundsMax, -1000000.0f, -1000000.0f, -1000000.0f};
  const float degree = std::numbers::pi_v<float> / 180.0f;
  FileRec file;
  SysAssign(file, triangleName);
  ResetQuiet(file, kStlTriangleBytes, 0);
  const MeshTurn turn =
      MakeMeshTurn(centre, angles[0] * degree, angles[1] * degree, angles[2] * degree);
  if (file.isOpen()) {
    // Room for 9999 triangles of three corners. A short block ends the loop: 25000 triangles come
    // as 9999, 9999 and 5002.
    std::vector<PathRecord> block(3 * 9999);
    std::int32_t got = 0;
    do {
      BlockReadQuiet(file, block.data(), 9999, got);
      for (std::int32_t i = 0; i < 3 * got; ++i) {
        float x = block[i].x, y = block[i].y, z = block[i].z;
        ApplyMeshTurn(turn, x, y, z);
        StlBoxTakeIn(box, PathRecord{kPathDraw3D, x, y, z});
      }
    } while (got == 9999);
    CloseQuiet(file);
  }
  const float cx = (box.min.x + box.max.x) / 2, cy = (box.min.y + box.max.y) / 2;
  const float hx = (box.max.x - box.min.x) / 2, hy = (box.max.y - box.min.y) / 2;
  // One margin serves all four sides: 100 x 40 gives m = 2.5 and a box of 105 x 45. The z range is
  // not widened, as it sets the relief's height.
  const float m = 0.05f * std::max(hx, hy);
  box.min.x = cx - (hx + m), box.max.x = cx + (hx + m);
  box.min.y = cy - (hy + m), box.max.y = cy + (hy + m);
}

void CreateNewReliefGrid(float zRange, float zMin) {
  // A copy, because the dialog may change the size it is given; the caller does not see that
  // change.
  float zSize = zRange;
  if (MeshImportHooks.newReliefDialog)
    MeshImportHooks.newReliefDialog(zSize, zMin);
  else
    ErrorState = 1;
}

bool ImportStlRelief(int quiet, const std::string& givenName, float xStep, float yStep) {
  // Rasterising overwrites WorkArea, so the failure paths need this copy. After a successful
  // import the area over the mesh remains.
  const PathBounds2D keptArea = WorkArea;
  std::string name = givenName;
  if (name.empty() && !quiet) {
    const std::string folder = ParGetRecord<ParPathSection>(kParImportFolderSection).Path.str();
    if (MeshImportHooks.chooseStlFile) MeshImportHooks.chooseStlFile(folder, name);
    if (name.empty()) return false;
    std::string chosenFolder;
    ExtractDir(name, chosenFolder);
    // Stored before the file is read, so the folder is remembered even when the import then fails.
    ParPathSection section{};
    section.Path.set(chosenFolder);
    ParPutRecord(kParImportFolderSection, section);
  }
  if (name.empty()) return false;
  ErrorState = 0;
  StlImportState state;
  std::string title, damage;
  ImportStl(name, kMeshTriangleFile, state.box, title, &damage);
  // A reading error becomes the ErrorState that the following steps test, so a damaged file gets
  // its message and then ends the import.
  ErrorState = OperationState;
  if (OperationState == kStlDamaged) ShowMessageBox(StlDamagedMessage(damage));
  if (ErrorState == 0) MessageAreaShowLine(0, title, kColorWhite, kColorBlack);
  if (ErrorState == 0) ScaleOversizedMesh(state.box);
  if (ErrorState != 0 || BoxEmptyInXY(state.box)) return false;
  StlPreviewCube(state.box, state.centre, state.cube);
  if (!quiet) {
    // Without a dialog the answer counts as OK, and the angles stay 0.
    const int result =
        MeshImportHooks.orientationDialog ? MeshImportHooks.orientationDialog(state) : 2;
    if (result != 2) {
      WorkArea = keptArea;
      RedrawView("", WorkArea, 7);
      return false;
    }
    DeleteRoTmrFiles();
  }
  const bool made = RasteriseStlRelief(quiet, state, xStep, yStep);
  if (!made) {
    WorkArea = keptArea;
    if (!quiet) RedrawView("", WorkArea, 7);
    return false;
  }
  if (!quiet) RedrawView("", WorkArea, 7);
  return true;
}

bool StlPreviewToRelief(const std::string& stlName, const std::string& reliefName) {
  StlImportState state;
  std::string title;
  // The raster sets ErrorState to 0 and may leave an error in it. The caller's value is put back
  // at the end, and failure shows only in the return value.
  const std::int32_t errorBefore = ErrorState;
  ImportStl(stlName, kMeshTriangleFile, state.box, title);
  const bool read = OperationState == 0 && !BoxEmptyInXY(state.box);
  OperationState = 0;
  if (!read) return false;
  const PathBounds& b = state.box;
  const PathRecord centre{kPathDraw3D, (b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2,
                          (b.min.z + b.max.z) / 2};
  // A 100 x 40 mesh gives half = 54, a square of 108 x 108. Only x and y change; the z bounds stay
  // those of the mesh.
  const float half = 1.08f * std::max((b.max.x - b.min.x) / 2, (b.max.y - b.min.y) / 2);
  PathBounds square = b;
  square.min.x = centre.x - half, square.max.x = centre.x + half;
  square.min.y = centre.y - half, square.max.y = centre.y + half;
  bool written = false;
  // With nothing to render, the raster writes straight to the target name and the working relief
  // need not be parked.
  if (!MeshImportHooks.refreshRender) {
    MeshToReliefRaster(kMeshTriangleFile, square, centre, 0, 0, 0, kStlFilePreviewCells,
                       kStlFilePreviewCells, reliefName);
    written = ErrorState == 0;
  } else {
    ParkedWorkReliefs parked;
    MeshToReliefRaster(kMeshTriangleFile, square, centre, 0, 0, 0, kStlFilePreviewCells,
                       kStlFilePreviewCells);
    if (ErrorState == 0) MeshImportHooks.refreshRender();
    // The rename has to happen while the reliefs are still parked, because the end of this scope
    // deletes RELAR0.TMR before the working relief returns.
    written = ErrorState == 0 && ReliefRenameReplacing(kWork, reliefName);
  }
  ErrorState = errorBefore;
  return written;
}

}  // namespace pelo
