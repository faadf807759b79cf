/*
 * Lays out one settings record byte by byte and checks that layout at compile time. The struct is
 * packed, so no padding is added and each gap is spelled out as a Reserved array. A number in a
 * field's name is its byte offset in the record, which the asserts below compare for the value
 * fields. HpglDeviceDefaults then fills such a record for a new settings image.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include "platform/pstring.h"

namespace pelo {

constexpr int kParHpglDeviceSection = 75;

#pragma pack(push, 1)
// Settings section 75: one HP-GL family device output, its output file and
// device parameters.
struct ParHpglDevice {
  // Each slot takes 256 bytes, so the five together end at 5 * 256 = 1280, where the first float
  // begins. A change of the string length or slot count moves every later field.
  PString<255> Paths[5];
  float Real1280;
  float Real1284;
  float Real1288;
  float Real1292;
  std::int16_t Word1296;
  // A 2-byte field in front puts this float at 1298, which is not a multiple of 4. Fields like
  // this should be read and written through the struct; a plain float pointer or reference to one
  // assumes an alignment the packed record does not give.
  float Real1298;
  float Real1302;
  float Real1306;
  std::int16_t DeviceNumber;
  float Real1312;
  float Real1316;
  // Holds the bytes 1320 to 1327 so that the next float lands on 1328. A new field placed here
  // must take its size out of this array.
  std::uint8_t Reserved1320[8];
  float Real1328;
  float Real1332;
  float Real1336;
  float Real1340;
  float Real1344;
  float Real1348;
  float Real1352;
  float Real1356;
  float Real1360;
  float Real1364;
  float Real1368;
  float Real1372;
  // Six 2-byte values, 1376 + 12 = 1388, the offset of the next field.
  std::int16_t Words1376[6];
  float Real1388;
  float Real1392;
  // The odd length of 95 leaves the next two floats on the odd offsets 1491 and 1495.
  std::uint8_t Reserved1396[95];
  float Real1491;
  float Real1495;
  // A single byte that brings the offsets back from 1499 to the even 1500.
  std::uint8_t Reserved1499;
  std::int16_t Word1500;
  std::uint8_t Reserved1502[2];
  float Real1504;
  float Real1508;
  float Real1512;
  float Real1516;
  std::int16_t Word1520;
  std::uint8_t Reserved1522[2];
  float Real1524;
  float Real1528;
  float Real1532;
  std::uint8_t Reserved1536[4];
  std::int16_t Word1540;
  std::int16_t Word1542;
  std::int16_t Word1544;
  float Real1546;
  float Real1550;
  std::uint8_t Reserved1554[2];
  float Real1556;
  float Real1560;
  std::int16_t Word1564;
  std::uint8_t Reserved1566[4];
  std::int16_t Word1570;
  std::int16_t Word1572;
  float Real1574;
  std::uint8_t Reserved1578[8];
  float Real1586;
  std::int16_t Word1590;
  std::int16_t Word1592;
  std::int16_t Word1594;
  float Real1596;
  std::uint8_t Reserved1600[4];
  float Real1604;
  float Real1608;
  float Real1612;
  std::uint8_t Reserved1616[4];
  // The one 32-bit integer of the record; narrowing it to the 16 bits of the Word fields would
  // shift the rest by two bytes.
  std::int32_t Long1620;
  float Real1624;
  std::uint8_t Reserved1628[4];
  float Real1632;
  std::int16_t Word1636;
  // Fills the record to its full size, 1638 + 21 = 1659 bytes.
  std::uint8_t Reserved1638[21];
};
#pragma pack(pop)

static_assert(sizeof(ParHpglDevice) == 1659);
// The Reserved arrays have no check of their own; a wrong length in one shows up as a failed
// offset of the value field after it, and for the last one as a wrong total size.
static_assert(offsetof(ParHpglDevice, Paths) == 0);
static_assert(offsetof(ParHpglDevice, Real1280) == 1280);
static_assert(offsetof(ParHpglDevice, Real1284) == 1284);
static_assert(offsetof(ParHpglDevice, Real1288) == 1288);
static_assert(offsetof(ParHpglDevice, Real1292) == 1292);
static_assert(offsetof(ParHpglDevice, Word1296) == 1296);
static_assert(offsetof(ParHpglDevice, Real1298) == 1298);
static_assert(offsetof(ParHpglDevice, Real1302) == 1302);
static_assert(offsetof(ParHpglDevice, Real1306) == 1306);
static_assert(offsetof(ParHpglDevice, DeviceNumber) == 1310);
static_assert(offsetof(ParHpglDevice, Real1312) == 1312);
static_assert(offsetof(ParHpglDevice, Real1316) == 1316);
static_assert(offsetof(ParHpglDevice, Real1328) == 1328);
static_assert(offsetof(ParHpglDevice, Real1332) == 1332);
static_assert(offsetof(ParHpglDevice, Real1336) == 1336);
static_assert(offsetof(ParHpglDevice, Real1340) == 1340);
static_assert(offsetof(ParHpglDevice, Real1344) == 1344);
static_assert(offsetof(ParHpglDevice, Real1348) == 1348);
static_assert(offsetof(ParHpglDevice, Real1352) == 1352);
static_assert(offsetof(ParHpglDevice, Real1356) == 1356);
static_assert(offsetof(ParHpglDevice, Real1360) == 1360);
static_assert(offsetof(ParHpglDevice, Real1364) == 1364);
static_assert(offsetof(ParHpglDevice, Real1368) == 1368);
static_assert(offsetof(ParHpglDevice, Real1372) == 1372);
static_assert(offsetof(ParHpglDevice, Words1376) == 1376);
static_assert(offsetof(ParHpglDevice, Real1388) == 1388);
static_assert(offsetof(ParHpglDevice, Real1392) == 1392);
static_assert(offsetof(ParHpglDevice, Real1491) == 1491);
static_assert(offsetof(ParHpglDevice, Real1495) == 1495);
static_assert(offsetof(ParHpglDevice, Word1500) == 1500);
static_assert(offsetof(ParHpglDevice, Real1504) == 1504);
static_assert(offsetof(ParHpglDevice, Real1508) == 1508);
static_assert(offsetof(ParHpglDevice, Real1512) == 1512);
static_assert(offsetof(ParHpglDevice, Real1516) == 1516);
static_assert(offsetof(ParHpglDevice, Word1520) == 1520);
static_assert(offsetof(ParHpglDevice, Real1524) == 1524);
static_assert(offsetof(ParHpglDevice, Real1528) == 1528);
static_assert(offsetof(ParHpglDevice, Real1532) == 1532);
static_assert(offsetof(ParHpglDevice, Word1540) == 1540);
static_assert(offsetof(ParHpglDevice, Word1542) == 1542);
static_assert(offsetof(ParHpglDevice, Word1544) == 1544);
static_assert(offsetof(ParHpglDevice, Real1546) == 1546);
static_assert(offsetof(ParHpglDevice, Real1550) == 1550);
static_assert(offsetof(ParHpglDevice, Real1556) == 1556);
static_assert(offsetof(ParHpglDevice, Real1560) == 1560);
static_assert(offsetof(ParHpglDevice, Word1564) == 1564);
static_assert(offsetof(ParHpglDevice, Word1570) == 1570);
static_assert(offsetof(ParHpglDevice, Word1572) == 1572);
static_assert(offsetof(ParHpglDevice, Real1574) == 1574);
static_assert(offsetof(ParHpglDevice, Real1586) == 1586);
static_assert(offsetof(ParHpglDevice, Word1590) == 1590);
static_assert(offsetof(ParHpglDevice, Word1592) == 1592);
static_assert(offsetof(ParHpglDevice, Word1594) == 1594);
static_assert(offsetof(ParHpglDevice, Real1596) == 1596);
static_assert(offsetof(ParHpglDevice, Real1604) == 1604);
static_assert(offsetof(ParHpglDevice, Real1608) == 1608);
static_assert(offsetof(ParHpglDevice, Real1612) == 1612);
static_assert(offsetof(ParHpglDevice, Long1620) == 1620);
static_assert(offsetof(ParHpglDevice, Real1624) == 1624);
static_assert(offsetof(ParHpglDevice, Real1632) == 1632);
static_assert(offsetof(ParHpglDevice, Word1636) == 1636);

// The defaults of a new settings image.
void HpglDeviceDefaults(ParHpglDevice& s, const std::string& folder);

}  // namespace pelo
