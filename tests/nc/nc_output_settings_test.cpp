/*
 * Pins down the block of NC output settings: default values, the byte offsets at which they are
 * stored, and file extensions by dialect. Except for the size check, the tests start from
 * Defaults() and read the record by field name or through Bytes() at literal offsets, so a moved
 * field fails even when its value is right. The last test compares such a record with the settings
 * image of the test environment and changes the global ProgramFolder while it runs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "nc/nc_output_settings.h"
#include "platform/program_folder.h"
#include "tests/nc/nc_test_support.h"

namespace pelo {
namespace {

ParNcOutput Defaults(const std::string& folder = "/opt/pelo/") {
  ParNcOutput rec;
  // Zeros here would let a field whose default is 0, such as Dialect, pass although nothing wrote
  // it.
  std::memset(&rec, 0xAA, sizeof rec);  // every byte must be set by the defaults
  NcOutputDefaults(rec, folder);
  return rec;
}

// The pointer looks into rec itself, so the caller must keep the record in a variable; on a
// temporary it would dangle.
const std::uint8_t* Bytes(const ParNcOutput& rec) {
  return reinterpret_cast<const std::uint8_t*>(&rec);
}

TEST(NcOutputSettings, DefaultFieldsOfANewRecord) {
  ParNcOutput rec = Defaults();
  // The unary plus passes a temporary copy. EXPECT_EQ binds its arguments by reference, and
  // numbers in this record can be unaligned: dialect entries are 25 bytes long with floats from
  // byte 5.
  EXPECT_EQ(+rec.SafeZ, 10.0f);
  EXPECT_EQ(+rec.RapidSpeed, 10.0f);
  EXPECT_EQ(+rec.IselRotaryScale, 1.0f);
  EXPECT_EQ(+rec.CoolantOn, 1);
  EXPECT_EQ(+rec.Dialect, 0);
  EXPECT_EQ(+rec.ReplacementToolOffset, 10);
  EXPECT_EQ(+rec.BlockNumbering, 4);
  EXPECT_EQ(+rec.Reserved43, 999999);
  EXPECT_EQ(rec.LastNcFile.str(), "");
  EXPECT_EQ(rec.Mach3DataFile.str(), "/opt/pelo/Default.TAP");
  EXPECT_EQ(rec.EdiTascPath.str(), "C:\\Programme\\EdiTasc\\EtOpen.EXE");
  EXPECT_EQ(rec.WinPcNcPath.str(), "/");
  EXPECT_EQ(rec.Reserved1854.str(), "/");
  EXPECT_EQ(+rec.LatheToolChanger, 16);
  EXPECT_EQ(+rec.ProgramNumber, 1);
  EXPECT_EQ(+rec.ArcCentreMode, 2);
  EXPECT_EQ(rec.Km2060EndCode, 1);
  EXPECT_EQ(rec.DinIsoExtension.str(), "TXT");
  EXPECT_EQ(rec.DinIsoStartCodes.str(), "G90 G40 G17");
  EXPECT_EQ(rec.DinIsoEndMark.str(), "%");
  EXPECT_EQ(+rec.AndronicCycleValue, 0.0f);
  // Bytes past a string's length are zero, so two new records are equal.
  ParNcOutput again = Defaults();
  EXPECT_EQ(std::memcmp(&rec, &again, sizeof rec), 0);
}

TEST(NcOutputSettings, DriveRootOfTheProgramFolder) {
  EXPECT_EQ(NcDriveRoot("C:\\PELO\\"), "C:\\");
  EXPECT_EQ(NcDriveRoot("/opt/pelo/"), "/");
  EXPECT_EQ(Defaults("D:\\CAM\\").ControlProgram2.str(), "D:\\");
}

TEST(NcOutputSettings, NamesAreStoredBlankPaddedAt2148) {
  ParNcOutput rec = Defaults();
  // A name takes 22 bytes, a length byte and 21 characters, so name d starts at 2148 + 22 * d. The
  // 113 slots end at 4634, where the dialect entries begin.
  const std::uint8_t* b = Bytes(rec);
  // Entry 0 at 2148: length 21, "DIN / ISO" and twelve blanks.
  EXPECT_EQ(b[2148], 21);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 2149), 21), "DIN / ISO            ");
  // The literal is split because a hex escape takes in every hex digit that follows: the c and a
  // of "canum" would join \xE9.
  EXPECT_EQ(rec.DialectNames[16].str(), std::string("M\xE9"
                                                    "canum\xE9"
                                                    "ric          "));
  EXPECT_EQ(NcDialectName(rec, 111), "Mach3 Spec.Snnnn=Z");
  EXPECT_EQ(NcDialectName(rec, 40),
            "R\xF6"
            "ders RMS6 Gravur");
  for (int d = 0; d < kNcDialectCount; ++d) EXPECT_EQ(rec.DialectNames[d].len, 21) << d;
  EXPECT_EQ(b[2148 + 22 * 112], 0);  // entry 112 is no controller
}

TEST(NcOutputSettings, DialectEntriesAt4634) {
  ParNcOutput rec = Defaults();
  const std::uint8_t* b = Bytes(rec);
  // Entry d holds five one-byte codes, four floats in bytes 5 to 20 and four more bytes.
  auto entry = [&](int d) { return b + 4634 + 25 * d; };
  // Common defaults in field order, here of entry 112.
  const std::uint8_t common[5] = {3, 1, 2, 0, 1};
  EXPECT_EQ(std::memcmp(entry(112), common, 5), 0);
  float reals[4];
  // Copied instead of read through a float pointer, since 4634 + 25 * 112 + 5 = 7439 is not a
  // multiple of 4.
  std::memcpy(reals, entry(112) + 5, 16);
  EXPECT_EQ(reals[0], 1.0f);
  EXPECT_EQ(reals[1], 1.0f);
  EXPECT_EQ(reals[2], 1.0f);
  EXPECT_EQ(reals[3], 0.0f);
  EXPECT_EQ(entry(112)[21], 0);
  EXPECT_EQ(entry(112)[22], 0);
  EXPECT_EQ(entry(112)[23], 1);
  EXPECT_EQ(entry(112)[24], 2);

  // Rotary axis, wrapped axis and multi-axis flag of the special entries.
  struct Case {
    int dialect;
    std::uint8_t rotary, wrapped, multi;
  };
  // Entry 0 keeps the common 1, 2, 0. Of these three values, entry 109 differs from 108 only in
  // the flag, and 60 changes only the wrapped axis.
  for (const Case& c : std::vector<Case>{{39, 4, 3, 1},
                                         {108, 4, 3, 1},
                                         {109, 4, 3, 0},
                                         {60, 1, 4, 0},
                                         {8, 3, 2, 0},
                                         {0, 1, 2, 0}}) {
    EXPECT_EQ(entry(c.dialect)[1], c.rotary) << c.dialect;
    EXPECT_EQ(entry(c.dialect)[2], c.wrapped) << c.dialect;
    EXPECT_EQ(entry(c.dialect)[3], c.multi) << c.dialect;
  }
  // Tool-change codes follow the controller table.
  EXPECT_EQ(entry(0)[0], 3);
  EXPECT_EQ(entry(1)[0], 1);
  EXPECT_EQ(entry(5)[0], 2);
  EXPECT_EQ(entry(87)[0], 3);
  EXPECT_EQ(entry(111)[0], 1);
}

TEST(NcOutputSettings, FillRoutineChecksTheSectionSize) {
  std::vector<std::uint8_t> bytes(sizeof(ParNcOutput), 0xAA);
  // One byte short of the record: the routine must refuse the buffer, seen here by byte 37 keeping
  // its 0xAA.
  FillNcOutputDefaults(bytes.data(), bytes.size() - 1);
  EXPECT_EQ(bytes[37], 0xAA);
  FillNcOutputDefaults(bytes.data(), bytes.size());
  EXPECT_EQ(bytes[41], 4);  // BlockNumbering
  EXPECT_EQ(bytes[2110], 3);
}

// The axis entries start as the controller's row gives them; the slot past
// the last controller takes the common values.
TEST(NcOutputSettings, AxisDefaultsByController) {
  const ParNcOutput rec = Defaults();
  struct Case {
    int dialect;
    int rotary, wrapped, multi;
  } cases[] = {{0, 1, 2, 0},   {8, 3, 2, 0},   {39, 4, 3, 1}, {60, 1, 4, 0},
               {108, 4, 3, 1}, {109, 4, 3, 0}, {20, 1, 2, 0}, {kNcDialectCount, 1, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialect);
    const NcDialectSettings& e = rec.DialectSettings[c.dialect];
    EXPECT_EQ(+e.RotaryAxis, c.rotary);
    EXPECT_EQ(+e.WrappedAxis, c.wrapped);
    EXPECT_EQ(+e.MultiAxis, c.multi);
  }
}

TEST(NcOutputSettings, DefaultExtensions) {
  ParNcOutput rec = Defaults();
  struct Case {
    int dialect;
    const char* ext;
  };
  for (const Case& c : std::vector<Case>{{0, ".TXT"},
                                         {1, ".DNC"},
                                         {3, ".NC"},
                                         {26, ".T"},
                                         {47, ".H"},
                                         {12, ""},
                                         {62, ""},
                                         {102, ""},
                                         {103, ""},
                                         {111, ".TAP"}}) {
    // The preset text shows that a dialect without an extension, such as 12, clears the string
    // instead of leaving it alone.
    std::string ext = "unchanged";
    DefaultNcExtension(rec, static_cast<std::int16_t>(c.dialect), ext);
    EXPECT_EQ(ext, c.ext) << c.dialect;
  }
  // Dialect 0 builds its extension from a dot and DinIsoExtension, so an empty field still gives
  // the dot.
  rec.DinIsoExtension.set("");
  std::string ext;
  DefaultNcExtension(rec, 0, ext);
  EXPECT_EQ(ext, ".");
  rec.DinIsoExtension.set("ISO");
  DefaultNcExtension(rec, 0, ext);
  EXPECT_EQ(ext, ".ISO");
  // Numbers outside 0 to 111 leave the caller's string as it was, unlike the dialects that clear
  // it.
  for (int d : {-1, 112, 300}) {
    ext = "keep";
    DefaultNcExtension(rec, static_cast<std::int16_t>(d), ext);
    EXPECT_EQ(ext, "keep") << d;
  }
}

TEST(NcOutputSettings, ModuleStartRegistersTheDefaultsOfSection14) {
  const std::string savedFolder = ProgramFolder;
  // Set before the environment exists, because the folder goes into the defaults, for example into
  // Mach3DataFile.
  ProgramFolder = "/opt/pelo/";
  test::NcTestEnvironment env;  // a new image built from the registered defaults
  ParNcOutput image = test::GetNcSettings();
  ParNcOutput expected = Defaults("/opt/pelo/");
  EXPECT_EQ(std::memcmp(&image, &expected, sizeof image), 0);
  std::string ext;
  DefaultNcExtension(0, ext);
  EXPECT_EQ(ext, ".TXT");
  ProgramFolder = savedFolder;
}

}  // namespace
}  // namespace pelo
