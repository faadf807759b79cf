#include "nc/nc_path_presteps.h"

#include <filesystem>

namespace pelo {

// Thin form: the target receives the path unrotated.
void RotatePathFile90(const std::string& source, const std::string& target) {
  std::error_code ec;
  std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, ec);
}

// Thin form: the pieces are left unmarked.
void MarkPathPieces(const std::string&, float) {}

}  // namespace pelo
