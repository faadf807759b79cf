#include "nc/nc_path_check.h"

#include <cmath>
#include <vector>

#include "nc/nc_output_settings.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/message_texts.h"
#include "platform/path_record.h"

namespace pelo {

namespace {

constexpr bool Moves(std::uint8_t type) {
  switch (type) {
    case kPathDraw:
    case kPathMove:
    case kPathDraw3D:
    case kPathRapid3D:
    case kPathMoveNoFeed:
    case kPathNcApproach:
    case kPathNcPieceStart:
      return true;
    default:
      return false;
  }
}

// Records whose three values are written as coordinates (or as the depth,
// feed and fly height of a tool); the others hold counts, names or marks.
constexpr bool CarriesCoordinates(std::uint8_t type) {
  return Moves(type) || type == kPathArcMark || type == kPathRotary || type == kPathTool150 ||
         type == kPathTool156 || type == kPathBoundsMin || type == kPathBoundsMax;
}

struct TypeTables {
  bool moves[256] = {};
  bool carries[256] = {};
};

constexpr TypeTables MakeTypeTables() {
  TypeTables t;
  for (int i = 0; i < 256; ++i) {
    t.moves[i] = Moves(static_cast<std::uint8_t>(i));
    t.carries[i] = CarriesCoordinates(static_cast<std::uint8_t>(i));
  }
  return t;
}

constexpr TypeTables kTypes = MakeTypeTables();

NcPathFault FaultOf(const PathRecord& r, float limit) {
  const float v[3] = {r.x, r.y, r.z};
  for (const float c : v) {
    if (!std::isfinite(c)) return NcPathFault::NotFinite;
  }
  // Rotary angles are radians; the other values (a tool's feed, depth and
  // fly height, its radii and flank angle among them) are written in the
  // number format too.
  if (r.type == kPathRotary) return NcPathFault::None;
  for (const float c : v) {
    if (std::fabs(c) > limit) return NcPathFault::TooLarge;
  }
  return NcPathFault::None;
}

}  // namespace

float NcCoordinateLimit(int dialect) {
  // A number cut to eight characters holds "-9999.99"; every other form
  // holds five integer digits in mm (or in micrometres, or inches, whose
  // numbers are larger or smaller in step).
  const bool eight = dialect >= 0 && dialect < kNcDialectCount &&
                     kNcDialectTable[dialect].Number == NcNumberForm::EightCharacters;
  return eight ? 9999.99f : 99999.999f;
}

NcPathFault NcCheckPathFile(const std::string& pathFile, int dialect) {
  FileRec file;
  FileAssign(file, pathFile);
  FileReset(file, sizeof(PathRecord), 0);
  if (!file.isOpen()) return NcPathFault::Missing;
  const float limit = NcCoordinateLimit(dialect);
  std::vector<PathRecord> block(kDatBlockRecords);
  std::int32_t n = 0;
  bool moves = false;
  NcPathFault fault = NcPathFault::None;
  do {
    FileBlockReadL(file, block.data(), kDatBlockRecords, n);
    for (std::int32_t i = 0; i < n && fault == NcPathFault::None; ++i) {
      const PathRecord r = block[static_cast<std::size_t>(i)];
      moves |= kTypes.moves[r.type];
      // One comparison per value passes what is finite and within the
      // limit; the rest is told apart by the full check.
      if (kTypes.carries[r.type] &&
          !(std::fabs(r.x) <= limit && std::fabs(r.y) <= limit && std::fabs(r.z) <= limit)) {
        fault = FaultOf(r, limit);
      }
    }
  } while (n == kDatBlockRecords && fault == NcPathFault::None);
  FileClose(file);
  if (fault == NcPathFault::None && !moves) fault = NcPathFault::Empty;
  return fault;
}

std::string NcPathFaultText(NcPathFault fault) {
  switch (fault) {
    case NcPathFault::Missing:
      return GetMessageText(4481, -39);
    case NcPathFault::Empty:
      return GetMessageText(4480, -39);
    case NcPathFault::NotFinite:
      return GetMessageText(4482, -39);
    case NcPathFault::TooLarge:
      return GetMessageText(4483, -39);
    case NcPathFault::None:
      break;
  }
  return {};
}

}  // namespace pelo
