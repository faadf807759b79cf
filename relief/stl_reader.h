#pragma once
// STL meshes, text or binary, read into a triangle file: a path file
// without header in which every triangle is three 3D draw records (type 12)
// of its corners, written together as one 39-byte unit. Normals and the
// binary attribute bytes are not kept.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/path_record.h"

namespace pelo {

inline constexpr std::uint32_t kStlTriangleBytes = 3 * sizeof(PathRecord);
static_assert(kStlTriangleBytes == 39);
// Triangles collected in memory before they are written in one piece.
inline constexpr int kStlBufferTriangles = 10000;

// The start box of a mesh: x and y from 100000 down and -100000 up, z from
// 1000000 down and -1000000 up.
void StlBoxInit(PathBounds& box);
void StlBoxTakeIn(PathBounds& box, const PathRecord& corner);

// Collects triangles and writes them into an open triangle file in pieces of
// at most 10000; the sizes of the pieces written are kept.
class StlTriangleWriter {
 public:
  explicit StlTriangleWriter(FileRec& file);
  // Writes the buffer first when it already holds 10000 triangles.
  void add(const PathRecord (&corners)[3]);
  void flush();
  const std::vector<int>& pieces() const { return pieces_; }

 private:
  FileRec& file_;
  std::vector<PathRecord> buffer_;
  std::vector<int> pieces_;
};

// The OperationState of an STL file that holds no mesh: empty, cut short,
// a binary file whose size is not that of its facet count, a text file
// without a complete facet, or no facet with usable corners.
inline constexpr std::uint16_t kStlDamaged = 2;

// Reads the STL file into a new triangle file. OperationState is 0 on
// success, 1 when the user stopped with Esc, kStlDamaged (with the reason
// in damage, when given) or the quiet wrappers' I/O code. The title names
// the form ("STL - ASCII ..." or "STL - Binär ...") and is empty when the
// file gives none. A facet with a coordinate that is not a finite number or
// lies beyond any drawing damages the file: nothing of it is imported.
void ImportStl(const std::string& stlName, const std::string& triangleName, PathBounds& box,
               std::string& title, std::string* damage = nullptr);
// "Die STL-Datei ist beschädigt (...). Es wurde nichts importiert."
std::string StlDamagedMessage(const std::string& reason);

// The three numbers of an ASCII corner (the text after the VERTEX keyword),
// separated by blanks or commas. False, with all three at 0, when one of
// them is no finite number (a "nan", a word, nothing).
bool StlParseCorner(const std::string& text, float& x, float& y, float& z);

// Multiplies x, y and z of every record of a path file by factor.
void ScaleElementFile(const std::string& name, float factor);

}  // namespace pelo
