/*
 * Gives a ParHpglDevice its starting values, one plain assignment per field in record order.
 * Fields not assigned here, which are the Reserved ranges and the four other Paths slots, keep
 * whatever the caller had in them.
 */
#include "formats/hpgl_device_settings.h"

#include <algorithm>
#include <iterator>

namespace pelo {

void HpglDeviceDefaults(ParHpglDevice& s, const std::string& folder) {
  // The folder is joined as it stands, so it must already end with a separator: "data/" gives
  // "data/HPGL/Ausgabe.plt".
  s.Paths[2].set(folder + "HPGL/Ausgabe.plt");
  s.Real1280 = 90.4f;
  s.Real1284 = 72.4f;
  s.Real1288 = 20.0f;
  s.Real1292 = 0.8f;
  s.Word1296 = 2;
  s.Real1298 = 1.25f;
  s.Real1302 = 1.25f;
  s.Real1306 = 1.25f;
  // The same value as kHpglPlain, the device a fresh HpglJob starts with.
  s.DeviceNumber = -1;
  s.Real1312 = 16.0f;
  s.Real1316 = 20.0f;
  s.Real1328 = 22.6f;
  s.Real1332 = 39.0f;
  s.Real1336 = 53.5f;
  s.Real1340 = 72.5f;
  s.Real1344 = 83.0f;
  s.Real1348 = 90.4f;
  s.Real1352 = 22.6f;
  s.Real1356 = 25.0f;
  s.Real1360 = 28.5f;
  s.Real1364 = 38.5f;
  s.Real1368 = 54.0f;
  s.Real1372 = 72.4f;
  // The count comes from the array itself, 12 bytes / 2 = 6 elements, so the loop follows a change
  // of its length.
  for (std::size_t i = 0; i < sizeof s.Words1376 / sizeof s.Words1376[0]; ++i) s.Words1376[i] = 1;
  s.Real1388 = 0.05f;
  s.Real1392 = 0.015f;
  s.Real1491 = 0.5f;
  s.Real1495 = 2.0f;
  s.Word1500 = 2;
  s.Real1504 = 0.1f;
  s.Real1508 = 0.2f;
  s.Real1512 = 0.15f;
  s.Real1516 = 140.0f;
  s.Word1520 = 2;
  s.Real1524 = 20.0f;
  s.Real1528 = 0.5f;
  s.Real1532 = 45.0f;
  s.Word1540 = 3;
  s.Word1542 = 60;
  s.Word1544 = 1;
  s.Real1546 = 30.0f;
  s.Real1550 = 99.0f;
  s.Real1556 = 15.0f;
  s.Real1560 = 40.0f;
  s.Word1564 = 2;
  s.Word1570 = 1;
  s.Word1572 = 2;
  s.Real1574 = 18.0f;
  s.Real1586 = 20.0f;
  s.Word1590 = 6;
  s.Word1592 = 2;
  s.Word1594 = 2;
  s.Real1596 = 18.0f;
  s.Real1604 = 15.0f;
  s.Real1608 = 15.0f;
  s.Real1612 = 0.1f;
  s.Long1620 = 8;
  s.Real1624 = 3.0f;
  s.Real1632 = 0.2f;
  s.Word1636 = 1;
}

}  // namespace pelo
