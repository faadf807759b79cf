/*
 * Checks the filter text and the extension list that BuildFileFilter produces for a dialog type.
 * The filter is what the user sees, and the list is what CheckChosenName tests a name against, so
 * the tests build both and run sample names through Accepted. The first test walks the fixed
 * types, the second covers sets that depend on the caller's extension or a type out of range, and
 * the third pins padding and unlisted extensions.
 */
#include "dialogs/file_filters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/file_dialog.h"
#include "platform/ascii_text.h"
#include "platform/message_texts.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

// Cuts at each separator and adds the rest only when it is not empty, so a closing separator
// yields no extra item: "EPS|*.eps|" gives two items. Empty items between separators are kept.
std::vector<std::string> SplitAt(const std::string& text, char sep) {
  std::vector<std::string> items;
  std::size_t pos = 0;
  for (std::size_t bar; (bar = text.find(sep, pos)) != std::string::npos; pos = bar + 1)
    items.push_back(text.substr(pos, bar - pos));
  if (pos < text.size()) items.push_back(text.substr(pos));
  return items;
}

// A name passes the extension check of a set.
bool Accepted(const std::string& name, const std::string& extensionList) {
  test::MessageBoxCapture boxes;
  std::string n = name;
  // CheckChosenName works on the string itself and leaves it empty when it rejects the name, so a
  // copy goes in.
  CheckChosenName(n, extensionList);
  return !n.empty();
}

class FileFilters : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    OpenMessageTextFile();
  }
  void TearDown() override { CloseMessageTextFile(); }
  test::TempProgramFolder folder;
};

// Every fixed set is a list of description and pattern pairs, every item
// closed by a bar, and every mask its filter shows is accepted by its own
// extension list; the first pair of a multi-type set covers all the others.
TEST_F(FileFilters, EveryFixedSetIsWellFormedAndAcceptsItsOwnMasks) {
  for (std::int16_t type = 1; type <= 28; ++type) {
    // Type 10 builds its set from the caller's extension and is covered by the next test.
    if (type == 10) continue;
    SCOPED_TRACE(type);
    std::string filter, list;
    BuildFileFilter(".XYZ", type, filter, list);
    ASSERT_FALSE(filter.empty());
    EXPECT_EQ(filter.back(), '|');
    const std::vector<std::string> items = SplitAt(filter, '|');
    ASSERT_EQ(items.size() % 2, 0u);
    std::vector<std::string> allMasks;
    for (std::size_t i = 1; i < items.size(); i += 2) {
      for (const std::string& mask : SplitAt(items[i], ';')) {
        ASSERT_EQ(mask.rfind("*.", 0), 0u) << mask;
        const std::string trimmed = LowerCaseAscii(TrimRight(mask));
        // Dropping the star makes a file name from the mask: "*.eps" becomes "C/plan.eps". The
        // trim is needed because type 24 shows "*.nc " with a trailing blank.
        EXPECT_TRUE(Accepted("C/plan" + trimmed.substr(1), list)) << mask << " " << list;
        if (i > 1) allMasks.push_back(trimmed);
      }
    }
    if (items.size() > 2) {
      const std::vector<std::string> first = SplitAt(LowerCaseAscii(items[1]), ';');
      for (const std::string& mask : allMasks)
        EXPECT_NE(std::find(first.begin(), first.end(), mask), first.end()) << mask;
    }
    EXPECT_FALSE(Accepted("plan.zzz", list));
  }
}

TEST_F(FileFilters, SetsBuiltFromTheCallersExtension) {
  struct Case {
    const char* extension;
    std::int16_t type;
    const char* filter;
    const char* list;
  };
  // For type 0 the description is the extension without its dot, cut to three characters, while
  // mask and list keep it whole: ".JPEG" gives "JPE" and "*.JPEG". Type 10 does the same for
  // ".PAM" but turns an empty extension or ".*" into the catch-all set. Types 29 and -1 give that
  // set even for ".SLD".
  const Case cases[] = {
      {".SLD", 0, "SLD|*.SLD|", ".SLD"},
      {".JPEG", 0, "JPE|*.JPEG|", ".JPEG"},
      {".", 0, "|*.|", "."},
      {"", 0, "|*|", ""},
      {".PAM", 10, "PAM|*.PAM|", ".PAM"},
      {"", 10, "*.*|*.*|", ".*  "},
      {".*", 10, "*.*|*.*|", ".*  "},
      {".SLD", 29, "*.*|*.*|", ".*  "},
      {".SLD", -1, "*.*|*.*|", ".*  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.extension) + " " + std::to_string(c.type));
    std::string filter, list;
    BuildFileFilter(c.extension, c.type, filter, list);
    EXPECT_EQ(filter, c.filter);
    EXPECT_EQ(list, c.list);
  }
  std::string filter, list;
  BuildFileFilter(".JPEG", 0, filter, list);
  EXPECT_TRUE(Accepted("a.jpeg", list));
  EXPECT_FALSE(Accepted("a.jpe", list));
  EXPECT_FALSE(Accepted("a.jpg", list));
  BuildFileFilter(".*", 10, filter, list);
  EXPECT_TRUE(Accepted("a.txt", list));
  EXPECT_TRUE(Accepted("a.whatever", list));
}

TEST_F(FileFilters, ListsAcceptMoreThanTheirFiltersShowAndKeepPaddedBlanks) {
  std::string filter, list;
  BuildFileFilter("", 21, filter, list);
  EXPECT_EQ(filter.find("pcx"), std::string::npos);
  EXPECT_TRUE(Accepted("scan.pcx", list));

  BuildFileFilter("", 22, filter, list);
  EXPECT_EQ(filter.find("hrs"), std::string::npos);
  EXPECT_TRUE(Accepted("a.hrs", list));

  // The pattern keeps its trailing blank; the padded list entry still takes
  // ".NC". The descriptions are in the DOS code page.
  BuildFileFilter("", 24, filter, list);
  EXPECT_NE(filter.find("|*.nc |"), std::string::npos);
  EXPECT_NE(filter.find("NC  - NCGraf ISO-St\x81tzp.|"), std::string::npos);
  EXPECT_EQ(list, ".NC .DXF");
  EXPECT_TRUE(Accepted("a.nc", list));
  EXPECT_TRUE(Accepted("a.dxf", list));

  BuildFileFilter("", 9, filter, list);
  EXPECT_EQ(filter, "Postscript Vector EPS, AI|*.eps;*.ai|EPS|*.eps|AI |*.ai|");
  EXPECT_TRUE(Accepted("a.ai", list));
  EXPECT_TRUE(Accepted("a.eps", list));
  // An extension that is just the start of a list entry is refused, here "a" against "ai".
  EXPECT_FALSE(Accepted("a.a", list));
}

}  // namespace
}  // namespace pelo
