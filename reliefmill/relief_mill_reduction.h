#pragma once

#include <cstdint>
#include <string>

#include "relief/relief_header.h"

namespace pelo {

// The reduced working relief of the relief layer job.
inline constexpr const char* kReducedWorkReliefName = "RELAR1.TMR";

// Reduces the source to a grid whose pitch approaches the target pitch,
// keeping the highest height of every block, or copies it unchanged when no
// reduction applies (pitch 0 or below, or both factors at most 1). The
// factors keep about 600 columns and rows at least.
void ReduceReliefToGrid(const std::string& source, const std::string& destination, float pitch);
void ReduceWorkRelief(float pitch);

// The reduction factors ReduceReliefToGrid takes for a header and a pitch.
void ReliefMillReductionFactors(const ReliefHeader& header, float pitch, std::int32_t& rx,
                                std::int32_t& ry);

// Block maxima of rx x ry cells (each clamped to 1..50) of a relief file
// with 16-bit or with float rows. Failures go to OperationState: 1011 for a
// short header, a short write or a header that claims more cells than the
// file holds, 1080 without memory.
void ReduceRelief16(const std::string& source, const std::string& destination, std::int32_t rx,
                    std::int32_t ry);
void ReduceReliefSingle(const std::string& source, const std::string& destination, std::int32_t rx,
                        std::int32_t ry);

// The name field of a reduced relief: "reduziert mit rx= 2 ry= 2".
std::string ReducedReliefName(std::int32_t rx, std::int32_t ry);

// Reads and validates the header of RELAR1.TMR.
void ReadReducedReliefHeader(ReliefHeader& header);

// (a + b) * p / 100 in single precision: a length in percent of a tool's
// size (tip radius plus ball radius).
float PercentOfSum(float p, float a, float b);
float PercentOfSumB(float p, float a, float b);

// Adds the larger of g1 and g2, doubled when mode is below 2, to r1 and r2.
void AddAllowance(float& r1, float& r2, std::uint8_t mode, float g1, float g2);

// Marks in settings section 5 that relief milling paths exist, with the
// depth of the milled relief.
void SetReliefParamValue(float depth);

// Error message of a compensation result: 1 message 28, 2 and 3 message 58.
void ShowReliefModeNotice(std::uint8_t result);

}  // namespace pelo
