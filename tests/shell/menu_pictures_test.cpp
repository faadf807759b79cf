// Every picture the menus ask for by name is in the built bitmap library:
// the icon of every command of the icon table, the panel's tabs and status
// icons, and the menus' own pictures asked for with a leading "_".
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/bitmap_library.h"
#include "shell/command_icons.h"
#include "shell/menu_screen.h"

namespace pelo {
namespace {

TEST(MenuPictures, EveryNamedPictureIsInTheLibrary) {
  const char* dir = std::getenv("PELO_PROGRAM_DIR");
  ASSERT_NE(dir, nullptr);
  ASSERT_TRUE(LoadBitmapLibraryFile(std::string(dir) + kBitmapLibraryName));
  MenuModuleInit();  // registers the own pictures from the library

  CommandIconEntry table[kCommandIconTableSize];
  BuildCommandIconTable(table);
  std::vector<std::string> names;
  for (int i = 0; i < kCommandIconListSize; ++i) names.push_back(table[i].bitmapName.str());
  for (const char* name :
       {"Abbruch",      "MenDatei1",   "_MenDatei1A", "MenZeichnen3", "_MenZeichnen3A", "MenWBahn1",
        "_MenWBahn1A",  "MenRelief",   "_MenReliefA", "MenRelVTR",    "_MenRelVTRA",    "_LDAktion",
        "_LDFrei",      "_LDGLayer2D", "_LDGLayer3D", "_LDWLayer",    "_LDNotWLayer",   "_LDPLayer",
        "_LDNotPLayer", "_KReiter1_8", "_KReiter5_8", "_PELOLOGO"})
    names.push_back(name);
  for (const std::string& name : names) {
    HostBitmap* bitmap = LoadBitmapByName(name);
    EXPECT_NE(bitmap, nullptr) << name;
    if (!bitmap) continue;
    if (name.rfind("_LD", 0) == 0) {
      EXPECT_EQ(bitmap->width, 25) << name;
      EXPECT_EQ(bitmap->height, 26) << name;
    } else if (name.rfind("_KReiter", 0) == 0) {
      EXPECT_EQ(bitmap->width, 172) << name;
      EXPECT_EQ(bitmap->height, 30) << name;
    } else if (name != "_PELOLOGO") {
      EXPECT_EQ(bitmap->width, 16) << name;
      EXPECT_EQ(bitmap->height, 16) << name;
    }
    delete bitmap;
  }
  // Case does not matter.
  HostBitmap* lower = LoadBitmapByName("oeffnen");
  EXPECT_NE(lower, nullptr);
  delete lower;
  FreeBitmapLibrary();
}

}  // namespace
}  // namespace pelo
