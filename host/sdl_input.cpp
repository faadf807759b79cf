/*
 * Turns one SDL event at a time into Win32-style messages. Translate sorts events by type: key
 * events go to Key, which takes virtual key and scan code from the two lookup functions and adds
 * characters that text input does not deliver; typed text goes to Text; mouse events are built in
 * place. Modifiers, held buttons and the pointer position are remembered between events, so events
 * must be fed in the order they occurred: the last key event's modifiers decide how later text and
 * mouse events are reported.
 */
#include "host/sdl_input.h"

#include "host/font.h"
#include "host/utf8.h"

namespace pelo {

namespace {

// Shift may be held as well, but Ctrl may not. The right Alt does not count, because many layouts
// use it (AltGr) to type ordinary characters, which must arrive as text.
bool LeftAltOnly(std::uint16_t mods) {
  return (mods & KMOD_LALT) && !(mods & KMOD_CTRL);
}
// Either Alt rules this out: Ctrl with Alt can stand for AltGr, whose characters must not be taken
// for control characters.
bool CtrlOnly(std::uint16_t mods) {
  return (mods & KMOD_CTRL) && !(mods & KMOD_ALT);
}

// The modifier bit a key itself controls, or 0, so that Key can set or clear it on that key's
// press or release.
std::uint16_t ModOfKey(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_LSHIFT:
      return KMOD_LSHIFT;
    case SDL_SCANCODE_RSHIFT:
      return KMOD_RSHIFT;
    case SDL_SCANCODE_LCTRL:
      return KMOD_LCTRL;
    case SDL_SCANCODE_RCTRL:
      return KMOD_RCTRL;
    case SDL_SCANCODE_LALT:
      return KMOD_LALT;
    case SDL_SCANCODE_RALT:
      return KMOD_RALT;
    default:
      return 0;
  }
}

}  // namespace

// Works from the physical key, so the layout does not matter. The extended flag carries meaning,
// since the cursor block and the keypad share numbers: Home is 0x47 extended, keypad 7 is 0x47
// plain. A key with no entry gives code 0.
SetOneScanCode ScanCodeOfSdl(SDL_Scancode sc) {
  static constexpr unsigned char kLetters[26] = {
      0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
      0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return {kLetters[sc - SDL_SCANCODE_A], false};
  // SDL counts 1 to 9 and then 0, and so do the codes: 1 gives 2, and 0 gives 2 + 9 = 11.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) return {2 + (sc - SDL_SCANCODE_1), false};
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10)
    return {0x3B + (sc - SDL_SCANCODE_F1), false};
  switch (sc) {
    case SDL_SCANCODE_RETURN:
      return {0x1C, false};
    case SDL_SCANCODE_ESCAPE:
      return {0x01, false};
    case SDL_SCANCODE_BACKSPACE:
      return {0x0E, false};
    case SDL_SCANCODE_TAB:
      return {0x0F, false};
    case SDL_SCANCODE_SPACE:
      return {0x39, false};
    case SDL_SCANCODE_MINUS:
      return {0x0C, false};
    case SDL_SCANCODE_EQUALS:
      return {0x0D, false};
    case SDL_SCANCODE_LEFTBRACKET:
      return {0x1A, false};
    case SDL_SCANCODE_RIGHTBRACKET:
      return {0x1B, false};
    case SDL_SCANCODE_BACKSLASH:
      return {0x2B, false};
    case SDL_SCANCODE_NONUSHASH:
      return {0x2B, false};
    case SDL_SCANCODE_SEMICOLON:
      return {0x27, false};
    case SDL_SCANCODE_APOSTROPHE:
      return {0x28, false};
    case SDL_SCANCODE_GRAVE:
      return {0x29, false};
    case SDL_SCANCODE_COMMA:
      return {0x33, false};
    case SDL_SCANCODE_PERIOD:
      return {0x34, false};
    case SDL_SCANCODE_SLASH:
      return {0x35, false};
    case SDL_SCANCODE_NONUSBACKSLASH:
      return {0x56, false};
    case SDL_SCANCODE_CAPSLOCK:
      return {0x3A, false};
    case SDL_SCANCODE_F11:
      return {0x57, false};
    case SDL_SCANCODE_F12:
      return {0x58, false};
    case SDL_SCANCODE_PRINTSCREEN:
      return {0x37, true};
    case SDL_SCANCODE_SCROLLLOCK:
      return {0x46, false};
    case SDL_SCANCODE_PAUSE:
      return {0x45, false};
    case SDL_SCANCODE_INSERT:
      return {0x52, true};
    case SDL_SCANCODE_HOME:
      return {0x47, true};
    case SDL_SCANCODE_PAGEUP:
      return {0x49, true};
    case SDL_SCANCODE_DELETE:
      return {0x53, true};
    case SDL_SCANCODE_END:
      return {0x4F, true};
    case SDL_SCANCODE_PAGEDOWN:
      return {0x51, true};
    case SDL_SCANCODE_RIGHT:
      return {0x4D, true};
    case SDL_SCANCODE_LEFT:
      return {0x4B, true};
    case SDL_SCANCODE_DOWN:
      return {0x50, true};
    case SDL_SCANCODE_UP:
      return {0x48, true};
    case SDL_SCANCODE_NUMLOCKCLEAR:
      return {0x45, true};
    case SDL_SCANCODE_KP_DIVIDE:
      return {0x35, true};
    case SDL_SCANCODE_KP_MULTIPLY:
      return {0x37, false};
    case SDL_SCANCODE_KP_MINUS:
      return {0x4A, false};
    case SDL_SCANCODE_KP_PLUS:
      return {0x4E, false};
    case SDL_SCANCODE_KP_ENTER:
      return {0x1C, true};
    case SDL_SCANCODE_KP_1:
      return {0x4F, false};
    case SDL_SCANCODE_KP_2:
      return {0x50, false};
    case SDL_SCANCODE_KP_3:
      return {0x51, false};
    case SDL_SCANCODE_KP_4:
      return {0x4B, false};
    case SDL_SCANCODE_KP_5:
      return {0x4C, false};
    case SDL_SCANCODE_KP_6:
      return {0x4D, false};
    case SDL_SCANCODE_KP_7:
      return {0x47, false};
    case SDL_SCANCODE_KP_8:
      return {0x48, false};
    case SDL_SCANCODE_KP_9:
      return {0x49, false};
    case SDL_SCANCODE_KP_0:
      return {0x52, false};
    case SDL_SCANCODE_KP_PERIOD:
      return {0x53, false};
    case SDL_SCANCODE_LCTRL:
      return {0x1D, false};
    case SDL_SCANCODE_LSHIFT:
      return {0x2A, false};
    case SDL_SCANCODE_LALT:
      return {0x38, false};
    case SDL_SCANCODE_LGUI:
      return {0x5B, true};
    case SDL_SCANCODE_RCTRL:
      return {0x1D, true};
    case SDL_SCANCODE_RSHIFT:
      return {0x36, false};
    case SDL_SCANCODE_RALT:
      return {0x38, true};
    case SDL_SCANCODE_RGUI:
      return {0x5C, true};
    case SDL_SCANCODE_APPLICATION:
      return {0x5D, true};
    default:
      return {};
  }
}

// Letters and digits follow the keyboard layout through the keycode; the other keys go by physical
// position. On a French layout the key where a US keyboard has Q reports 'a' and so gives 'A',
// while its scan code stays that of Q.
std::uint32_t VirtualKeyOfSdl(const SDL_Keysym& key, bool numLock) {
  const SDL_Keycode kc = key.sym;
  if (kc >= 'a' && kc <= 'z') return static_cast<std::uint32_t>(kc - 'a' + 'A');
  if (kc >= '0' && kc <= '9') return static_cast<std::uint32_t>(kc);
  const SDL_Scancode sc = key.scancode;
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return VK_F1 + (sc - SDL_SCANCODE_F1);
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_PERIOD) {
    // Keypad digits 1..9, 0 and the point; without NumLock the cursor keys.
    static constexpr std::uint32_t kMoves[11] = {VK_END,   VK_DOWN,   VK_NEXT,  VK_LEFT,
                                                 0x0C,     VK_RIGHT,  VK_HOME,  VK_UP,
                                                 VK_PRIOR, VK_INSERT, VK_DELETE};
    // Both tables follow SDL's order, in which 0 comes after 9: keypad 0 has index 9 and gives
    // 0x60 with NumLock on, VK_INSERT with it off.
    static constexpr std::uint32_t kDigits[11] = {0x61, 0x62, 0x63, 0x64, 0x65,      0x66,
                                                  0x67, 0x68, 0x69, 0x60, VK_DECIMAL};
    const int i = sc - SDL_SCANCODE_KP_1;
    return numLock ? kDigits[i] : kMoves[i];
  }
  switch (sc) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return VK_RETURN;
    case SDL_SCANCODE_ESCAPE:
      return VK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE:
      return VK_BACK;
    case SDL_SCANCODE_TAB:
      return VK_TAB;
    case SDL_SCANCODE_SPACE:
      return VK_SPACE;
    case SDL_SCANCODE_HOME:
      return VK_HOME;
    case SDL_SCANCODE_END:
      return VK_END;
    case SDL_SCANCODE_PAGEUP:
      return VK_PRIOR;
    case SDL_SCANCODE_PAGEDOWN:
      return VK_NEXT;
    case SDL_SCANCODE_LEFT:
      return VK_LEFT;
    case SDL_SCANCODE_RIGHT:
      return VK_RIGHT;
    case SDL_SCANCODE_UP:
      return VK_UP;
    case SDL_SCANCODE_DOWN:
      return VK_DOWN;
    case SDL_SCANCODE_INSERT:
      return VK_INSERT;
    case SDL_SCANCODE_DELETE:
      return VK_DELETE;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
      return VK_SHIFT;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
      return VK_CONTROL;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
      return VK_MENU;
    case SDL_SCANCODE_PAUSE:
      return VK_PAUSE;
    case SDL_SCANCODE_CAPSLOCK:
      return VK_CAPITAL;
    case SDL_SCANCODE_NUMLOCKCLEAR:
      return VK_NUMLOCK;
    case SDL_SCANCODE_SCROLLLOCK:
      return VK_SCROLL;
    case SDL_SCANCODE_KP_MULTIPLY:
      return VK_MULTIPLY;
    case SDL_SCANCODE_KP_PLUS:
      return VK_ADD;
    case SDL_SCANCODE_KP_MINUS:
      return VK_SUBTRACT;
    case SDL_SCANCODE_KP_DIVIDE:
      return VK_DIVIDE;
    default:
      return VK_OEM_1;  // the punctuation keys; nothing switches on them
  }
}

// Combines the held buttons with Shift and Ctrl as of the last key event, since mouse events
// update no modifiers.
std::uint32_t SdlInputTranslator::MouseFlags() const {
  std::uint32_t f = buttons_;
  if (mods_ & KMOD_SHIFT) f |= MK_SHIFT;
  if (mods_ & KMOD_CTRL) f |= MK_CONTROL;
  return f;
}

// Sends the key message first and then, for a press only, at most one character message with the
// same lParam. mods_ must be brought up to date before the virtual key, the message kind and the
// character are chosen from it.
void SdlInputTranslator::Key(const SDL_KeyboardEvent& k, SdlTranslation& t) {
  const bool down = k.type == SDL_KEYDOWN;
  const std::uint16_t own = ModOfKey(k.keysym.scancode);
  // The event's modifier state replaces the remembered one; then the key's own bit is forced to
  // match the press or release, whether or not the event already counted it.
  mods_ = static_cast<std::uint16_t>(k.keysym.mod);
  if (down)
    mods_ |= own;
  else
    mods_ &= static_cast<std::uint16_t>(~own);
  const bool alt = (mods_ & KMOD_LALT) != 0 || (down && own == KMOD_LALT);
  const SetOneScanCode scan = ScanCodeOfSdl(k.keysym.scancode);
  const std::uint32_t vk = VirtualKeyOfSdl(k.keysym, (mods_ & KMOD_NUM) != 0);
  // Each auto-repeat is its own message with count 1. The previous-state argument is true for a
  // release and for a repeated press, false for a first press.
  const std::intptr_t lParam =
      MakeKeyLParam(1, scan.code, scan.extended, alt, down ? k.repeat != 0 : true, !down);
  // Alt together with Ctrl does not make a system key. Left Alt pressed alone gives WM_SYSKEYDOWN;
  // on its release its bit is already cleared, so WM_KEYUP follows.
  const bool sys = alt && !(mods_ & KMOD_CTRL);
  t.messages.push_back({nullptr,
                        down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP),
                        vk, lParam});
  if (!down) return;
  // The characters that SDL's text input does not deliver.
  const SDL_Keycode kc = k.keysym.sym;
  if (LeftAltOnly(mods_)) {
    // Function and cursor keys have keycodes far above this range, Enter and Escape lie below it,
    // and Delete is 0x7F. Alt+F passes and sends 'f' (0x66).
    if (kc >= 0x20 && kc <= 0xFF && kc != 0x7F) {
      t.messages.push_back({nullptr, WM_SYSCHAR, static_cast<std::uintptr_t>(kc), lParam});
    }
    return;
  }
  int ch = 0;
  // Ctrl+C gives 3. Ctrl with Enter, Escape, Backspace or Tab falls through to the tests below and
  // gives the same character as without Ctrl.
  if (CtrlOnly(mods_) && kc >= 'a' && kc <= 'z')
    ch = kc - 'a' + 1;
  else if (vk == VK_RETURN)
    ch = 13;
  else if (vk == VK_ESCAPE)
    ch = 27;
  else if (vk == VK_BACK)
    ch = 8;
  else if (vk == VK_TAB)
    ch = 9;
  if (ch) t.messages.push_back({nullptr, WM_CHAR, static_cast<std::uintptr_t>(ch), lParam});
}

// One event may hold several characters, and each becomes its own WM_CHAR. Their lParam is just a
// repeat count of 1, as text events name no key.
void SdlInputTranslator::Text(const char* utf8, SdlTranslation& t) {
  // Text typed with the left Alt or with Ctrl came as key down already.
  if (LeftAltOnly(mods_) || CtrlOnly(mods_)) return;
  const std::string_view text(utf8);
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = 0xFFFD;
    const int len = DecodeUtf8(text, i, cp);
    // A length of zero or less still moves on by one byte, so malformed text cannot stall the
    // loop.
    i += len > 0 ? static_cast<std::size_t>(len) : 1;
    const int ansi = UnicodeToAnsi(cp);
    // Control characters are dropped here because Key sends the ones it supports; letting them
    // through could deliver them twice.
    if (ansi >= 0x20 && ansi != 0x7F) {
      t.messages.push_back({nullptr, WM_CHAR, static_cast<std::uintptr_t>(ansi), 1});
    }
  }
}

SdlTranslation SdlInputTranslator::Translate(const SDL_Event& e) {
  SdlTranslation t;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(e.key, t);
      break;
    case SDL_TEXTINPUT:
      Text(e.text.text, t);
      break;
    case SDL_MOUSEMOTION:
      x_ = e.motion.x;
      y_ = e.motion.y;
      t.messages.push_back({nullptr, WM_MOUSEMOVE, MouseFlags(), MakeLParam(x_, y_)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      std::uint32_t flag = 0, msgDown = 0, msgUp = 0;
      switch (e.button.button) {
        case SDL_BUTTON_LEFT:
          flag = MK_LBUTTON, msgDown = WM_LBUTTONDOWN, msgUp = WM_LBUTTONUP;
          break;
        case SDL_BUTTON_RIGHT:
          flag = MK_RBUTTON, msgDown = WM_RBUTTONDOWN, msgUp = WM_RBUTTONUP;
          break;
        case SDL_BUTTON_MIDDLE:
          flag = MK_MBUTTON, msgDown = WM_MBUTTONDOWN, msgUp = WM_MBUTTONUP;
          break;
        default:
          return t;
      }
      // The button state changes before MouseFlags reads it, as Win32 expects: a left press
      // carries MK_LBUTTON, its release does not.
      if (down)
        buttons_ |= flag;
      else
        buttons_ &= ~flag;
      x_ = e.button.x;
      y_ = e.button.y;
      t.messages.push_back({nullptr, down ? msgDown : msgUp, MouseFlags(), MakeLParam(x_, y_)});
      break;
    }
    case SDL_MOUSEWHEEL: {
      int notches = e.wheel.y;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches == 0) break;
      // The signed distance fills the upper half of wParam: one notch towards the user is -120,
      // stored as 0xFF88, which makes 0xFF880000 before the flags are added.
      const std::uint32_t delta =
          static_cast<std::uint16_t>(static_cast<std::int16_t>(notches * 120));
      t.messages.push_back(
          {nullptr, WM_MOUSEWHEEL, (delta << 16) | MouseFlags(), MakeLParam(x_, y_)});
      break;
    }
    case SDL_QUIT:
      t.messages.push_back({nullptr, WM_CLOSE, 0, 0});
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          t.messages.push_back({nullptr, WM_CLOSE, 0, 0});
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          t.resized = true;
          t.width = e.window.data1;
          t.height = e.window.data2;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          t.exposed = true;
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
  return t;
}

}  // namespace pelo
