#pragma once

// Offset passes and pocket clearing on top of the offset engine: batches of
// passes from one preparation, retried with larger distances and coarser
// preparation when they fail.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "toolpath/clearing_params.h"

namespace pelo {

// Work files of the clearing, besides those of the engine.
inline constexpr const char* kClearingSourceFile = "VekAR11.TMP";
inline constexpr const char* kClearingPassFile = "VekAR8.TMP";

// The reach that a batch of passes up to the distance w needs.
float OffsetStepAllowance(float w);
// The simplification tolerance for passes of step x.
float OffsetToleranceForStep(float x);
// Appends one type-128 record with z = value to the end of the file.
void AppendStepMarker(const std::string& fileName, float value);

// One level at distance d from the prepared engine files into passFile.
void OffsetPass(const std::string& passFile, std::uint8_t gl, float reach, float d,
                std::int16_t colour);
// OffsetPass, retried with larger distances while pieces are left over.
void OffsetPassWithRetry(const std::string& passFile, std::uint8_t gl, std::int16_t colour,
                         float reach, float d);
// The retry rule over any pass routine (the one above passes OffsetPass).
void OffsetPassWithRetry(const std::function<void(float d)>& pass, float reach, float d);

// One batch of up to n passes of step x from source; completed passes are
// appended to resultFile. b is the running distance of the step markers.
// clearing is the caller's copy of the clearing parameter record; its
// rounding angle may be lowered.
void OffsetContourLayer(const std::string& source, const std::string& resultFile,
                        const std::string& passFile, float x, float b, int n, std::int16_t colour,
                        ClearingParameters& clearing);
// Clears the contours of VekAR11.TMP by repeated inward offsets of step x.
void ClearAreaByRepeatedOffsets(const std::string& resultFile, int n, std::int16_t colour, float x,
                                ClearingParameters& clearing);
// One batch of n passes from VekAR11.TMP.
void OffsetContourOnce(const std::string& resultFile, int n, std::int16_t colour, float x,
                       ClearingParameters& clearing);

}  // namespace pelo
