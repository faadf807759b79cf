/*
 * Path files are handled as raw memory images of PathRecord, and the layer helpers go through the
 * same two functions for reading and writing.
 */
#include "tests/support/path_record_files.h"

#include <cstring>

#include "platform/drawing_state.h"
#include "platform/layer_files.h"
#include "tests/support/temp_program_folder.h"

namespace pelo::test {

std::vector<PathRecord> ReadPathRecords(const std::string& name) {
  std::string bytes = readFileBytes(name);
  // The division rounds down: two records and half of a third give two.
  std::vector<PathRecord> records(bytes.size() / sizeof(PathRecord));
  // An empty vector may return a null pointer, which memcpy must not get even for zero bytes.
  if (!records.empty())
    std::memcpy(records.data(), bytes.data(), records.size() * sizeof(PathRecord));
  return records;
}

void WritePathRecords(const std::string& name, const std::vector<PathRecord>& records,
                      std::size_t strayBytes) {
  std::string bytes(records.size() * sizeof(PathRecord), '\0');
  if (!records.empty()) std::memcpy(bytes.data(), records.data(), bytes.size());
  // Fewer stray bytes than one record make a cut last record, which ReadPathRecords drops; a full
  // record's worth would count as one more.
  bytes.append(strayBytes, '\x0A');
  writeFileBytes(name, bytes);
}

void EmptyLayerFiles() {
  for (int layer = 0; layer <= PenMaxIndex; ++layer) WritePathRecords(LayerFileName(layer), {});
}

std::size_t LayerFileRecords() {
  std::size_t n = 0;
  for (int layer = 0; layer <= PenMaxIndex; ++layer)
    n += ReadPathRecords(LayerFileName(layer)).size();
  return n;
}

std::string PathTypes(const std::vector<PathRecord>& records) {
  std::string s;
  for (const PathRecord& r : records) s += std::to_string(r.type) + " ";
  return s;
}

}  // namespace pelo::test
