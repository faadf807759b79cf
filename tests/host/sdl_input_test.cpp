/*
 * Feeds made-up SDL events to SdlInputTranslator and checks what comes back in the SdlTranslation.
 * Keys and text turn into Windows-style messages, size and expose events set flags, and closing
 * the window becomes WM_CLOSE.
 */
#include "host/sdl_input.h"

#include <gtest/gtest.h>

#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

using test::SdlKey;

TEST(SdlInputTest, KeyMessagesCarryVirtualKeyScanCodeAndStateBits) {
  // The scan code follows the key's position and vk its meaning. Home and keypad 7 share 0x47 and
  // differ in the extended bit; NumLock turns the keypad's VK_HOME into 0x67. On a German keyboard
  // the key at SDL's Y position types z, so vk is 'Z' with scan code 0x15.
  struct Case {
    const char* name;
    SDL_Event event;
    std::uint32_t message;
    std::uint32_t vk;
    int scan;
    bool extended, alt, wasDown, released;
  } cases[] = {
      {"Home", SdlKey(SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, true), WM_KEYDOWN, VK_HOME, 0x47,
       true, false, false, false},
      {"keypad 7, NumLock off", SdlKey(SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NONE, true), WM_KEYDOWN,
       VK_HOME, 0x47, false, false, false, false},
      {"keypad 7, NumLock on", SdlKey(SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM, true), WM_KEYDOWN,
       0x67, 0x47, false, false, false, false},
      {"F2 repeated", SdlKey(SDL_SCANCODE_F2, SDLK_F2, KMOD_NONE, true, true), WM_KEYDOWN,
       VK_F1 + 1, 0x3C, false, false, true, false},
      {"Down released", SdlKey(SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, false), WM_KEYUP, VK_DOWN,
       0x50, true, false, true, true},
      {"Alt+Q on a German keyboard", SdlKey(SDL_SCANCODE_Q, SDLK_q, KMOD_LALT, true), WM_SYSKEYDOWN,
       'Q', 0x10, false, true, false, false},
      {"Z key of a German keyboard", SdlKey(SDL_SCANCODE_Y, SDLK_z, KMOD_NONE, true), WM_KEYDOWN,
       'Z', 0x15, false, false, false, false},
      {"right Ctrl", SdlKey(SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_NONE, true), WM_KEYDOWN,
       VK_CONTROL, 0x1D, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh translator for each case, so no key state can carry over from the case before.
    SdlInputTranslator t;
    const SdlTranslation out = t.Translate(c.event);
    ASSERT_FALSE(out.messages.empty());
    const HostMessage& m = out.messages[0];
    EXPECT_EQ(m.message, c.message);
    EXPECT_EQ(m.wParam, c.vk);
    EXPECT_EQ(m.lParam, MakeKeyLParam(1, c.scan, c.extended, c.alt, c.wasDown, c.released));
  }
}

TEST(SdlInputTest, TextBecomesAnsiCharactersAndUnknownLettersAreDropped) {
  SdlInputTranslator t;
  // The text is UTF-8: E2 82 AC is the euro sign, D0 96 the Cyrillic letter and C3 B6 the ö, so
  // four characters go in and three come out.
  const SdlTranslation out = t.Translate(test::SdlText("a\xE2\x82\xAC\xD0\x96\xC3\xB6"));
  ASSERT_EQ(out.messages.size(), 3u);  // a, euro sign, ö; no Cyrillic letter in ANSI
  EXPECT_EQ(out.messages[0].wParam, 'a');
  EXPECT_EQ(out.messages[1].wParam, 0x80u);
  EXPECT_EQ(out.messages[2].wParam, 0xF6u);
  for (const HostMessage& m : out.messages) EXPECT_EQ(m.message, WM_CHAR);
}

TEST(SdlInputTest, WindowEventsBecomeCloseResizeAndExpose) {
  SdlInputTranslator t;
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = 800;
  e.window.data2 = 600;
  SdlTranslation out = t.Translate(e);
  EXPECT_TRUE(out.resized);
  EXPECT_EQ(out.width, 800);
  // The same event is sent again as another kind; its size fields still hold 800 and 600.
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  EXPECT_TRUE(t.Translate(e).exposed);
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  out = t.Translate(e);
  ASSERT_EQ(out.messages.size(), 1u);
  EXPECT_EQ(out.messages[0].message, WM_CLOSE);
}

}  // namespace
}  // namespace pelo
