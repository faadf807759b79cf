#pragma once
// The project file of the LANG LDRIVER software (.LDP): a header with the
// file's own name, the path records, a product tag, one 128-byte entry per
// tool block and the numbers of the block ends.
#include <cstddef>
#include <cstdint>
#include <string>

namespace pelo {

inline constexpr int kLdpMaxTools = 100;
// The prepared copy of the source that the writer reads, so that the
// current paths stay as they are.
inline constexpr const char* kLdpScratchFile = "LdpExp.TMP";

#pragma pack(push, 1)
struct LdpHeader {
  std::uint8_t titleLength;  // 21
  char title[21];            // "LDRIVER-Projekt-Datei"
  std::uint8_t zero22[10];
  std::int16_t one32, one34;
  std::int16_t tools36, tools38;
  std::uint8_t nameLength;  // at most 13
  char name[13];            // blank-filled
  std::int32_t recordCount;
};

struct LdpToolEntry {
  float shankRadius;
  float tipRadius;
  float ballRadius;
  float feedXY;
  float cuttingDepth;
  float flyHeight;
  float cuttingWidth;
  float spindleSpeed;
  float toolLife;
  std::int32_t zero36;
  std::int16_t angle;
  std::int16_t station;
  std::uint8_t zero44[4];
  std::int32_t firstRecord;
  std::int32_t recordCount;
  float area1[4];  // work area minimum x, minimum y, maximum x, maximum y
  std::uint8_t nameLength;
  char name[21];
  float drawnLength;
  std::int32_t colour;  // RGB, red in the low byte
  std::uint8_t zero102[5];
  float area2[4];
  std::uint8_t zero123;
  std::int16_t plungeFeed;  // times 1000
  std::uint8_t zero126[2];
};

// What follows the records: 13 zero bytes, the product tag as a short
// string and 14 bytes that carry nothing.
struct LdpTrailer {
  std::uint8_t zero[13];
  std::uint8_t tagLength;
  char tag[4];
  std::uint8_t unused[14];
};
#pragma pack(pop)

static_assert(sizeof(LdpHeader) == 58);
static_assert(offsetof(LdpHeader, tools36) == 36);
static_assert(offsetof(LdpHeader, nameLength) == 40);
static_assert(offsetof(LdpHeader, recordCount) == 54);
static_assert(sizeof(LdpToolEntry) == 128);
static_assert(offsetof(LdpToolEntry, angle) == 40);
static_assert(offsetof(LdpToolEntry, firstRecord) == 48);
static_assert(offsetof(LdpToolEntry, area1) == 56);
static_assert(offsetof(LdpToolEntry, nameLength) == 72);
static_assert(offsetof(LdpToolEntry, drawnLength) == 94);
static_assert(offsetof(LdpToolEntry, colour) == 98);
static_assert(offsetof(LdpToolEntry, area2) == 107);
static_assert(offsetof(LdpToolEntry, plungeFeed) == 124);
static_assert(sizeof(LdpTrailer) == 32);

enum class LdpResult {
  kDone,
  kNothing,       // an empty or missing source, or no file name
  kTooManyTools,  // more than 100 tool blocks or block ends: no file
  kCannotCreate,
  kWriteFailed,  // a write came short; a previous file stays
};

// Writes the paths of source as the LDP file ldpFile. The source is read
// from a copy prepared for the LANG software: with 3D draws its moves become
// height moves, which the record list leaves out.
LdpResult WriteLangLdp(const std::string& source, const std::string& ldpFile);

// True when the name is not empty and its folder exists.
bool LdpFilterIsValid(const std::string& fileName);

}  // namespace pelo
