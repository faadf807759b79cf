#pragma once
// The key store that stands in for the system registry: the text file
// REGISTRY.INI in the program folder, one "[key]" line per key followed by
// its "name=value" lines. Keys and names compare without regard to case.
#include <string>
#include <string_view>

namespace pelo {

constexpr const char* kRegistryFileName = "REGISTRY.INI";

// The value of name under key; false (and value empty) when the file, the
// key or the name is missing.
bool RegistryReadString(std::string_view key, std::string_view name, std::string& value);

}  // namespace pelo
