#include "platform/ascii_text.h"

#include <gtest/gtest.h>

namespace pelo {
namespace {

TEST(AsciiText, CaseChangesOnlyTheLettersAToZ) {
  // 0x84 and 0x8E are a-umlaut and A-umlaut of the DOS code page; 0xE4 is
  // a-umlaut in ANSI. None of them may change, whatever the locale.
  EXPECT_EQ(UpperCaseAscii("abz\x84\xE4{}@[1"), "ABZ\x84\xE4{}@[1");
  EXPECT_EQ(LowerCaseAscii("ABZ\x8E\xC4[]`1"), "abz\x8E\xC4[]`1");
}

TEST(AsciiText, TrimsOnlyBlanks) {
  EXPECT_EQ(TrimLeft("  a b  "), "a b  ");
  EXPECT_EQ(TrimRight("  a b  "), "  a b");
  EXPECT_EQ(TrimBlanks("  a b  "), "a b");
  EXPECT_EQ(TrimBlanks("\ta\t"), "\ta\t");
  EXPECT_EQ(TrimBlanks("   "), "");
  EXPECT_EQ(TrimLeft(""), "");
}

TEST(AsciiText, ExtensionOfTheLastPathPartOnly) {
  const struct {
    const char* name;
    const char* extension;
  } cases[] = {
      {"bild.jpg", ".JPG"},         {"ordner.neu/bild", ""}, {"ordner.neu\\bild.Gif", ".GIF"},
      {"a/b.c/d.tar.gz", ".GZ"},    {"keine", ""},           {"punkt.", "."},
      {".versteckt", ".VERSTECKT"},
  };
  for (const auto& c : cases) EXPECT_EQ(UpperExtension(c.name), c.extension) << c.name;
}

}  // namespace
}  // namespace pelo
