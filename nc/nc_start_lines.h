#pragma once
// The small writers that the program start, the set-up block and the
// tool-change sequences share: the raw comment lines of the program start,
// the positioning blocks to the tool-change point and the rotary set-up.

#include <string>
#include <string_view>

#include "nc/nc_head_hooks.h"
#include "nc/nc_writer_state.h"

namespace pelo {

// Text that stays inside a comment opened by `opening`: brackets of the
// comment's own kind are turned into the other kind, quotes of a quoted
// text into apostrophes, and line breaks into blanks.
std::string NcCommentText(std::string_view opening, std::string text);
// A program name as the controllers' name forms hold it (BEGIN PGM,
// %_N_..._MPF, %name): letters, digits, '_' and '-'; anything else becomes '_'.
std::string NcProgramName(std::string_view title);

// A double quote, the run's controller name without trailing blanks, a
// double quote and two blanks.
std::string NcQuotedControllerName(const NcWriterState& st);
// Message 222 followed by the wrap diameter right-aligned in 8 characters.
std::string NcDiameterText(const NcWriterState& st);
// opening + text + closing, where the text never holds the comment's own
// brackets: inside round brackets its round ones become square, inside
// square ones its square ones round, and inside "/*" a "*/" loses its end.
std::string NcComment(std::string_view opening, std::string text, std::string_view closing);
// One comment line per tool of the job, between opening and closing, as
// blocks or as raw lines.
void WriteNcToolComments(NcWriterState& st, std::string_view opening, std::string_view closing,
                         bool asBlocks);
// The raw line with the wrap diameter, while wrapping (always for a row
// whose head has the note on every program).
void WriteNcCylinderNote(NcWriterState& st, std::string_view opening, std::string_view closing);

// True when both coordinates of the tool-change point are above -9999.
bool NcStartPositionSet(const NcWriterState& st);
// LastPosition x and y := the job's first move, rounded to the resolution.
void NcTakeFirstMoveAsLast(NcWriterState& st);
// Mode 1 lifts to the safe height and then moves to the tool-change point,
// mode 2 moves and then lifts, mode 0 only moves. Without a tool-change point
// the move goes to the job's first move, which becomes the last position.
void NcWritePositioning(NcWriterState& st, int mode);
inline void NcWritePositioningXY(NcWriterState& st) {
  NcWritePositioning(st, 0);
}
// A rapid XY block to the record (x and y rounded and taken as the last
// position).
void NcWriteRapidXY(NcWriterState& st, PathRecord& rec);
void NcWriteRapidXYFmax(NcWriterState& st, PathRecord& rec);
// "G115 X0" (or "Y0" when X is wrapped), the rotary letter and the cylinder
// radius; nothing without a wrap diameter.
void NcRotarySetup(NcWriterState& st);

}  // namespace pelo
