#pragma once
// The heap block an import may hold between commands; empty at start-up,
// released by FreeImportBuffer at reset and shutdown.
#include <cstdint>
#include <memory>

namespace pelo {

inline std::unique_ptr<std::uint8_t[]> ImportBuffer;

}  // namespace pelo
