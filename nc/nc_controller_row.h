#pragma once

#include "nc/nc_output_settings.h"
#include "platform/nc_output_record.h"

namespace pelo {

// A row of a family table of controllers: the dialect number and what the
// controller table holds for it. The family tables (nc_controllers_*.h) are
// put together into kNcDialectTable. Names are single bytes of the Windows
// code page (0xE9 e acute, 0xD6 and 0xF6 O and o umlaut). A row reads: dialect
// number, then name, extension, tool-change code, block end, block number
// limit, first block number, number form, point mark and steps per
// millimetre; what is left out takes the defaults of NcDialectInfo. After
// the info stand the arc form and the arc word, which the table takes into
// the info.
struct NcControllerRow {
  NcDialect Dialect;
  NcDialectInfo Info;
  NcArcForm Arc = NcArcForm::EndThenRelative;
  NcArcWord ArcWord = NcArcWord::G2;
};

// The comment brackets of a controller that does not write them in round
// brackets; a family file lists them below its rows.
struct NcCommentRow {
  NcDialect Dialect;
  NcCommentMarks Marks;
};

}  // namespace pelo
