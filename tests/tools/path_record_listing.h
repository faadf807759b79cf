#pragma once
// The "type x y z" listing of a path file that the read subcommands print,
// one line a record.
#include <cstdio>
#include <string>

namespace pelo {

// Lists the records of `pathFile` into the open stream `o`; false when the
// path file does not open.
bool ListPathRecords(std::FILE* o, const std::string& pathFile);
// Lists them into the text file `out`; false when either file does not open
// or the listing is not written whole.
bool ListPathRecordsTo(const std::string& pathFile, const std::string& out);

}  // namespace pelo
