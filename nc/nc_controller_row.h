#pragma once

#include "nc/nc_output_settings.h"
#include "platform/nc_output_record.h"

namespace pelo {

// A row of a family table of controllers: the dialect number and the
// controller's row of the controller table, written with the names of its
// fields; a field left out takes its default. The family tables
// (nc_controllers_*.h) are put together into kNcDialectTable. Names are single
// bytes of the Windows code page (0xE9 e acute, 0xD6 and 0xF6 O and o umlaut).
struct NcControllerRow {
  NcDialect Dialect;
  NcDialectInfo Info;
};

}  // namespace pelo
