/*
 * Checks keyboard, mouse and close handling by giving a headless window the same input as Win32
 * messages and as SDL events and reading it back through the program's own calls. Queued input
 * takes effect when something pumps it: KeyPressed, ReadKey, ReadMouse and PollMouse do so on
 * their way, and PumpMessages does it alone. Keys collect in a buffer of 16, while the mouse calls
 * publish one look at the buttons and position at a time. The later tests cover waiting, closing
 * and quitting, where the outcome also depends on the global exit hook.
 */
#include "platform/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "host/messages.h"
#include "platform/main_window.h"
#include "platform/program_halt.h"
#include "tests/support/headless_screen.h"

namespace pelo {
namespace {

using test::HeadlessScreen;
using test::SdlKey;
using test::SdlMouseButton;
using test::SdlMouseMotion;
using test::SdlText;

// Asks KeyPressed before each read, because ReadKey would wait on an empty buffer. A special key
// fills two entries, a 0 and then its number, so a single Home comes back as 0, 71.
std::vector<int> ReadAllKeys() {
  std::vector<int> codes;
  while (KeyPressed()) codes.push_back(ReadKey());
  return codes;
}

// Builds the lParam of a key-down message. The repeat count is 1, wasDown marks the repeats of a
// held key, and the final false says that the key is not being released.
std::intptr_t Key(int scan, bool extended = false, bool alt = false, bool wasDown = false) {
  return MakeKeyLParam(1, scan, extended, alt, wasDown, false);
}
// A release always has the key down before it, so both the previous-state and the release flag are
// set.
std::intptr_t KeyUp(int scan, bool extended = false) {
  return MakeKeyLParam(1, scan, extended, false, true, true);
}

// One input, once as the Win32 messages the system delivers and once as the
// SDL events the real window receives; both must give the same key codes.
struct KeyCase {
  const char* name;
  std::function<void(HeadlessWindow&)> messages;
  std::function<void(HeadlessWindow&)> sdl;
  // The codes in the order ReadKey gives them; an empty list means that the input must be ignored.
  std::vector<int> codes;
};

std::vector<KeyCase> KeyCases() {
  return {
      {"Ctrl+Home",
       [](HeadlessWindow& w) {
         // Pressing Ctrl gives no code of its own, but it changes what Home gives: 254 in place of
         // 71. The releases that follow add nothing.
         w.QueueMessage(WM_KEYDOWN, VK_CONTROL, Key(0x1D));
         w.QueueMessage(WM_KEYDOWN, VK_HOME, Key(0x47, true));
         w.QueueMessage(WM_KEYUP, VK_HOME, KeyUp(0x47, true));
         w.QueueMessage(WM_KEYUP, VK_CONTROL, KeyUp(0x1D));
       },
       [](HeadlessWindow& w) {
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_NONE, true));
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_HOME, SDLK_HOME, KMOD_LCTRL, true));
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_HOME, SDLK_HOME, KMOD_LCTRL, false));
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL, false));
       },
       {0, 254}},
      {"Ctrl+End",
       [](HeadlessWindow& w) {
         w.QueueMessage(WM_KEYDOWN, VK_CONTROL, Key(0x1D));
         w.QueueMessage(WM_KEYDOWN, VK_END, Key(0x4F, true));
       },
       [](HeadlessWindow& w) {
         // The right Ctrl key is used here and the left one in the case before, so either side has
         // to count.
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_NONE, true));
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_END, SDLK_END, KMOD_RCTRL, true));
       },
       {0, 255}},
      {"Home",
       [](HeadlessWindow& w) { w.QueueMessage(WM_KEYDOWN, VK_HOME, Key(0x47, true)); },
       [](HeadlessWindow& w) {
         // SDL names the key and not the PC scan code, so the window has to arrive at 0x47, which
         // is the 71 expected.
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, true));
       },
       {0, 71}},
      {"keypad 7 without NumLock",
       [](HeadlessWindow& w) { w.QueueMessage(WM_KEYDOWN, VK_HOME, Key(0x47)); },
       [](HeadlessWindow& w) {
         // Without NumLock the keypad key acts as Home. In the messages it differs from the
         // separate Home key just by the missing extended flag, and both give the same code.
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NONE, true));
       },
       {0, 71}},
      {"keypad 7 with NumLock",
       [](HeadlessWindow& w) {
         // With NumLock on, the key-down adds no code; the character message after it gives the
         // single '7'.
         w.QueueMessage(WM_KEYDOWN, 0x67, Key(0x47));
         w.QueueMessage(WM_CHAR, '7', Key(0x47));
       },
       [](HeadlessWindow& w) {
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM, true));
         w.FeedSdlEvent(SdlText("7"));
       },
       {'7'}},
      {"cursor keys and Del",
       [](HeadlessWindow& w) {
         // The second code of each pair is the scan code in decimal: 0x48 is 72, 0x51 is 81 and
         // 0x53 is 83.
         w.QueueMessage(WM_KEYDOWN, VK_UP, Key(0x48, true));
         w.QueueMessage(WM_KEYDOWN, VK_NEXT, Key(0x51, true));
         w.QueueMessage(WM_KEYDOWN, VK_DELETE, Key(0x53, true));
       },
       [](HeadlessWindow& w) {
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, true));
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, true));
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, true));
       },
       {0, 72, 0, 81, 0, 83}},
      {"Alt+z",
       [](HeadlessWindow& w) {
         w.QueueMessage(WM_SYSKEYDOWN, VK_MENU, Key(0x38, false, true));
         // The key-down adds nothing; the code comes from WM_SYSCHAR as 0 and the scan code 0x2C,
         // which is 44. The letter itself does not appear.
         w.QueueMessage(WM_SYSKEYDOWN, 'Z', Key(0x2C, false, true));
         w.QueueMessage(WM_SYSCHAR, 'z', Key(0x2C, false, true));
       },
       [](HeadlessWindow& w) {
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_NONE, true));
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_Z, SDLK_z, KMOD_LALT, true));
         w.FeedSdlEvent(SdlText("z"));  // what X11 adds; it must not count twice
       },
       {0, 44}},
      {"Alt+Z",
       [](HeadlessWindow& w) { w.QueueMessage(WM_SYSCHAR, 'Z', Key(0x2C, false, true)); },
       [](HeadlessWindow& w) {
         // Shift makes no difference together with Alt: the capital letter gives the same 44.
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_Z, SDLK_z, KMOD_LALT | KMOD_LSHIFT, true));
         w.FeedSdlEvent(SdlText("Z"));
       },
       {0, 44}},
      {"Alt+ä",
       [](HeadlessWindow& w) { w.QueueMessage(WM_SYSCHAR, 0xE4, Key(0x28, false, true)); },
       [](HeadlessWindow& w) {
         // Alt with a letter outside a to z gives no code, and the text event that follows must
         // not bring the letter in after all.
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_APOSTROPHE, 0xE4, KMOD_LALT, true));
         w.FeedSdlEvent(SdlText("\xC3\xA4"));
       },
       {}},
      {"Alt+1 and Alt+0",
       [](HeadlessWindow& w) {
         // The digits do not give their scan codes 2 and 11: Alt+1 gives 120 and Alt+0 gives 129.
         w.QueueMessage(WM_SYSCHAR, '1', Key(0x02, false, true));
         w.QueueMessage(WM_SYSCHAR, '0', Key(0x0B, false, true));
       },
       [](HeadlessWindow& w) {
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_1, SDLK_1, KMOD_LALT, true));
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_0, SDLK_0, KMOD_LALT, true));
       },
       {0, 120, 0, 129}},
      {"held F2",
       [](HeadlessWindow& w) {
         // Four key-downs give one code, because a function key counts when it goes down and its
         // repeats are dropped.
         w.QueueMessage(WM_KEYDOWN, VK_F1 + 1, Key(0x3C));
         for (int i = 0; i < 3; ++i)
           w.QueueMessage(WM_KEYDOWN, VK_F1 + 1, Key(0x3C, false, false, true));
       },
       [](HeadlessWindow& w) {
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_F2, SDLK_F2, KMOD_NONE, true));
         for (int i = 0; i < 3; ++i)
           w.FeedSdlEvent(SdlKey(SDL_SCANCODE_F2, SDLK_F2, KMOD_NONE, true, true));
       },
       {0, 60}},
      {"held Down",
       [](HeadlessWindow& w) {
         // A cursor key does repeat: the press and its two repeats give 80 three times, so holding
         // it keeps the movement going.
         w.QueueMessage(WM_KEYDOWN, VK_DOWN, Key(0x50, true));
         for (int i = 0; i < 2; ++i)
           w.QueueMessage(WM_KEYDOWN, VK_DOWN, Key(0x50, true, false, true));
       },
       [](HeadlessWindow& w) {
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, true));
         for (int i = 0; i < 2; ++i)
           w.FeedSdlEvent(SdlKey(SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, true, true));
       },
       {0, 80, 0, 80, 0, 80}},
      {"F9, F10 and Insert",
       [](HeadlessWindow& w) {
         w.QueueMessage(WM_KEYDOWN, VK_F1 + 8, Key(0x43));
         // F10 arrives as a system key message. Neither it nor Insert gives a code, so F9 alone is
         // left with 0x43, which is 67.
         w.QueueMessage(WM_SYSKEYDOWN, VK_F1 + 9, Key(0x44));
         w.QueueMessage(WM_KEYDOWN, VK_INSERT, Key(0x52, true));
       },
       [](HeadlessWindow& w) {
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_F9, SDLK_F9, KMOD_NONE, true));
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, true));
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, true));
       },
       {0, 67}},
      {"letters, German letters and control characters",
       [](HeadlessWindow& w) {
         // Characters above 127 are turned into the DOS code page on the way in: 0xE4 becomes 132,
         // 0xDF 225 and 0xFC 129. Control characters pass unchanged.
         for (int ch : {int{'a'}, 0xE4, 0xDF, 0xFC, 13, 27, 8, 9, 1})
           w.QueueMessage(WM_CHAR, ch, Key(0));
       },
       [](HeadlessWindow& w) {
         // One text event may carry several characters in UTF-8; here four letters come out of
         // seven bytes.
         w.FeedSdlEvent(SdlText("a\xC3\xA4\xC3\x9F\xC3\xBC"));
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, true));
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, true));
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, true));
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, true));
         // Ctrl with a letter gives its place in the alphabet, so Ctrl+A is 1, the same as the
         // control character in the messages.
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, true));
       },
       {'a', 132, 225, 129, 13, 27, 8, 9, 1}},
  };
}

TEST(InputTest, KeyCodesAreTheSameFromMessagesAndFromSdlEvents) {
  for (const KeyCase& c : KeyCases()) {
    for (bool viaSdl : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (viaSdl ? " (SDL)" : " (messages)"));
      // Every pass gets a new screen, because a case may leave a key held: Ctrl+End does not
      // release Ctrl.
      HeadlessScreen screen;
      (viaSdl ? c.sdl : c.messages)(screen.window());
      EXPECT_EQ(ReadAllKeys(), c.codes);
    }
  }
}

TEST(InputTest, SeventeenthKeyIsDroppedWithOneBeep) {
  for (bool viaSdl : {false, true}) {
    SCOPED_TRACE(viaSdl ? "SDL" : "messages");
    HeadlessScreen screen;
    std::vector<int> typed;
    for (int i = 0; i < 17; ++i) {
      // The second element is the closing zero that makes the single letter a string for SdlText.
      const char ch[2] = {static_cast<char>('a' + i), 0};
      if (viaSdl)
        screen.window().FeedSdlEvent(SdlText(ch));
      else
        screen.window().QueueMessage(WM_CHAR, static_cast<std::uintptr_t>(ch[0]), Key(0));
      typed.push_back(ch[0]);
    }
    // Delivers all 17 letters before the first read, so the buffer really overflows.
    PumpMessages();
    EXPECT_EQ(screen.beeps(), 1);
    EXPECT_EQ(KeyBuffer.count, 16);
    std::vector<int> read;
    // Reads exactly the 16 keys that were kept; one more ReadKey would wait for input that is not
    // coming.
    for (int i = 0; i < 16; ++i) read.push_back(ReadKey());
    // The newest key is the one lost: 'a' + 16 is 'q', and the letters a to p stay in order.
    typed.pop_back();
    EXPECT_EQ(read, typed);
    EXPECT_FALSE(KeyPressed());
  }
}

TEST(InputTest, ReadKeyWaitsInTheHostUntilAKeyArrives) {
  HeadlessScreen screen;
  // The manual clock moves only while the host waits, so a loop that spun
  // without waiting would never see the key.
  screen.window().QueueMessageAt(500, WM_CHAR, 'x', Key(0x2D));
  EXPECT_EQ(ReadKey(), 'x');
  EXPECT_GE(screen.clock().NowMs(), 500u);
  // The upper bound shows that the wait ends within 30 ms of the key's arrival at 500.
  EXPECT_LE(screen.clock().NowMs(), 530u);
}

TEST(InputTest, AnIdleWaitLetsTheTestAnswer) {
  HeadlessScreen screen;
  int waits = 0;
  // Called when the window has to wait with nothing queued. The first two calls bring no key, so
  // ReadKey must go on waiting until the third one queues a letter.
  screen.window().onIdle = [&](HeadlessWindow& w) {
    if (++waits == 3) w.QueueMessage(WM_CHAR, 'j', Key(0x24));
  };
  EXPECT_EQ(ReadKey(), 'j');
  EXPECT_EQ(waits, 3);
}

struct MouseCase {
  const char* name;
  std::function<void(HeadlessWindow&)> messages;
  std::function<void(HeadlessWindow&)> sdl;
  // What GetMouseButtons must report: the left button counts 2 and the right one 4, so both give
  // 6. The middle button gives 1, and so does the right button with Shift.
  int buttons;
};

TEST(InputTest, MouseButtonsReadAsTheProgramCountsThem) {
  const MouseCase cases[] = {
      {"left",
       [](HeadlessWindow& w) { w.QueueMessage(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 6)); },
       [](HeadlessWindow& w) { w.FeedSdlEvent(SdlMouseButton(SDL_BUTTON_LEFT, true, 5, 6)); }, 2},
      {"right with Shift",
       [](HeadlessWindow& w) {
         // In the message Shift is a flag beside the button; in the SDL form it has to be
         // remembered from the key event sent before the click.
         w.QueueMessage(WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, MakeLParam(5, 6));
       },
       [](HeadlessWindow& w) {
         w.FeedSdlEvent(SdlKey(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_NONE, true));
         w.FeedSdlEvent(SdlMouseButton(SDL_BUTTON_RIGHT, true, 5, 6));
       },
       1},
      {"both",
       [](HeadlessWindow& w) {
         w.QueueMessage(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 6));
         // The flags name the buttons down at that moment, so the second press carries the left
         // button as well.
         w.QueueMessage(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, MakeLParam(5, 6));
       },
       [](HeadlessWindow& w) {
         w.FeedSdlEvent(SdlMouseButton(SDL_BUTTON_LEFT, true, 5, 6));
         w.FeedSdlEvent(SdlMouseButton(SDL_BUTTON_RIGHT, true, 5, 6));
       },
       6},
      {"middle released",
       [](HeadlessWindow& w) {
         w.QueueMessage(WM_MBUTTONDOWN, MK_MBUTTON, MakeLParam(5, 6));
         w.QueueMessage(WM_MBUTTONUP, 0, MakeLParam(5, 6));
       },
       [](HeadlessWindow& w) {
         w.FeedSdlEvent(SdlMouseButton(SDL_BUTTON_MIDDLE, true, 5, 6));
         w.FeedSdlEvent(SdlMouseButton(SDL_BUTTON_MIDDLE, false, 5, 6));
       },
       1},
      {"moved after a middle release",
       [](HeadlessWindow& w) {
         w.QueueMessage(WM_MBUTTONDOWN, MK_MBUTTON, MakeLParam(5, 6));
         w.QueueMessage(WM_MBUTTONUP, 0, MakeLParam(5, 6));
         // A move that reports no buttons comes after the release. It must not wipe out the press
         // that is still waiting to be seen.
         w.QueueMessage(WM_MOUSEMOVE, 0, MakeLParam(5, 6));
       },
       [](HeadlessWindow& w) {
         w.FeedSdlEvent(SdlMouseButton(SDL_BUTTON_MIDDLE, true, 5, 6));
         w.FeedSdlEvent(SdlMouseButton(SDL_BUTTON_MIDDLE, false, 5, 6));
         w.FeedSdlEvent(SdlMouseMotion(5, 6));
       },
       1},  // the press was not read yet: it is shown once (see below)
  };
  for (const MouseCase& c : cases) {
    for (bool viaSdl : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (viaSdl ? " (SDL)" : " (messages)"));
      HeadlessScreen screen;
      (viaSdl ? c.sdl : c.messages)(screen.window());
      std::int16_t x = 0, y = 0;
      // Has to come first: it takes in the queued input and settles what GetMouseButtons then
      // returns.
      ReadMouse(x, y);
      EXPECT_EQ(GetMouseButtons(), c.buttons);
      EXPECT_EQ(x, 5);
      EXPECT_EQ(y, 6);
    }
  }
}

// A press and its release that arrive before the program looks (a quick
// click, a touchpad tap) read as one look with the button held where it was
// pressed, then as released where the pointer is now.
TEST(InputTest, AQuickClickIsSeenOnceAtItsPressPosition) {
  struct QuickCase {
    const char* name;
    std::function<void(HeadlessWindow&)> feed;
    int buttons;
  };
  const QuickCase cases[] = {
      {"left (messages)",
       [](HeadlessWindow& w) {
         w.QueueMessage(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(5, 6));
         w.QueueMessage(WM_LBUTTONUP, 0, MakeLParam(5, 6));
         // The pointer moves on after the release, so the press position 5, 6 and the present
         // position 9, 9 can be told apart.
         w.QueueMessage(WM_MOUSEMOVE, 0, MakeLParam(9, 9));
       },
       2},
      {"left (SDL)",
       [](HeadlessWindow& w) {
         w.FeedSdlEvent(SdlMouseButton(SDL_BUTTON_LEFT, true, 5, 6));
         w.FeedSdlEvent(SdlMouseButton(SDL_BUTTON_LEFT, false, 5, 6));
         w.FeedSdlEvent(SdlMouseMotion(9, 9));
       },
       2},
      {"middle, then moved (SDL)",
       [](HeadlessWindow& w) {
         w.FeedSdlEvent(SdlMouseButton(SDL_BUTTON_MIDDLE, true, 5, 6));
         w.FeedSdlEvent(SdlMouseButton(SDL_BUTTON_MIDDLE, false, 5, 6));
         w.FeedSdlEvent(SdlMouseMotion(9, 9));
       },
       1},
      {"right (SDL)",
       [](HeadlessWindow& w) {
         w.FeedSdlEvent(SdlMouseButton(SDL_BUTTON_RIGHT, true, 5, 6));
         // Here the release itself carries the new position, without a separate move. The press
         // must keep the position it had.
         w.FeedSdlEvent(SdlMouseButton(SDL_BUTTON_RIGHT, false, 9, 9));
       },
       4},
  };
  for (const QuickCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessScreen screen;
    c.feed(screen.window());
    std::int16_t x = 0, y = 0;
    ReadMouse(x, y);
    EXPECT_EQ(GetMouseButtons(), c.buttons);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
    // The second look uses up the release: no buttons, and the position is the present one.
    ReadMouse(x, y);
    EXPECT_EQ(GetMouseButtons(), 0);
    EXPECT_EQ(x, 9);
    EXPECT_EQ(y, 9);
    // A further look must not bring the click back.
    PollMouse();
    EXPECT_EQ(GetMouseButtons(), 0);
  }
}

TEST(InputTest, TwoQuickClicksInOnePumpAreSeenAsOneAndAHeldPressIsNotRepeated) {
  HeadlessScreen screen;
  screen.window().QueueMessage(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(1, 1));
  PollMouse();
  EXPECT_EQ(GetMouseButtons(), 2);
  // The press was already reported while the button was down, so its release leads straight to 0
  // and not to one more look at the button.
  screen.window().QueueMessage(WM_LBUTTONUP, 0, MakeLParam(1, 1));
  PollMouse();
  EXPECT_EQ(GetMouseButtons(), 0);  // the press was seen while held
  // Two whole clicks arrive before the next look. They merge into one, shown at the position of
  // the later press, x 3.
  screen.window().QueueMessage(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(2, 2));
  screen.window().QueueMessage(WM_LBUTTONUP, 0, MakeLParam(2, 2));
  screen.window().QueueMessage(WM_LBUTTONDOWN, MK_LBUTTON, MakeLParam(3, 3));
  screen.window().QueueMessage(WM_LBUTTONUP, 0, MakeLParam(3, 3));
  PollMouse();
  EXPECT_EQ(GetMouseButtons(), 2);
  EXPECT_EQ(MouseX, 3);
  // No second click is kept back for later, so this look already shows the button released.
  PollMouse();
  EXPECT_EQ(GetMouseButtons(), 0);
}

TEST(InputTest, WheelAndModifierFlags) {
  HeadlessScreen screen;
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // One notch towards the user; Win32 counts 120 for a notch, so WheelDelta becomes -120.
  wheel.wheel.y = -1;
  screen.window().FeedSdlEvent(wheel);
  screen.window().FeedSdlEvent(SdlKey(SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_NONE, true));
  PollMouse();
  EXPECT_EQ(WheelDelta, -120);
  // The two functions answer the negative question, so false means that Ctrl is held.
  EXPECT_FALSE(CtrlNotHeld());
  EXPECT_TRUE(ShiftNotHeld());
  // The modifier state follows the key events, so the release has to be pumped by the next
  // PollMouse before the answer changes.
  screen.window().FeedSdlEvent(SdlKey(SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL, false));
  PollMouse();
  EXPECT_TRUE(CtrlNotHeld());
}

// Stands outside the test so that the hook's lambda can set it without capturing anything.
bool closeHookRan = false;

TEST(InputTest, CloseRunsTheExitHookAndIsIgnoredWithoutOne) {
  HeadlessScreen screen;
  screen.window().QueueMessage(WM_CLOSE);
  PumpMessages();  // no hook installed: nothing happens
  // With no hook the close request must leave the window standing, unlike the default handling of
  // WM_CLOSE, which destroys it.
  EXPECT_FALSE(screen.window().Destroyed());
  closeHookRan = false;
  ExitHook = [] { closeHookRan = true; };
  // The lambda is called on the spot to build the SDL close event, so this half checks the SDL
  // path and the first half the message path.
  screen.window().FeedSdlEvent([] {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    return e;
  }());
  PumpMessages();
  EXPECT_TRUE(closeHookRan);
}

TEST(InputDeathTest, QuitMessageEndsWithCode255ThroughTheExitHook) {
  // In this style the child process starts the test program anew and runs just this test, so it
  // does not inherit windows or threads from the tests before.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The whole block runs in the child, which must end with code 255. The text on stderr proves
  // that the hook ran before the exit.
  EXPECT_EXIT(
      {
        HeadlessScreen screen;
        ExitHook = [] { std::fputs("shutdown ran\n", stderr); };
        MainWindow->Destroy();  // posts the quit message
        PumpMessages();
      },
      testing::ExitedWithCode(255), "shutdown ran");
}

TEST(InputTest, MousePositionIsSetInClientCoordinates) {
  HeadlessScreen screen;
  // The pointer must land on the same numbers inside the window, with no offset for the window's
  // place on the screen.
  SetMousePos(30, 40);
  EXPECT_EQ(screen.window().PointerX(), 30);
  EXPECT_EQ(screen.window().PointerY(), 40);
}

}  // namespace
}  // namespace pelo
