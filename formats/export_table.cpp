/*
 * Supplies the fixed rows of the export menu, splits a row into caption and command number, and
 * keeps the three commands used last in the export menu settings. A row is plain text, so its
 * command is found by character position alone.
 */
#include "formats/export_table.h"

#include <algorithm>

#include "platform/settings_image.h"
#include "vector/export_menu_settings.h"

namespace pelo {

// The captions are padded by hand so that the digits start at character 20. A row missing from the
// list would be an empty string, for which ExportRowCommand gives 0.
const ExportTableRows& ExportTable() {
  static const ExportTableRows rows = {
      "Zeichen *.ZEI      3101", "Projekt *.ZEI      3127", "LG1Obj *.LG1       3106",
      "LDriver *.LDP      3130", "Tarvex *.H2R       3111", "EPS *.EPS          3102",
      "HP-GL 2D/3D        3109", "Roland Drucker     3119", "Laser              3115",
      "Drucker (mill)     3134", "DXF *.DXF          3104", "Mastercam *.NCI    3125",
      "ASCII *.TXT        3105", "Generic *.MCR      3124", "DATRON *.MCR       3117",
      "Kuhlmann *.SOR     3118", "Baublys *.QZ3      3126", "Baublys *.DIG      3122",
      "Baublys *.3        3128", "Nill&Ritz *.LOG    3129", "DIN/ISO            3107",
      "ISO Auto-Export    3112", "Maschinensteuerung 3200", "Bitmap BMP/GIF/JPG 3133",
      "Exporthilfen       3193",
  };
  return rows;
}

std::int16_t ExportRowCommand(std::string_view row) {
  if (row.size() < kExportRowLength) return 0;
  const std::string_view digits = row.substr(kExportRowCaptionLength, 4);
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    // Digits are gathered from the left, so 3101 grows as 3, 31, 310, 3101. Four digits give at
    // most 9999, which fits the 16-bit result.
    value = value * 10 + (c - '0');
  }
  return static_cast<std::int16_t>(value);
}

std::string ExportRowCaptionText(std::string_view row) {
  return std::string(row.substr(0, std::min<std::size_t>(row.size(), kExportRowCaptionLength)));
}

std::array<std::uint16_t, 3> ExportRecentCommands() {
  const auto s = ParGetRecord<ParExportMenu>(kParExportMenuSection);
  return {s.ExportRecentCommands[0], s.ExportRecentCommands[1], s.ExportRecentCommands[2]};
}

void ExportRecentPush(std::uint16_t command) {
  auto s = ParGetRecord<ParExportMenu>(kParExportMenuSection);
  // The list is a packed field: it is read and written element by element.
  int at = 2;  // a new command drops the oldest entry
  for (int k = 0; k < 3; ++k) {
    if (s.ExportRecentCommands[k] == command) {
      at = k;
      break;
    }
  }
  // Entries are moved from the back so that none is overwritten before it is copied. With 5, 7, 9
  // stored, pushing 7 gives 7, 5, 9, and pushing 4 gives 4, 5, 7.
  for (int k = at; k > 0; --k) s.ExportRecentCommands[k] = s.ExportRecentCommands[k - 1];
  s.ExportRecentCommands[0] = command;
  ParPutRecord(kParExportMenuSection, s);
}

}  // namespace pelo
