#pragma once

#include <cstdint>
#include <string_view>

namespace pelo {

// Flags of MergeLayerFiles. The three low bits pick the family: 1 the
// tool-path layers WLayer<n>.TMP, 2 the relief tool-path layers
// PLayer<n>.TMP; any other value merges nothing.
constexpr int kMergeFamilyMask = 7;
constexpr int kMergeFamilyToolPaths = 1;
constexpr int kMergeFamilyReliefPaths = 2;
constexpr int kMergeAscending = 8;  // layers 0 up to 15, else 15 down to 0
constexpr int kMergeLayer10Last = 0x10;
constexpr int kMergeAppend = 0x80;  // append to the target instead of creating it
constexpr int kMergeKeepView = 0x100;

// Chains the layer files of a family into target, one block per layer that
// holds more than its tool header: the layer's records with its extents in
// the first four records, closed by one end record.
void MergeLayerFiles(std::string_view target, int flags);

}  // namespace pelo
