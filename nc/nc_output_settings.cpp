#include "nc/nc_output_settings.h"

#include <cstring>

#include "platform/program_folder.h"
#include "platform/settings_image.h"

namespace pelo {

// Names are single bytes of the Windows code page (0xE9 e acute, 0xD6 and
// 0xF6 O and o umlaut).
const NcDialectInfo kNcDialectTable[kNcDialectCount] = {
    {"DIN / ISO", "", 3},
    {"HEIDENHAIN DIN/ISO", ".DNC", 1, " *\r\n", 65535, 1},
    {"HALVEK", ".PGM", 3},
    {"EBERLE", ".NC", 3},
    {"BOSTOMATIC", ".TXT", 3, "\r\n", 99999, 1, NcNumberForm::Trimmed, NcPointMark::Point, 1000},
    {"Kuhlmann FDIN", ".PRG", 2},
    {"DECKEL Dialog11", ".NC", 1},
    {"ANDRONIC", ".ISO", 1},
    {"HEIDENHAIN Cont12", ".ISO", 3},
    {"isel-Zwischenformat", ".NCP", 3, "\r\n", 999999, 1, NcNumberForm::Micrometres,
     NcPointMark::None, 1000},
    {"DIGMA-PC", ".ISO", 1},
    {"MAHO-PHILIPS 432", ".TXT", 1},
    {"ALLEN BRADLEY", "", 1},
    {"MOVTEC", ".NC", 1},
    {"HECKERT", ".TXT", 3},
    {"BENCHMAN 4000", ".TXT", 1},
    {"M\xE9"
     "canum\xE9"
     "ric",
     ".ISO", 1},
    {"WABECO", ".ISO", 3},
    {"Proteo FAGOR 8050M", ".TXT", 1},
    {"DIGMA PC HSM4", ".ISO", 1},
    {"Eckelmann (ME)", ".DIN", 1},
    {"VENTURE", ".CNC", 1},
    {"HEIDENHAIN Dialog", ".HNC", 1, "\r\n", 99999, 0},
    {"Walter-Seibu", ".TXT", 1, "\r\n", 99999, 1, NcNumberForm::ThreeKeepOne, NcPointMark::None,
     1000},
    {"FANUC O-MD", ".TXT", 1, ";\r\n", 99999, 1},
    {"MultiCam", ".CNC", 1, "\r\n", 99999, 1, NcNumberForm::Four, NcPointMark::None, 10000},
    {"MaxNC", ".T", 1, "\r\n", 99999, 1, NcNumberForm::FourKeepOne, NcPointMark::None, 10000},
    {"ROTEX / Mitsubishi", ".TXT", 1, "\r\n", 99999, 1, NcNumberForm::Trimmed, NcPointMark::Point,
     1000},
    {"Mazak Bearbeitungsz.", ".EIA", 1, "\r\n", 99999, 1, NcNumberForm::Trimmed, NcPointMark::Point,
     1000},
    {"K\xD6"
     "BLER CNC bis 1990",
     ".CNC", 1},
    {"FIDIA no TOOL", ".TXT", 1, "\r\n", 999999999, 1, NcNumberForm::Trimmed, NcPointMark::Point,
     1000},
    {"Cobalm IDEA Plus", ".SBL", 1, "\r\n", 99999, 1, NcNumberForm::Two, NcPointMark::None, 1000},
    {"Mazak Drehm.Mark 1-3", ".EIA", 1, "\r\n", 99999, 1, NcNumberForm::Trimmed, NcPointMark::Point,
     1000},
    {"FIDIA", ".TXT", 1, "\r\n", 99999, 1, NcNumberForm::Trimmed, NcPointMark::Point, 1000},
    {"Siemens 8M", ".DID", 1},
    {"Siemens 8M Unterprog.", ".DID", 1},
    {"Siemens 840D-LANG", ".MPF", 1},
    {"BES-Grav", ".DIN", 1, "\r\n", 999999999, 1},
    {"FANUC O-MA Drahterod.", ".TXT", 1, "\r\n", 99999, 1, NcNumberForm::Trimmed,
     NcPointMark::Point, 1000},
    {"Eckelmann MAchsen(ME)", ".DIN", 1},
    {"R\xF6"
     "ders RMS6 Gravur",
     ".ROD", 3, "\r\n", 999999999, 1},
    {"AutoGrav", ".NC", 1},
    {"FANUC / HITACHI SEIKI", ".TXT", 1, "\r\n", 99999, 1, NcNumberForm::Trimmed,
     NcPointMark::PointZero, 1000},
    {"FADAL VMC4020HT", ".NC", 1, "\r\n", 99999, 1, NcNumberForm::Trimmed, NcPointMark::Point,
     1000},
    {"KUKA Roboter", ".TXT", 3},
    {"FlexiCAM", ".CNC", 1, "\r\n", 99999, 1, NcNumberForm::Four, NcPointMark::None, 10000},
    {"TESSAVIND V4", ".TXT", 1},
    {"HEIDENH.DIALOG TNC407", ".H", 1, "\r\n", 99999, 0},
    {"KOSY - MAX Computer", ".KNC", 3, "\r\n", 99999, 1, NcNumberForm::EightCharacters,
     NcPointMark::None, 100},
    {"BOSCH CC220", ".TXT", 3},
    {"CHARLYROBOT GPilote", ".ISO", 3},
    {"Siemens 810", ".MPF", 3},
    {"SELCA ISPER", ".DAT", 3},
    {"MAHO MH600", ".TXT", 1},
    {"HEID.Dial. HermleC800", ".H", 1},
    {"Eckelmann-NCMind", ".DIN", 1},
    {"isel-Knotenpkt.MM2000", ".NC", 3},
    {"MACH 2/3/4 Mitsubishi", ".PRG", 1},
    {"WinPC-NC / PC-NC", ".NC", 1},
    {"Eckelmann PASO", ".DIN", 1},
    {"Mazak M2 UP", ".EIA", 3, "\r\n", 99999, 1, NcNumberForm::Trimmed, NcPointMark::Point, 1000},
    {"Kitamura Mycenter-5x", ".ISO", 1, "\r\n", 99999, 1, NcNumberForm::Trimmed, NcPointMark::Point,
     1000},
    {"FAGOR LNC500 Ka.Dorun", "", 1},
    {"Andronic/8V Mikromat", ".HS1", 1},
    {"Siemens 840D-Unterpr.", ".SPF", 1},
    {"MACH 8 - Mitsubishi", ".PRG", 1},
    {"Eckelmann FLEXICAM C.", ".DIN", 1},
    {"Philips 3000", ".NC", 1, "\r\n", 8999, 1},
    {"Heidenh.Dial. iTNC530", ".H", 1},
    {"Heidenh.Dial. TNC426", ".H", 1, "\r\n", 99999, 0},
    {"Heidenh.Dial. TNC150", ".NC", 1, "\r\n", 99999, 0},
    {"Heidenh.Dial. TNC155", ".NC", 1, "\r\n", 99999, 0},
    {"Siemens 840D-Standard", ".MPF", 1},
    {"Heid.Dia.T426 Auto.WW", ".H", 1, "\r\n", 99999, 0},
    {"Spinner PD Umfang840D", ".MPF", 1},
    {"Spinner PD Stirn 840D", ".MPF", 1},
    {"BEAMICON", ".TXT", 1},
    {"ANDRONIC KM2060", ".ISO", 1},
    {"HALVEK (Bohrzyklen)", ".PGM", 3},
    {"S&H CNC", ".GIO", 3},
    {"XENETECH (INCH)", ".CNC", 3, "\r\n", 99999, 1, NcNumberForm::Inches, NcPointMark::None,
     10000},
    {"Multicam G41/42", ".CNC", 1, "\r\n", 99999, 1, NcNumberForm::Four, NcPointMark::None, 10000},
    {"Step Four", ".S4G", 1},
    {"Portatec-S840D", ".MPF", 1, "\r\n", 999999999, 1},
    {"OKUMA OSP-U100M", ".MIN", 1, "\r\n", 99999, 1, NcNumberForm::Trimmed, NcPointMark::Point,
     1000},
    {"ME HAAS", ".TXT", 1},
    {"Mach3", ".TAP", 1},
    {"DECKEL FP3NC", ".TXT", 3, "\r\n", 9999, 1, NcNumberForm::SignedMicrometres, NcPointMark::None,
     1000},
    {"Portatec Eckelmann EC", ".DIN", 1},
    {"Mazak Mazatrol U-Prog", ".EIA", 1, "\r\n", 99999, 1, NcNumberForm::Trimmed,
     NcPointMark::Point, 1000},
    {"FANUC Ser.31i Mod.A5", ".TAP", 1, "\r\n", 99999, 1, NcNumberForm::Trimmed, NcPointMark::Point,
     1000},
    {"Eckelm.PASO ECCPU 502", ".DIN", 1},
    {"PNC1 / Sicom 3000", ".NC", 1},
    {"HEIDENHAIN TNC320 o.Z", ".H", 1, "\r\n", 99999, 0},
    {"PowerCut", ".CNC", 1},
    {"VicCam", ".NC", 1},
    {"AXYZ", ".TXT", 1},
    {"Maho MH600-432", ".TXT", 1},
    {"DECKEL Dialog4 (86)", ".TAP", 3},
    {"Heidenh.iTNC530-DMU50", ".H", 1},
    {"WinPC-NC Drehmaschine", ".NC", 1},
    {"Eckelm.ExC66 Nutzentr", ".DIN", 1},
    {"SpinnerPD UmfFanuc18i", "", 1},
    {"SpinnerPD StiFanuc18i", "", 1},
    {"Cosign", ".NC", 1, "\r\n", 99999, 1, NcNumberForm::Trimmed, NcPointMark::Point, 1000},
    {"Heidenh.Dial.TNC426_1", ".H", 1, "\r\n", 99999, 0},
    {"isel-Zwi-Spec.COOLANT", ".NCP", 3, "\r\n", 999999, 1, NcNumberForm::Micrometres,
     NcPointMark::None, 1000},
    {"WinPC-NC Spec.Snnnn=Z", ".NC", 1},
    {"Eckelm. MAchsen(Paso)", ".DIN", 1},
    {"Eckelm. 3Achsen(Paso)", ".DIN", 1},
    {"cncGraF (Tusmedo)", ".NC", 1},
    {"Mach3 Spec.Snnnn=Z", ".TAP", 1},
};

std::string NcDriveRoot(const std::string& programFolder) {
  if (programFolder.size() >= 3 && programFolder[1] == ':') return programFolder.substr(0, 3);
  return "/";
}

void NcOutputDefaults(ParNcOutput& rec, const std::string& programFolder) {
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
    name.resize(21, ' ');
    rec.DialectNames[d].set(name);
  }
  // Entry 112 stays the empty string of the cleared record.

  for (int d = 0; d < kNcDialectSlots; ++d) {
    NcDialectSettings& e = rec.DialectSettings[d];
    e.ToolChangeCode = d < kNcDialectCount ? kNcDialectTable[d].ToolChangeCode : 3;
    e.RotaryAxis = 1;
    e.WrappedAxis = 2;
    e.MultiAxis = 0;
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
  rec.DialectSettings[8].RotaryAxis = 3;
  for (int d : {39, 108, 109}) {
    rec.DialectSettings[d].RotaryAxis = 4;
    rec.DialectSettings[d].WrappedAxis = 3;
  }
  rec.DialectSettings[60].WrappedAxis = 4;
  rec.DialectSettings[39].MultiAxis = 1;
  rec.DialectSettings[108].MultiAxis = 1;
}

void FillNcOutputDefaults(std::uint8_t* bytes, std::size_t size) {
  if (bytes == nullptr || size != sizeof(ParNcOutput)) return;
  ParNcOutput rec;
  NcOutputDefaults(rec, ProgramFolder);
  std::memcpy(bytes, &rec, sizeof rec);
}

void DefaultNcExtension(const ParNcOutput& rec, std::int16_t dialect, std::string& ext) {
  if (dialect < 0 || dialect >= kNcDialectCount) return;
  if (dialect == 0) {
    ext = ("." + rec.DinIsoExtension.str()).substr(0, 4);
    return;
  }
  ext = kNcDialectTable[dialect].Extension;
}

void DefaultNcExtension(std::int16_t dialect, std::string& ext) {
  if (dialect < 0 || dialect >= kNcDialectCount) return;
  ParNcOutput rec{};
  ParGet(kNcOutputSection, &rec, sizeof rec);
  DefaultNcExtension(rec, dialect, ext);
}

std::string NcDialectName(const ParNcOutput& rec, int dialect) {
  if (dialect < 0 || dialect >= kNcDialectSlots) return {};
  std::string name = rec.DialectNames[dialect].str();
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

}  // namespace pelo
