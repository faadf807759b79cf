#pragma once
// A small panel that edits one text, with the current value shown above
// the field.
#include <string>

namespace pelo {

// value changes only when the panel is left with Enter or OK; it is then
// cut to maxLength characters. The field shows width text cells.
void InputValueDialog(const std::string& caption, const std::string& prompt, std::string& value,
                      int width, int maxLength);

}  // namespace pelo
