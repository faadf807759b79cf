#pragma once
// The layer files as sets: whether a family holds data, record totals, the
// extents of the visible layers, the missing files made at start-up, and
// the grouped reset of the work files.
#include <cstdint>

#include "platform/path_record.h"
#include "vector/document_state.h"

namespace pelo {

// Layer families: 0 drawing layers, 1 tool-path layers, 2 relief tool-path
// layers; other numbers name no file.
bool AnyLayerFileHasData(int family);
std::int32_t LayerRecordTotal(int family);
void CreateMissingLayerFiles();

// Bits 0 and 1 of flags: the family (3 none); bit 7 keeps an empty result,
// otherwise an empty result is the work area.
void GetLayersExtents(std::uint8_t flags, PathBounds2D& box);
void EmptyWLayerFiles();

// Groups of DeleteWorkTempFiles.
enum WorkFileGroup : std::uint32_t {
  kResetIntersections = 0x1,
  kResetDrawing = 0x2,
  kResetProperties = 0x4,
  kResetSelection = 0x8,
  kResetTexts = 0x10,
  kResetUndo = 0x20,
  kResetGuideLines = 0x40,
  kResetFrame = 0x80,
  kResetToolPathLayers = 0x100,
  kResetReliefPathLayers = 0x200,
  kResetLdp = 0x400,
  kResetRelief = 0x800,
  kResetScan = 0x1000,
  kResetTools = 0x2000,
};
// Resets the chosen groups, then redraws the empty drawing, forgets the
// drawing's file name and writes the settings; nothing at all when no group
// is left (the tool group counts only while settings section 0 byte 103 bit
// 0 allows it).
void DeleteWorkTempFiles(std::uint32_t flags);

}  // namespace pelo
