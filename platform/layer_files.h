#pragma once

#include <cstdint>
#include <string>

#include "platform/drawing_state.h"
#include "platform/file_state.h"

namespace pelo {

// Drawing layer n folded into 0..PenMaxIndex ("Layer<n>.TMP"); tool-path
// layers ("WLayer<n>.TMP", the number cut to 4 characters) and relief
// tool-path layers ("PLayer<n>.TMP") by the number as given. All in the
// program folder.
void LayerFileName(int layer, std::string& name);
void WLayerFileName(std::int32_t number, std::string& name);
void PLayerFileName(std::int32_t number, std::string& name);
void CurrentLayerFileName(std::string& name);
std::string LayerFileName(int layer);

// Family 0 drawing layers, 1 tool-path layers 0..15, 2 relief tool-path
// layers 0..15: true as soon as one file exists and holds a record.
bool LayerFilesHaveData(int family);
void LayerRecordCountsRefresh();
std::int32_t LayerRecordCountTotal();
void CurrentLayerCountRefresh();
// Erases every *.TMR file of the current folder whose name holds "RO"
// (capital letters, as stored).
void DeleteRoTmrFiles();

}  // namespace pelo
