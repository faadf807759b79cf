#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "relief/relief_header.h"

namespace pelo {

// A whole relief in memory: its header and one buffer per row, in file order
// (row 0 is the top row). 16-bit rows hold raw heights; with the float row
// format the rows are held in floatRows instead. Rows are separate buffers so
// that they can be swapped without copying.
struct ReliefRaster {
  ReliefHeader header{};
  std::vector<std::vector<std::int16_t>> rows;
  std::vector<std::vector<float>> floatRows;

  bool isFloat() const { return header.rowFormat == kReliefFloatRows; }
  // True when the rows match the header's rows and columns.
  bool hasRows() const;
};

// Allocates header.rows rows of header.columns cells, every cell without
// height. False when the memory is not there (the raster is left empty).
bool AllocReliefRows(ReliefRaster& raster);
void FillRelief(ReliefRaster& raster, float value);
void FreeReliefRows(ReliefRaster& raster);
void FreeReliefRows2(ReliefRaster& raster);

// The loaders check the header against the file size before they read: a
// header that names no cells or more cells than the file holds leaves the
// raster untouched and sets OperationState to 1011.
void LoadRelief16(const std::string& name, ReliefRaster& raster);
void LoadReliefRaster(const std::string& name, ReliefRaster& raster);
void SaveRelief16(const ReliefRaster& raster, const std::string& name, bool bottomUp);
void SaveReliefRaster(const ReliefRaster& raster, const std::string& name, bool bottomUp);
void LoadReliefSingle(const std::string& name, ReliefRaster& raster);
void LoadReliefSingleSanitized(const std::string& name, ReliefRaster& raster);
void SaveReliefSingle(const ReliefRaster& raster, const std::string& name, bool bottomUp);
void LoadReliefSingleAs16(const std::string& name, ReliefRaster& raster);
void SaveRelief16AsSingle(ReliefRaster& raster, const std::string& name);

void ConvertRowToRaw(ReliefHeader& header, const float* heights, std::int16_t* raw,
                     std::size_t count);
void ConvertRowToHeights(ReliefHeader& header, const std::int16_t* raw, float* heights,
                         std::size_t count);

// heights holds one value per column.
void ReliefRasterGetRow(ReliefRaster& raster, std::size_t row, float* heights);
void ReliefRasterSetRow(ReliefRaster& raster, std::size_t row, const float* heights);
float ReliefRasterZMin(const ReliefRaster& raster);
float ReliefRasterZMax(const ReliefRaster& raster);
float ReliefRasterHeightAt(const ReliefRaster& raster, std::size_t column, std::size_t row);
void ReliefRasterSetHeight(ReliefRaster& raster, std::size_t column, std::size_t row, float height);
void ReliefRasterRecountRange(ReliefRaster& raster);
std::uint16_t GetOperationState();

}  // namespace pelo
