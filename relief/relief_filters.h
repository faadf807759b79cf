#pragma once

#include <cstdint>
#include <string>

#include "relief/relief_raster.h"

namespace pelo {

// Weighted smoothing with the 5 x 5 (size 5) or 7 x 7 (size 7) kernel; any
// other size means 5. A raster with no more rows than the kernel size is left
// as it is. OperationState becomes 1 when the user stopped it; the rows not
// computed by then keep their source heights.
void ReliefSmoothMemory(ReliefRaster& relief, int size);
void ReliefSmoothMemorySingle(ReliefRaster& relief, int size);

// The file filters return false when they wrote no destination.
bool ReliefSmoothKeepGrid(const std::string& source, const std::string& destination, int size);
bool ReliefSmoothKeepGridSingle(const std::string& source, const std::string& destination,
                                int size);
bool ReliefDoubleResolution(const std::string& source, const std::string& destination);
bool ReliefDoubleResolutionSingle(const std::string& source, const std::string& destination);
bool ReliefSmoothFile(const std::string& source, const std::string& destination, int size);
bool ReliefRemoveSpikes(const std::string& source, const std::string& destination,
                        std::int32_t& count, float threshold);
void ReliefMedianMemory(ReliefRaster& relief, std::int32_t& count, bool showProgress);
bool ReliefMedianFilter(const std::string& source, const std::string& destination,
                        std::int32_t& count);
bool ReliefBallFilter(const std::string& source, const std::string& destination, float parameter);
void ReliefRecountMinMax(const std::string& name);
int Median3(int a, int b, int c);

// One source row doubled in width: every value preceded by the mean of it
// and its left neighbour.
void ReliefDoubleRow(const std::int16_t* source, std::size_t count, std::int16_t* doubled);
// The in-between row of two doubled rows, built in place of `previous`.
void ReliefInBetweenRow(std::int16_t* previous, const std::int16_t* next, std::size_t count);
// The spike threshold in raw height units, clamped to the range of raw
// height differences.
int ReliefSpikeThreshold(float thresholdMm, float zStep);
// Spike removal of the middle row of a window; returns the number changed.
int ReliefRemoveSpikesInRow(const std::int16_t* upper, std::int16_t* current,
                            const std::int16_t* lower, std::size_t count, int threshold);
// The three ball passes over the middle row of a window.
void ReliefBallFilterRow(const std::int16_t* upper, std::int16_t* current,
                         const std::int16_t* lower, std::size_t count, float step, float zStep,
                         float parameter);

}  // namespace pelo
