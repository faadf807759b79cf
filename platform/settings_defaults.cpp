#include "platform/settings_defaults.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/default_only_sections.h"
#include "platform/disk_helpers.h"
#include "platform/general_options.h"
#include "platform/guide_lines.h"
#include "platform/path_sections.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/view_settings.h"

namespace pelo {

namespace {

// Sections in the order the defaults are written; path sections (step 4 of
// the rebuild) are marked by -1 and written as a group.
constexpr int kPathGroup = -1;
constexpr int kDefaultsOrder[] = {
    0,  2,  3,  4,  5,  6,  7,  8,  kPathGroup, 14, 15, 16, 1,  44, 17, 18, 19,
    38, 21, 22, 23, 24, 25, 27, 29, 30,         31, 32, 33, 34, 35, 36, 37, 40,
    41, 42, 43, 45, 46, 28, 47, 48, 52,         53, 54, 55, 56, 57, 58, 59, 60,
    62, 63, 64, 65, 66, 68, 69, 70, 71,         72, 73, 74, 75, 76, 77, 78, 79,
};
constexpr int kFolderSections[] = {9, 10, 11, 12, 13, 26, 20};
constexpr int kEmptyPathSections[] = {39, 49, 50, 51, 61, 67};

std::uint8_t* SectionBytes(int n) {
  return ParImageBytes() + ParSectionOffset(n);
}

void ResetSection(int n) {
  std::vector<std::uint8_t> bytes(ParSectionSize(n));
  ParSectionDefaults(n, bytes.data(), bytes.size());
  ParPut(n, bytes.data(), static_cast<std::uint16_t>(bytes.size()));
}

// The record of a section filled from its defaults routine and copied over
// the section's bytes.
template <typename Record, typename... Params, typename... Args>
void Write(std::uint8_t* bytes, std::size_t size, void (*defaults)(Record&, Params...),
           const Args&... args) {
  if (size != sizeof(Record)) return;
  Record record{};
  defaults(record, args...);
  std::memcpy(bytes, &record, sizeof record);
}

void WritePath(std::uint8_t* bytes, std::size_t size, const std::string& path) {
  if (size != sizeof(ParPathSection)) return;
  ParPathSection record{};
  record.Path.set(path);
  std::memcpy(bytes, &record, sizeof record);
}

}  // namespace

std::string ParDefaultsFolder() {
  std::string folder;
  ExpandPath("", folder);
  return folder;
}

void ParSectionDefaults(int n, std::uint8_t* bytes, std::size_t size) {
  std::memset(bytes, 0, size);
  switch (n) {
    case kParGeneralSection:
      return Write(bytes, size, GeneralOptionsDefaults);
    case kParGuideLinesSection:
    case kParSecondGuideLinesSection:
      return Write(bytes, size, GuideLinesDefaults);
    case kParViewSection:
      return Write(bytes, size, ViewSettingsDefaults);
    case kParDrawingFolderSection:
    case kParPictureFolderSection:
    case kParExportFolderSection:
    case kParFolderSection12:
    case kParReliefFolderSection:
    case kParFolderSection20:
    case kParDrawingFileSection:
      return WritePath(bytes, size, ParDefaultsFolder());
    // Section 34 names an outside text editor found in the system folder of
    // the original platform; there is none here, so it stays empty.
    // Two separators meet before the subfolder name, as the stored form has it.
    case kParFolderSection73:
      return WritePath(bytes, size, ParDefaultsFolder() + "/HSchild/");
    case 4:
      return Write(bytes, size, Section4Defaults);
    case 6:
      return Write(bytes, size, Section6Defaults);
    case 17:
      return Write(bytes, size, Section17Defaults);
    case 18:
      return Write(bytes, size, Section18Defaults);
    case 19:
      return Write(bytes, size, Section19Defaults);
    case 24:
      return Write(bytes, size, Section24Defaults);
    case 27:
      return Write(bytes, size, Section27Defaults);
    case 28:
      return Write(bytes, size, Section28Defaults);
    case 29:
      return Write(bytes, size, Section29Defaults);
    case 30:
      return Write(bytes, size, Section30Defaults);
    case 31:
      return Write(bytes, size, Section31Defaults);
    case 32:
      return Write(bytes, size, Section32Defaults);
    case 33:
      return Write(bytes, size, Section33Defaults);
    case 35:
      return Write(bytes, size, Section35Defaults);
    case 36:
      return Write(bytes, size, Section36Defaults);
    case 43:
      return Write(bytes, size, Section43Defaults);
    case 45:
      return Write(bytes, size, Section45Defaults);
    case 47:
      return Write(bytes, size, Section47Defaults);
    case 52:
      return Write(bytes, size, Section52Defaults);
    case 53:
      return Write(bytes, size, Section53Defaults);
    case 54:
      return Write(bytes, size, Section54Defaults);
    case 55:
      return Write(bytes, size, Section55Defaults);
    case 57:
      return Write(bytes, size, Section57Defaults);
    case 59:
      return Write(bytes, size, Section59Defaults);
    case 60:
      return Write(bytes, size, Section60Defaults);
    case 62:
      return Write(bytes, size, Section62Defaults);
    case 63:
      return Write(bytes, size, Section63Defaults);
    case 65:
      return Write(bytes, size, Section65Defaults);
    case 66:
      return Write(bytes, size, Section66Defaults);
    case 68:
      return Write(bytes, size, Section68Defaults);
    case 69:
      return Write(
          bytes, size, +[](ParPathExport& r) { r.Mode = 1; });
    case 70:
      return Write(bytes, size, Section70Defaults);
    case 76:
      return Write(bytes, size, Section76Defaults);
    case 77:
      return Write(bytes, size, Section77Defaults, ParDefaultsFolder());
    case 78:
      return Write(bytes, size, Section78Defaults);
    case 79:
      return Write(bytes, size, Section79Defaults);
    default:
      // Sections owned above the platform come from the fillers their owners
      // register; a section without one (and every path left empty) stays
      // all zeros.
      if (ParDefaultsFiller fill = ParRegisteredDefaults(n)) fill(bytes, size);
      return;
  }
}

void ParDefaults() {
  std::uint8_t* image = ParImageBytes();
  if (!image) return;
  WorkArea = kDefaultWorkArea;
  std::memset(image, 0, kParTotalSize);
  for (int n : kDefaultsOrder) {
    if (n == kPathGroup) {
      for (int p : kFolderSections) ParSectionDefaults(p, SectionBytes(p), ParSectionSize(p));
      for (int p : kEmptyPathSections) ParSectionDefaults(p, SectionBytes(p), ParSectionSize(p));
      continue;
    }
    ParSectionDefaults(n, SectionBytes(n), ParSectionSize(n));
  }
}

void ParResetIntersectionPoints() {
  ResetSection(37);
}

void ParResetGuideLines() {
  ResetSection(1);
  ResetSection(44);
}

void ParResetTextParams() {
  ResetSection(38);
}

void ParResetScanSettings() {
  ResetSection(8);
}

void ParResetMachine() {
  ResetSection(22);
}

void ParDefaultsPlotter() {
  ResetSection(2);
}

std::uint32_t PenColorToRGB(int pen) {
  auto rgb = [](std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r | g << 8 | b << 16; };
  // Pens 1..14 and their repeats 15..28 and 29..31.
  static const std::uint32_t kCycle[14] = {
      rgb(0, 0, 128),   rgb(0, 128, 0),     rgb(0, 128, 128),   rgb(128, 0, 0),   rgb(128, 0, 128),
      rgb(128, 0, 0),   rgb(192, 192, 192), rgb(128, 128, 128), rgb(0, 0, 255),   rgb(0, 255, 0),
      rgb(0, 255, 255), rgb(255, 0, 0),     rgb(255, 0, 255),   rgb(255, 255, 0),
  };
  if (pen < 1 || pen > 31) return 0;
  return kCycle[(pen - 1) % 14];
}

}  // namespace pelo
