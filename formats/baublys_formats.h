#pragma once
// The files of Baublys laser marking systems: QZ3 (13-byte records with kind
// codes of their own and a header of form and bounds), DIG (30-byte point
// records in hundredths of a millimetre) and ".3" (a byte stream of laser
// statements in the DC or SMAT dialect).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/path_record.h"

namespace pelo {

// A QZ3 record is laid out like a PathRecord: kind byte, x, y, z as
// little-endian floats.
using Qz3Record = PathRecord;

enum Qz3Kind : std::uint8_t {
  kQz3Form = 0,       // x 1.0 the 3D form, 0.0 the 2D form
  kQz3BoundsMin = 1,  // smallest x, y, z of the kinds 10, 11 and 20
  kQz3BoundsMax = 2,
  kQz3Feeds = 3,     // cutting depth, fly height
  kQz3Station = 4,   // tool change station
  kQz3Geometry = 5,  // tip radius, angle
  kQz3Move = 10,
  kQz3Draw = 11,
  kQz3Draw3D = 20,
};

#pragma pack(push, 1)
struct DigRecord {
  char mark;          // 'G' a point, '#' the end of the file
  std::int32_t x, y;  // hundredths of a millimetre
  std::uint8_t unused[20];
  std::uint8_t move;  // 1 a move, 0 a draw
};
#pragma pack(pop)
static_assert(sizeof(DigRecord) == 30);
static_assert(offsetof(DigRecord, x) == 1);
static_assert(offsetof(DigRecord, y) == 5);
static_assert(offsetof(DigRecord, move) == 29);

enum class BaublysResult {
  kDone,
  kNothing,       // the source holds fewer than 2 records
  kNoSpace,       // the target's file system has too little room
  kCannotCreate,  // the target could not be made
  kCannotRead,    // the source (or, importing, the target) could not be opened
  kWriteFailed,   // a write came short; an export's previous file stays
  kDamaged,       // an import's file holds a coordinate that is no number or
                  // beyond any drawing; nothing of it was appended
};

enum class Baublys3Dialect { kDc, kSmat };

// The form, bounds and converted records of the source path file. Tool
// records become kinds 3, 4 (only for a station other than the last) and 5;
// types other than those of the table are left out.
BaublysResult WriteBaublysQz3(const std::string& source, const std::string& target, bool threeD);
// Appends the records of a QZ3 file to the path file target, drawing them:
// kind 3 becomes a pen record of the next layer and a feed record. A file
// with an unsound value in a record of the table is refused whole.
BaublysResult ReadBaublysQz3(const std::string& qz3File, const std::string& target);

// Points of the moves, draws and 3D draws, one for points closer than 0.001;
// had3D tells whether a 3D draw was written (as a draw).
BaublysResult WriteBaublysDig(const std::string& source, const std::string& target, bool& had3D);
// Appends the 'G' and 'g' records of a DIG file to target as moves and
// draws; a point beyond any drawing refuses the file whole.
BaublysResult ReadBaublysDig(const std::string& digFile, const std::string& target);

// The ".3" statements of the moves and draws of source.
BaublysResult WriteBaublys3(const std::string& source, const std::string& target,
                            Baublys3Dialect dialect);

}  // namespace pelo
