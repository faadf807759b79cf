#pragma once

#include <string>

namespace pelo {

// Each returns false when it wrote no destination.
bool ReliefReduceFile16(const std::string& source, const std::string& destination, float factor);
bool ReliefReduceFile(const std::string& source, const std::string& destination, float factor);
// Reduces the working relief; when that fails it stays as it was.
bool ReliefReduce(float factor);

// What the two menu actions do with the value of their dialog (a percentage,
// or a new grid step in mm) unless it was cancelled.
void ReliefReduceByPercentValue(float percent);
void ReliefReduceToStepValue(float step);

}  // namespace pelo
