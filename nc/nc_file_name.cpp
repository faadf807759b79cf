#include "nc/nc_file_name.h"

namespace pelo {

// Thin form: without the file dialog the choice is always cancelled.
void ChooseNcFileName(std::string& name, std::size_t, std::uint8_t) {
  name.clear();
}

}  // namespace pelo
