#pragma once
// What the mesh import keeps for the whole run.
#include <cstdint>
#include <string>

namespace pelo {

struct StlImportState;

// The services of the mesh import that live in layers above it or among the
// dialogs. An empty orientation dialog answers OK with the angles unchanged;
// an empty render leaves the previews as plain reliefs; an empty file choice
// chooses nothing; an empty new-relief dialog creates nothing and counts as
// cancelled.
struct MeshImportSlots {
  // Asks for an STL file, starting in the folder given; empty: none chosen.
  void (*chooseStlFile)(const std::string& folder, std::string& name) = nullptr;
  // The new-relief dialog for the work area with the z size and z origin
  // proposed; ErrorState 1 when cancelled.
  void (*newReliefDialog)(float& zSize, float zOrigin) = nullptr;
  // The orientation dialog: 2 OK, 3 cancelled.
  int (*orientationDialog)(StlImportState& state) = nullptr;
  // The light-rendered view of RELAR0.TMR: the relief moves to RELAR0.BAK
  // and its render becomes RELAR0.TMR.
  void (*refreshRender)() = nullptr;
};
inline MeshImportSlots MeshImportHooks;

// The file dialog's STL preview: imports the STL file and writes its
// preview relief under the second name; true when it was written.
inline bool (*MeshRasterHook)(const std::string& stlName, const std::string& reliefName) = nullptr;

// Which previews the orientation dialog draws: 1 the mesh outline, 2 the
// relief, 4 the rendered relief. Kept from one STL import to the next.
inline std::uint8_t StlDisplayFlags = 5;

}  // namespace pelo
