#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/path_record.h"
#include "platform/pstring.h"

namespace pelo {

enum DxfEntityKind : std::uint8_t {
  kDxfNone = 0,
  kDxfPoint = 1,
  kDxfLine = 2,
  kDxfCircle = 3,
  kDxfArc = 4,
  kDxfInsert = 5,
  kDxfText = 6,
  kDxfVertex = 7,  // polyline segment under construction
  kDxfSolid = 8,
};

// One entity as it is assembled from its groups. The meaning of the eleven
// slots depends on the kind (centre, radii, corners, angles ...).
struct DxfEntity {
  std::uint8_t kind = kDxfNone;
  std::uint8_t layer = 0;
  std::string layerName;  // as given in group 8, at most 31 characters
  std::uint8_t lineType = 255;
  float X1 = 0, X2 = 0, Y1 = 0, Y2 = 0, Z1 = 0, Z2 = 0;
  float X3 = 1, Y3 = 1, Z3 = 1, X4 = 0, Y4 = 0;
  // ARC and CIRCLE: the Z of the extrusion (group 230). Below 0 the entity
  // is drawn in a plane seen from below: its X and its angles are mirrored.
  float extrusionZ = 1;
  int block = -1;    // INSERT: index of the inserted block, -1 none
  std::string text;  // TEXT: the stored text
};

struct DxfBlock {
  std::string name;
  float baseX = 0, baseY = 0, baseZ = 0;
  std::vector<DxfEntity> entities;
};

struct DxfLayer {
  std::string name;
  std::uint8_t lineType = 255;
};

struct DxfLineType {
  std::string name;
  std::uint8_t elements = 0;
  float patternLength = 0;
  std::vector<float> dashes;  // at most 12 are kept
};

struct DxfStyle {
  std::string name;
  std::string fontFile;  // kept, not used
};

struct DxfTransform {
  float baseX = 0, baseY = 0;
  float insertX = 0, insertY = 0;
  float scaleX = 1, scaleY = 1;
  float rotation = 0;  // radians
};

#pragma pack(push, 1)
// One TEXT entity in the layout of a text object record.
struct DxfTextRecord {
  float x;
  float y;
  PString<12> font;
  char tagK;  // 'K'
  float height;
  char tagV;  // 'V'
  float widthFactor;
  float totalWidth;  // 0
  float oblique;     // degrees
  float spacing;     // 2.5
  std::uint8_t alignment;
  float radius;    // 0
  float rotation;  // degrees
  char tagP;       // 'P'
  float angle;     // 0
  std::uint8_t textLen;
  char text[100];
  std::int16_t layer;
};
#pragma pack(pop)
static_assert(sizeof(DxfTextRecord) == 160);
static_assert(offsetof(DxfTextRecord, font) == 8);
static_assert(offsetof(DxfTextRecord, alignment) == 43);
static_assert(offsetof(DxfTextRecord, textLen) == 57);
static_assert(offsetof(DxfTextRecord, layer) == 158);

#pragma pack(push, 1)
// One LTYPE table entry as written to the line type work file.
struct DxfLineTypeRecord {
  std::uint8_t index;
  std::uint8_t elements;
  float patternLength;
  float dashes[12];
};
#pragma pack(pop)
static_assert(sizeof(DxfLineTypeRecord) == 54);

// Path record types of the reader's output beyond the common ones.
constexpr std::uint8_t kPathEllipseRadii = 20;
constexpr std::uint8_t kPathEllipseArc = 21;
constexpr std::uint8_t kPathLineType = 22;

}  // namespace pelo
