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

void PathExportDefaults(ParPathExport& record) {
  record.Mode = 1;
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
      return ParFillDefaults<ParGeneralOptions, GeneralOptionsDefaults>(bytes, size);
    case kParGuideLinesSection:
    case kParSecondGuideLinesSection:
      return ParFillDefaults<ParGuideLines, GuideLinesDefaults>(bytes, size);
    case kParViewSection:
      return ParFillDefaults<ParViewSettings, ViewSettingsDefaults>(bytes, size);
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
    case kParTextEditorSection:
      return;
    // Two separators meet before the subfolder name, as the stored form has it.
    case kParFolderSection73:
      return WritePath(bytes, size, ParDefaultsFolder() + "/HSchild/");
    case 4:
      return ParFillDefaults<ParSection4, Section4Defaults>(bytes, size);
    case 6:
      return ParFillDefaults<ParSection6, Section6Defaults>(bytes, size);
    case 17:
      return ParFillDefaults<ParSection17, Section17Defaults>(bytes, size);
    case 18:
      return ParFillDefaults<ParSection18, Section18Defaults>(bytes, size);
    case 19:
      return ParFillDefaults<ParSection19, Section19Defaults>(bytes, size);
    case 24:
      return ParFillDefaults<ParSection24, Section24Defaults>(bytes, size);
    case 27:
      return ParFillDefaults<ParSection27, Section27Defaults>(bytes, size);
    case 28:
      return ParFillDefaults<ParSection28, Section28Defaults>(bytes, size);
    case 29:
      return ParFillDefaults<ParSection29, Section29Defaults>(bytes, size);
    case 30:
      return ParFillDefaults<ParSection30, Section30Defaults>(bytes, size);
    case 31:
      return ParFillDefaults<ParSection31, Section31Defaults>(bytes, size);
    case 32:
      return ParFillDefaults<ParSection32, Section32Defaults>(bytes, size);
    case 33:
      return ParFillDefaults<ParSection33, Section33Defaults>(bytes, size);
    case 35:
      return ParFillDefaults<ParSection35, Section35Defaults>(bytes, size);
    case 36:
      return ParFillDefaults<ParSection36, Section36Defaults>(bytes, size);
    case 43:
      return ParFillDefaults<ParSection43, Section43Defaults>(bytes, size);
    case 45:
      return ParFillDefaults<ParSection45, Section45Defaults>(bytes, size);
    case 47:
      return ParFillDefaults<ParSection47, Section47Defaults>(bytes, size);
    case 52:
      return ParFillDefaults<ParSection52, Section52Defaults>(bytes, size);
    case 53:
      return ParFillDefaults<ParSection53, Section53Defaults>(bytes, size);
    case 54:
      return ParFillDefaults<ParSection54, Section54Defaults>(bytes, size);
    case 55:
      return ParFillDefaults<ParSection55, Section55Defaults>(bytes, size);
    case 57:
      return ParFillDefaults<ParSection57, Section57Defaults>(bytes, size);
    case 59:
      return ParFillDefaults<ParSection59, Section59Defaults>(bytes, size);
    case 60:
      return ParFillDefaults<ParSection60, Section60Defaults>(bytes, size);
    case 62:
      return ParFillDefaults<ParSection62, Section62Defaults>(bytes, size);
    case 63:
      return ParFillDefaults<ParSection63, Section63Defaults>(bytes, size);
    case 65:
      return ParFillDefaults<ParSection65, Section65Defaults>(bytes, size);
    case 66:
      return ParFillDefaults<ParSection66, Section66Defaults>(bytes, size);
    case 68:
      return ParFillDefaults<ParSection68, Section68Defaults>(bytes, size);
    case 69:
      return ParFillDefaults<ParPathExport, PathExportDefaults>(bytes, size);
    case 70:
      return ParFillDefaults<ParSection70, Section70Defaults>(bytes, size);
    case 76:
      return ParFillDefaults<ParSection76, Section76Defaults>(bytes, size);
    case 77:
      return ParFillFolderDefaults<ParSection77, Section77Defaults>(bytes, size);
    case 78:
      return ParFillDefaults<ParSection78, Section78Defaults>(bytes, size);
    case 79:
      return ParFillDefaults<ParSection79, Section79Defaults>(bytes, size);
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
