#pragma once
// UTF-8, the encoding of the window system, the clipboard and file names.
#include <cstddef>
#include <string>
#include <string_view>

namespace pelo {

// Appends a code point of the basic plane.
void AppendUtf8(std::string& out, char32_t cp);
// The code point of the sequence at s[i] and the number of its bytes; 0 when
// the bytes there are no complete, valid sequence (cp is then unchanged).
int DecodeUtf8(std::string_view s, std::size_t i, char32_t& cp);

}  // namespace pelo
