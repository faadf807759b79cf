#pragma once
// The library browser behind the file dialog's library button: the files of
// one folder that match the dialog's pattern, shown as twelve previews a
// page (three rows of four), paged with a scroll bar and the wheel; the
// user picks one by its picture.
#include <string>
#include <vector>

#include "dialogs/panels.h"

namespace pelo {

inline constexpr int kLibraryMaxNames = 9999;
inline constexpr int kLibraryPageSize = 12;

// Up to eight extensions of a pattern such as "*.sld;*.lg1", upper case and
// with their dot. "*.*" has none.
std::vector<std::string> LibraryExtensions(const std::string& pattern);
// The names (without folder) of the folder's files whose extension is one
// of the set, ordered by their upper-cased form; equal keys keep the order
// in which they were found.
std::vector<std::string> ListLibraryFiles(const std::string& folder,
                                          const std::vector<std::string>& extensions);
void SortLibraryNames(std::vector<std::string>& names);

// The scroll buttons.
enum LibraryScroll { kLibraryRowUp, kLibraryPageUp, kLibraryPageDown, kLibraryRowDown };
// The first entry shown (1-based) after a scroll button, with the running
// count (the number of names + 1); unchanged unless the page moves in the
// button's direction.
int LibraryScrolled(int first, int count, LibraryScroll button);

// Where the browser's parts lie.
struct LibraryBrowserLayout {
  Panel panel;
  ClickArea boxes[kLibraryPageSize];
  ClickArea scroll[4];
  ClickArea ok, cancel;
};
LibraryBrowserLayout LayOutLibraryBrowser();

// folder ends with its separator. On true chosenName is folder + the chosen
// name cut to capacity; else it is empty.
bool OwnFileSelector(const std::string& folder, const std::string& pattern, std::string& chosenName,
                     std::size_t capacity);
// The file dialog's library routine.
bool FileLibraryCallback(const std::string& folder, const std::string& pattern,
                         std::string& fileName);

}  // namespace pelo
