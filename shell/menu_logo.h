#pragma once
// The logo at the right end of the menu bar: the banner picture _PELO.BMP
// of the program folder when there is one, else the program's own logo
// picture. While the logo animation setting is on, the chooser scrolls it
// sideways one column at a time as it waits for the user.
#include <cstdint>

namespace pelo {

inline constexpr const char* kBannerFileName = "_PELO.BMP";
inline constexpr int kLogoWidth = 119, kLogoHeight = 25;

// Draws the logo at LogoX (nothing while LogoX is 0) and, with the
// animation on, cuts it into the columns that the animation moves.
void DrawMenuBarLogo();
void ClearLogoArea();
// The chooser's part: at the start of a wait (draws the logo and starts
// the clock), on every pass, and at the end (the logo back unshifted).
void LogoAnimationStart();
void LogoAnimationStep();
void LogoAnimationStop();
// Forgets the picture and its columns without drawing.
void FreeMenuBarLogo();

// The animation's milliseconds per column for a setting (0 for off).
int LogoAnimationPeriod(std::uint8_t setting);

}  // namespace pelo
