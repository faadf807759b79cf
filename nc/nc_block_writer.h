#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "nc/nc_writer_state.h"

namespace pelo {

// Appends a text to the program unchanged (a raw line brings its own CR LF).
void NcBufferAppend(NcWriterState& st, std::string_view text);
// A raw line: the text and CR LF, without a block number.
void NcWriteRawLine(NcWriterState& st, std::string_view text);
// Calls piece for each piece of a row's text split at "|"; an empty text,
// or the empty rest after a last "|", has none.
template <class F>
void NcForEachPiece(std::string_view text, F&& piece) {
  while (!text.empty()) {
    const std::size_t bar = text.find('|');
    piece(text.substr(0, bar));
    if (bar == std::string_view::npos) return;
    text.remove_prefix(bar + 1);
  }
}
// Writes the filled part of the buffer to the program file.
void NcBufferFlush(NcWriterState& st);
// The block end of the run's dialect.
void NcBlockEnd(const NcWriterState& st, std::string& text);
// The block-number word of the next block (empty when it carries none).
void NcBlockNumberWord(NcWriterState& st, std::string& text);
// One block: number word, text without its first leading blank, block end.
void NcWriteBlock(NcWriterState& st, std::string_view text);
// The same block of two or three parts joined, without joining them first
// (the leading blank dropped is the first one of the joined text).
void NcWriteBlock(NcWriterState& st, std::string_view head, std::string_view tail);
void NcWriteBlock(NcWriterState& st, std::string_view a, std::string_view b, std::string_view c);
// A block of a head that starts with no blank, words and a tail that ends
// with the block end, each as it stands.
void NcWriteEndedBlock(NcWriterState& st, std::string_view head, std::string_view words,
                       std::string_view tail);
void NcWriteBlockUpper(NcWriterState& st, std::string_view text);
// Every line of a text file as a block; nothing when the file is missing.
void NcCopyTextFile(NcWriterState& st, const std::string& fileName);
// True when the user pressed Esc and confirmed the abort.
bool NcEscAbortRequested();

}  // namespace pelo
