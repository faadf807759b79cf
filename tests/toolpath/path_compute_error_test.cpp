/*
 * Pins down how a path computation's error code turns into a reaction, made up of a kind of box, a
 * message number and a text. The first test covers box and number, with codes at the edges of
 * ranges; the second covers texts that several codes share.
 */
#include "toolpath/path_compute_error.h"

#include <gtest/gtest.h>

#include <string>

namespace pelo {
namespace {

// A code without a text gives a null pointer, from which a std::string must not be built, so it
// becomes an empty string.
std::string Text(std::int32_t code) {
  const char* t = PathComputeErrorReaction(code).text;
  return t ? t : "";
}

TEST(PathComputeError, ReactionByCode) {
  using B = PathErrorBox;
  // Codes 1000 to 1100 show the number as code plus 10000, while 1101 already falls back to a
  // plain error.
  struct Case {
    std::int32_t code;
    B box;
    std::uint16_t number;
  };
  const Case cases[] = {
      {0, B::kNone, 0},       {-5, B::kNone, 0},        {1, B::kAborted, 0},
      {23, B::kNone, 0},      {53, B::kNone, 0},        {50, B::kNumbered, 8},
      {102, B::kNumbered, 8}, {60, B::kNumbered, 59},   {51, B::kError, 1106},
      {54, B::kError, 685},   {105, B::kMessage, 2330}, {7, B::kMessage, 0},
      {12, B::kMessage, 0},   {200, B::kMessage, 0},    {1000, B::kIo, 11000},
      {1005, B::kIo, 11005},  {1100, B::kIo, 11100},    {1101, B::kError, 0},
      {3, B::kError, 0},
  };
  for (const Case& c : cases) {
    PathErrorReaction r = PathComputeErrorReaction(c.code);
    EXPECT_EQ(r.box, c.box) << c.code;
    EXPECT_EQ(r.number, c.number) << c.code;
  }
}

TEST(PathComputeError, SharedAndFallbackTexts) {
  EXPECT_EQ(Text(6), Text(8));
  EXPECT_EQ(Text(6), Text(11));
  // The literal is split because a hex escape takes in every hex digit that follows, and the next
  // letters, b and e, are such digits.
  EXPECT_EQ(Text(6),
            "HRKORRD : \x9A"
            "berschneidung in Bahn(en)?");
  EXPECT_EQ(Text(103), Text(104));
  EXPECT_EQ(Text(43), "HSCHRAFF : Fehler 23");
  const std::string unknown =
      "wei\xE1"
      "-nicht-Fehler";
  for (int code : {5, 15, 22, 24, 39, 46, 49, 55, 59, 61, 99, 106, 199, 201, 999, 1101, 40000})
    EXPECT_EQ(Text(code), unknown) << code;
  EXPECT_EQ(Text(7).substr(0, 36), "HRKORRD : zuviele Kontrollvektoren!\r");
}

}  // namespace
}  // namespace pelo
