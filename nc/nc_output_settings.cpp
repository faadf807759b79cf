/*
 * Builds the controller table and, from it, the default settings record. The family tables are
 * merged into kNcDialectTable during compilation, and the functions below index that table by
 * dialect number. NcOutputDefaults fills a record from fixed values, the program folder and the
 * table; FillNcOutputDefaults hands the same record out as raw bytes, so ProgramFolder must be set
 * before it runs. The lookups at the end check the dialect number before they index anything.
 */
#include "nc/nc_output_settings.h"

#include <array>
#include <cstring>

#include "nc/nc_controllers_eckelmann.h"
#include "nc/nc_controllers_general.h"
#include "nc/nc_controllers_heidenhain.h"
#include "nc/nc_controllers_isel.h"
#include "nc/nc_controllers_lathe_robot.h"
#include "nc/nc_controllers_length_comp.h"
#include "nc/nc_controllers_siemens.h"
#include "nc/nc_controllers_special.h"

#include "platform/program_folder.h"
#include "platform/settings_image.h"

namespace pelo {

namespace {

// The controller table is put together from the family tables at compile
// time: every dialect number stands in exactly one family.
constexpr std::array<NcDialectInfo, kNcDialectCount> AssembleControllerTable() {
  std::array<NcDialectInfo, kNcDialectCount> table{};
  std::array<bool, kNcDialectCount> seen{};
  auto put = [&](const auto& family) {
    for (const NcControllerRow& row : family) {
      // The range test stands first, so seen is never indexed out of bounds. A throw reached
      // during constant evaluation is a compile error, so a repeated or too large number stops the
      // build.
      if (row.Dialect >= kNcDialectCount || seen[row.Dialect]) throw "dialect number twice";
      seen[row.Dialect] = true;
      table[row.Dialect] = row.Info;
    }
  };
  put(kGeneralControllers);
  put(kLengthCompControllers);
  put(kHeidenhainControllers);
  put(kSiemensControllers);
  put(kEckelmannControllers);
  put(kIselControllers);
  put(kLatheRobotControllers);
  put(kSpecialControllers);
  for (bool s : seen) {
    // Catches gaps: raising kNcDialectCount without adding a row to a family table fails to
    // compile here.
    if (!s) throw "dialect number in no family";
  }
  return table;
}

constexpr std::array<NcDialectInfo, kNcDialectCount> kAssembledTable = AssembleControllerTable();

}  // namespace

// Initialised from a constant, so the table is already filled when constructors of static objects
// in other sources read it.
const std::array<NcDialectInfo, kNcDialectCount> kNcDialectTable = kAssembledTable;

std::string NcDriveRoot(const std::string& programFolder) {
  // "C:\Jobs\" gives "C:\", while a bare "C:" is too short and gives "/".
  if (programFolder.size() >= 3 && programFolder[1] == ':') return programFolder.substr(0, 3);
  return "/";
}

void NcOutputDefaults(ParNcOutput& rec, const std::string& programFolder) {
  // Clears padding as well as fields, so the bytes copied out later are all defined; fields not
  // set below stay zero.
  std::memset(&rec, 0, sizeof rec);
  rec.SafeZ = 10.0f;
  rec.RapidSpeed = 10.0f;
  rec.IselRotaryScale = 1.0f;
  rec.CoolantOn = 1;
  rec.Dialect = 0;
  rec.ReplacementToolOffset = 10;
  rec.BlockNumbering = 4;
  rec.Reserved43 = 999999;

  const std::string root = NcDriveRoot(programFolder);
  rec.Mach3DataFile.set(programFolder + "Default.TAP");
  rec.EdiTascPath.set("C:\\Programme\\EdiTasc\\EtOpen.EXE");
  rec.ControlProgram2.set(root);
  rec.ControlProgram3.set(root);
  rec.WinPcNcPath.set(root);
  rec.ControlProgram6.set(root);
  rec.Reserved1854.set(root);

  rec.LatheToolChanger = 16;
  rec.OutputMode = 0;
  rec.ProgramNumber = 1;
  rec.CoolantCode = 1;
  rec.ArcCentreMode = 2;
  rec.NcMindPieceMode = 0;
  rec.Km2060Head = 1;
  rec.Km2060Offset = 1;
  rec.Km2060EndCode = 1;

  rec.DinIsoExtension.set("TXT");
  rec.DinIsoStartCodes.set("G90 G40 G17");
  rec.DinIsoEndMark.set("%");
  rec.AndronicCycleValue = 0.0f;

  for (int d = 0; d < kNcDialectCount; ++d) {
    std::string name = kNcDialectTable[d].Name;
    // Pads or cuts each name to exactly 21 characters; NcDialectName takes the blanks off again.
    name.resize(21, ' ');
    rec.DialectNames[d].set(name);
  }
  // Entry 112 stays the empty string of the cleared record.

  for (int d = 0; d < kNcDialectSlots; ++d) {
    NcDialectSettings& e = rec.DialectSettings[d];
    // The loop covers every slot, so a slot past the last table row takes fixed values instead of
    // reading beyond the table.
    e.ToolChangeCode = d < kNcDialectCount ? kNcDialectTable[d].ToolChangeCode : 3;
    const bool row = d < kNcDialectCount;
    e.RotaryAxis = row ? kNcDialectTable[d].DefaultRotaryAxis : 1;
    e.WrappedAxis = row ? kNcDialectTable[d].DefaultWrappedAxis : 2;
    e.MultiAxis = row ? kNcDialectTable[d].DefaultMultiAxis : 0;
    e.RadiusComp = 1;
    e.Reserved5 = 1.0f;
    e.BAxisSign = 1.0f;
    e.CAxisSign = 1.0f;
    e.DwellTime = 0.0f;
    e.ExtraCoolant1 = 0;
    e.ExtraCoolant2 = 0;
    e.HeaderComments = 1;
    e.ToolVariables = 2;
  }
}

void FillNcOutputDefaults(std::uint8_t* bytes, std::size_t size) {
  // On a null pointer or a different size nothing is written.
  if (bytes == nullptr || size != sizeof(ParNcOutput)) return;
  ParNcOutput rec;
  NcOutputDefaults(rec, ProgramFolder);
  std::memcpy(bytes, &rec, sizeof rec);
}

void DefaultNcExtension(const ParNcOutput& rec, std::int16_t dialect, std::string& ext) {
  if (dialect < 0 || dialect >= kNcDialectCount) return;
  if (kNcDialectTable[dialect].ExtensionFromSettings) {
    // The point counts among the four characters: "TXT" gives ".TXT", and "NGCX" would give
    // ".NGC".
    ext = ("." + rec.DinIsoExtension.str()).substr(0, 4);
    return;
  }
  ext = kNcDialectTable[dialect].Extension;
}

void DefaultNcExtension(std::int16_t dialect, std::string& ext) {
  // Tested before the settings are read, so an invalid number costs no read and leaves ext
  // unchanged.
  if (dialect < 0 || dialect >= kNcDialectCount) return;
  ParNcOutput rec{};
  ParGet(kNcOutputSection, &rec, sizeof rec);
  DefaultNcExtension(rec, dialect, ext);
}

std::string NcDialectName(const ParNcOutput& rec, int dialect) {
  // The limit is the slot count, not the table size, because the names come from the record.
  if (dialect < 0 || dialect >= kNcDialectSlots) return {};
  std::string name = rec.DialectNames[dialect].str();
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

}  // namespace pelo
