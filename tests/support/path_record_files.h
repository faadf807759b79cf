#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/path_record.h"

namespace pelo::test {

// The records of a path file as they are on disk (a cut last record is
// left out), and a path file made of records and optional stray bytes.
std::vector<PathRecord> ReadPathRecords(const std::string& name);
void WritePathRecords(const std::string& name, const std::vector<PathRecord>& records,
                      std::size_t strayBytes = 0);

// Empties the layer files of layers 0 to PenMaxIndex; the records of all
// of them together.
void EmptyLayerFiles();
std::size_t LayerFileRecords();

// "11 10 13 " for a move, a draw and an arc: the type bytes in order.
std::string PathTypes(const std::vector<PathRecord>& records);

}  // namespace pelo::test
