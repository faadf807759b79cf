#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pelo {

// The cutter as the tool-centre surface sees it, in mm and degrees: flat
// bottom radius, flank half-angle from the axis, corner (ball) radius and
// outer radius.
struct CutterShape {
  float FrS = 0;
  float FWi = 0;
  float FrK = 0;
  float Snr = 0;
};

// Angle (radians) at which the corner arc meets the flank or the outer
// radius.
double CutterArcEndAngle(const CutterShape& cutter);

// Height of the cutter's surface above its tip at distance r from the axis,
// -1 where the cutter has no surface.
double CutterProfileHeight(const CutterShape& cutter, double r);

// Horizontal radius at which the cutter's surface lies L mm above its tip,
// at most Snr.
double CutterReach(const CutterShape& cutter, double L);

constexpr std::int32_t kKernelOutside = 31767;
constexpr std::int16_t kReliefMissing = -32767;

// The cutter profile on the grid: countY rows by countX columns (both odd),
// the axis at the centre; entries in raw height units, kKernelOutside where
// the cutter does not reach. Only the offsets a relief of the given size can
// use are held (radiusX, radiusY at most columns - 1, rows - 1).
struct ToolKernel {
  int countX = 1;
  int countY = 1;
  int radiusX = 0;
  int radiusY = 0;
  std::vector<std::int32_t> entries{0};

  int halfX() const { return countX / 2 + 1; }  // 1-based centre column
  int halfY() const { return countY / 2 + 1; }
  // |dy| <= radiusY, |dx| <= radiusX.
  std::int32_t at(int dy, int dx) const {
    return entries[static_cast<std::size_t>(dy + radiusY) * (2 * radiusX + 1) + (dx + radiusX)];
  }
};

// Builds the kernel of a cutter whose Snr is already capped to its reach,
// for a relief of rows x columns. abort is asked after each kernel column of
// a kernel wider than 1000 columns; false is returned when it said yes.
bool BuildToolKernel(const CutterShape& cutter, double xStep, double yStep, double zStep, int rows,
                     int columns, ToolKernel& kernel, const std::function<bool()>& abort = {});

// Number of passes a ball cutter is split into (1 to 4) for a sweep type.
int ToolCentrePassCount(int mode, const CutterShape& cutter, double xStep);

// A grid of 16-bit raw heights held as one pointer per row, -32767 missing.
struct HeightRows {
  int rows = 0;
  int columns = 0;
  std::vector<std::int16_t*> row;
};

// One sweep of the given type (0 four rays, 1 eight rays, 2 and 3 full
// kernel) from src into dst (same size, distinct storage). Every destination
// cell becomes the highest of its own height and, over the sampled
// neighbours inside the relief, neighbour minus kernel entry; a missing
// neighbour never counts, a candidate never lies below lowestHeight (the
// lowest present height of the relief), and a missing cell with a present
// neighbour in reach takes the best candidate.
//
// threads: 0 all cores, 1 the one-thread plain reference. The result does
// not depend on it. poll is called on the calling thread with the number of
// rows done; when it returns true the sweep stops and false is returned.
bool SweepToolKernel(int mode, const ToolKernel& kernel, const HeightRows& src, HeightRows& dst,
                     std::int16_t lowestHeight, unsigned threads,
                     const std::function<bool(int rowsDone)>& poll = {});

// The separable sweep of reliefs stored with float rows: a vertical pass
// with the kernel's centre column, then a horizontal one with its centre
// row, by the same candidate rule. poll counts rows of both passes.
bool SweepToolKernelSeparable(const ToolKernel& kernel, const HeightRows& src, HeightRows& dst,
                              std::int16_t lowestHeight, unsigned threads,
                              const std::function<bool(int rowsDone)>& poll = {});

// The plain cell-by-cell sweep: the reference the fast sweep is tested
// against.
void SweepToolKernelReference(int mode, const ToolKernel& kernel, const HeightRows& src,
                              HeightRows& dst, std::int16_t lowestHeight);

// The offsets a sweep type samples, with their kernel entries (entries of
// kKernelOutside left out); the centre is not among them.
struct KernelSample {
  int dy;
  int dx;
  std::int32_t k;
};
std::vector<KernelSample> SweepSamples(int mode, const ToolKernel& kernel);
// The offsets of one pass of the separable sweep.
std::vector<KernelSample> SeparableSamples(const ToolKernel& kernel, bool vertical);

}  // namespace pelo
