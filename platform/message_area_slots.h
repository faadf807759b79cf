#pragma once
// The message area of the dialog toolkit as the engines below it reach it:
// the toolkit fills the slots at start-up; an empty slot shows nothing.
#include <cstdint>
#include <string>

#include "platform/slot_state.h"

namespace pelo {

inline void MessageAreaShowPrompt(const std::string& text) {
  if (MessageAreaServices.prompt) MessageAreaServices.prompt(text);
}
inline void MessageAreaClear() {
  if (MessageAreaServices.clear) MessageAreaServices.clear();
}
inline void MessageAreaShowLine(int line, const std::string& text, std::int16_t back,
                                std::int16_t fore) {
  if (MessageAreaServices.line) MessageAreaServices.line(line, text, back, fore);
}
inline void MessageAreaClearIdle() {
  if (MessageAreaServices.clearIdle) MessageAreaServices.clearIdle();
}

}  // namespace pelo
