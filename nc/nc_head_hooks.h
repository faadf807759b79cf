#pragma once
// The pieces of a program head that the controller rows name as hooks: what
// they write depends on the run, not only on the row.

#include "nc/nc_head_forms.h"

namespace pelo {

// The two raw lines that open a Siemens program file.
void WriteNcSiemensFileHeader(NcWriterState& st);
// The user's four header lines (editor shown first), non-empty ones raw.
void WriteNcUserHeaderLines(NcWriterState& st);
// The raw line that names the tool measuring of the machine's head.
void WriteNcMeasuringNote(NcWriterState& st);
// The raw line that names the lathe's work: on the face, or on the shell
// while x is wrapped onto the lathe's z.
void WriteNcLatheFaceNote(NcWriterState& st);

}  // namespace pelo
