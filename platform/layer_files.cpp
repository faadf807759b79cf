#include "platform/layer_files.h"

#include <algorithm>
#include <vector>

#include "platform/disk_helpers.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/program_folder.h"

namespace pelo {

namespace {

std::string Number(std::int32_t n, std::size_t cut) {
  return std::to_string(n).substr(0, cut);
}

}  // namespace

void LayerFileName(int layer, std::string& name) {
  int n = std::max(0, layer) % (PenMaxIndex + 1);
  name = ProgramFolder + "Layer" + Number(n, 12) + ".TMP";
}

std::string LayerFileName(int layer) {
  std::string name;
  LayerFileName(layer, name);
  return name;
}

void WLayerFileName(std::int32_t number, std::string& name) {
  name = ProgramFolder + "WLayer" + Number(number, 4) + ".TMP";
}

void PLayerFileName(std::int32_t number, std::string& name) {
  name = ProgramFolder + "PLayer" + Number(number, 12) + ".TMP";
}

void CurrentLayerFileName(std::string& name) {
  LayerFileName(CurrentLayer, name);
}

bool LayerFilesHaveData(int family) {
  if (family < 0 || family > 2) return false;
  const int last = family == 0 ? PenMaxIndex : 15;
  std::string name;
  for (int n = 0; n <= last; ++n) {
    if (family == 0)
      LayerFileName(n, name);
    else if (family == 1)
      WLayerFileName(n, name);
    else
      PLayerFileName(n, name);
    if (FileExistsEx(name) && DatRecordCount(name) > 0) return true;
  }
  return false;
}

void LayerRecordCountsRefresh() {
  for (int n = 0; n <= PenMaxIndex && n < 51; ++n)
    LayerRecordCount[n] = static_cast<std::int32_t>(FileSizeByName(LayerFileName(n)) / 13);
}

std::int32_t LayerRecordCountTotal() {
  std::int32_t total = 0;
  for (int n = 0; n <= PenMaxIndex && n < 51; ++n) total += LayerRecordCount[n];
  return total;
}

void CurrentLayerCountRefresh() {
  std::string name;
  CurrentLayerFileName(name);
  if (CurrentLayer < 51) LayerRecordCount[CurrentLayer] = DatRecordCount(name);
}

void DeleteRoTmrFiles() {
  SearchRec s;
  std::vector<std::string> doomed;
  for (int r = FileFindFirst("*.TMR", kAttrArchive, s); r == 0; r = FileFindNext(s))
    if (s.name.find("RO") != std::string::npos) doomed.push_back(s.name);
  FileFindClose(s);
  for (const std::string& name : doomed) {
    FileRec f;
    FileAssign(f, name);
    FileErase(f);
  }
}

}  // namespace pelo
