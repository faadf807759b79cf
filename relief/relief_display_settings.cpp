/*
 * Supplies the starting values of the display settings and the user palettes, and moves both
 * records to and from the settings image as whole blocks. The two fillers build a default record
 * locally and then copy its bytes out.
 */
#include "relief/relief_display_settings.h"

#include <algorithm>
#include <cstring>

#include "platform/settings_image.h"

namespace pelo {

void ReliefDisplayDefaults(ReliefDisplaySettings& s) {
  std::memset(&s, 0, sizeof s);
  s.value0 = 20;
  s.byte4 = 1;
  s.saveFormat = 1;
  s.displayStyle = kReliefStyleRendered;
  s.slopeContrast = 3;
  s.value8 = 1.0f;
  s.word12 = 800;
  s.word14 = 1;
  s.word81 = -1;
  s.word97 = 1;
}

void UserPaletteDefaults(UserPaletteSection& section) {
  // Clearing first leaves every control that the table omits at 0 and every ramp not inverted.
  std::memset(&section, 0, sizeof section);
  // Seven starting curves: a brightened grey and six tints.
  struct Control {
    int palette, control;
    float value;
  };
  static constexpr Control kControls[] = {
      {0, 4, 100}, {1, 0, 127}, {1, 1, 40},   {1, 2, -127}, {1, 4, 40},
      {2, 2, 127}, {3, 1, 127}, {4, 0, 127},  {4, 1, -127}, {4, 2, -127},
      {5, 0, 127}, {5, 1, 127}, {5, 2, -127}, {6, 0, -127}, {6, 1, 127},
      {6, 2, 127}, {7, 0, 127}, {7, 1, -127}, {7, 2, 127},
  };
  // The row {1, 2, -127} sets the blue control of palette 1 to -127.
  for (const Control& c : kControls) section.palettes[c.palette].controls[c.control] = c.value;
}

void FillReliefDisplaySectionDefaults(std::uint8_t* bytes, std::size_t size) {
  ReliefDisplaySettings s;
  ReliefDisplayDefaults(s);
  // The smaller size wins: a short buffer gets only the record's beginning, and bytes beyond the
  // record stay untouched.
  std::memcpy(bytes, &s, std::min(size, sizeof s));
}

void FillUserPaletteSectionDefaults(std::uint8_t* bytes, std::size_t size) {
  UserPaletteSection s;
  UserPaletteDefaults(s);
  std::memcpy(bytes, &s, std::min(size, sizeof s));
}

ReliefDisplaySettings LoadReliefDisplaySettings() {
  ReliefDisplaySettings s;
  ParGet(kParReliefDisplaySection, &s, sizeof s);
  return s;
}

UserPaletteSection LoadUserPalettes() {
  UserPaletteSection s;
  ParGet(kParUserPaletteSection, &s, sizeof s);
  return s;
}

// Replaces all eight palettes together, so to change one, load the section, edit it and store it
// whole.
void StoreUserPalettes(const UserPaletteSection& section) {
  ParPut(kParUserPaletteSection, &section, sizeof section);
}

}  // namespace pelo
