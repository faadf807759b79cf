#include "nc/nc_program_end.h"

#include "nc/nc_block_writer.h"

namespace pelo {

// Thin form: the end code alone; the dialects' end sequences are not written yet.
void WriteNcProgramEnd(NcWriterState& st) {
  NcWriteBlock(st, "M30");
}

}  // namespace pelo
