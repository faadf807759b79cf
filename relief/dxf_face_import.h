#pragma once
// The 3D faces (3DFACE entities) of a DXF file as a relief: read into a face
// file and rasterised with the span writer, gap filling and smoothing of the
// mesh import. Every face in the face file is five records: corner 1 as a
// move, corners 2 to 4 as 3D draws and corner 1 again as a 3D draw.
#include <string>

#include "platform/path_record.h"

namespace pelo {

// The faces of the DXF file into the face file; the box takes in every
// corner and its z range always includes 0. Group codes are integers,
// coordinates full reals with their exponents; a group code 0 inside a face
// ends that face, unadded, and starts the next entity. Esc stops the reading
// and keeps the faces read so far.
void ReadDxf3dFaces(const std::string& dxfName, const std::string& faceName, PathBounds& box);

// A number of a value line: from its first digit, sign or point on. False
// when nothing there converts.
bool DxfFaceReal(const std::string& line, float& value);

// Rasterises the face file into a new working relief (the new-relief dialog,
// or quiet the steps over the work area). A face crossed four times by a
// scan line gives two spans.
void RasteriseDxfFaces(bool quiet, const std::string& faceName, const PathBounds& box, float xStep,
                       float yStep);

// The DXF import of the relief workflow. False for a file without 3D faces
// (the working relief untouched) or when the relief could not be made; a
// relief made, or the new-relief dialog cancelled, gives true. The previous
// relief stays the undo copy and comes back on cancel, Esc or failure.
bool ImportDxf3dFaceRelief(int quiet, const std::string& name, float xStep, float yStep);

}  // namespace pelo
