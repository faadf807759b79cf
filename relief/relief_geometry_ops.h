#pragma once

#include <cstdint>
#include <string>

#include "relief/relief_raster.h"

namespace pelo {

// Modes of ReliefMirrorOrInvertFile.
enum : std::uint8_t {
  kReliefMirrorX = 1,
  kReliefMirrorY = 2,
  kReliefInvertZ = 3,
  kReliefInvertMirrorX = 4,
};

// False when the source could not be loaded; the destination is then left
// alone.
bool ReliefMirrorOrInvertFile(const std::string& source, const std::string& destination,
                              std::uint8_t mode);
void ReliefMirrorX(ReliefRaster& raster);
void ReliefMirrorY(ReliefRaster& raster);
void ReliefInvertZ(ReliefRaster& raster);
void ReliefInvertMirrorX(ReliefRaster& raster);

void ReliefRotate(ReliefRaster& raster, bool flag);
bool ReliefRotateFile(const std::string& source, const std::string& destination, bool flag);

void ReliefScaleSteps(ReliefHeader& header, const std::string& name, char mode, float& factor,
                      float zValue, float yValue, float xValue);

void ReliefResample(ReliefRaster& raster, float factor);
// The source column of each output column, as ReliefResample uses it
// (entries 0 .. outputColumns + 1).
std::vector<std::uint16_t> ReliefResampleColumnTable(std::size_t sourceColumns,
                                                     std::size_t outputColumns, float factor);

// Border modes: 'J' repeats the edge heights outwards, anything else fills.
void ReliefAddBorder(char mode, const std::string& source, const std::string& destination,
                     float width, float height);
void ReliefPadBorder(const std::string& source, const std::string& destination, char mode,
                     float height, float width);

}  // namespace pelo
