#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/path_record.h"

namespace pelo {

// A contour buffer holds at most this many records.
constexpr std::size_t kContourBufferRecords = 100000;
// OperationState when a contour did not fit its buffer.
constexpr std::uint16_t kContourOverflow = 1101;

// z of a contour's move that marks it as outer or inner.
constexpr float kOuterContourTag = -4.0f;
constexpr float kInnerContourTag = -5.0f;

struct ContourClassifyOptions {
  bool markZ = false;
  // Counts only the crossings clearly left of the contour, and takes an
  // even count as outer.
  bool careful = false;
  // Finds the edges that cross a test line through an index over their y
  // range instead of a search of every edge; the answers are the same.
  bool indexed = true;
};

// Receives each written contour (its move first) and whether it is outer;
// returning false stops the work after it.
using ContourSink = std::function<bool(const PathRecord* records, std::size_t count, bool outer)>;

// Classifies the closed contours of a record list as outer or inner by the
// parity of the crossings of a horizontal test line left of each, and hands
// them to the sink, outer ones counter-clockwise and inner ones clockwise.
// progress, when set, is called with the number of records read every 100
// records. Returns 0, or kContourOverflow when a contour was cut.
std::uint16_t ClassifyContourRecords(const PathRecord* records, std::size_t count,
                                     const ContourClassifyOptions& options, const ContourSink& sink,
                                     const std::function<void(std::size_t)>& progress = {});

// Reverses every contour of a record list: the last record becomes the move
// with the z of the old move, the others follow backwards as draws. Records
// other than moves and draws are left out. Sets overflow when a contour had
// more than kContourBufferRecords records; the rest of it is left out.
void ReverseContourRecords(const PathRecord* records, std::size_t count,
                           std::vector<PathRecord>& out, bool& overflow);

// The whole list backwards as one polyline: a move, then draws.
void ReverseRecordsAsOnePath(const PathRecord* records, std::size_t count,
                             std::vector<PathRecord>& out);

}  // namespace pelo
