#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/path_record.h"
#include "relief/relief_header.h"
#include "reliefmill/relief_milling_state.h"

namespace pelo {

// The band file of the last depth band written, left in place.
inline constexpr const char* kDepthBandFile = "VekAR3.TMP";

// Turns the box of a relief into the range of depths of its paths: with
// DepthSignFlag the z limits are negated and swapped, otherwise the range
// becomes 0 to the relief's depth.
void LayerDepthBox(ReliefBox& box);

// The bands WriteDepthLayers cuts: count (1 to 100) bands of equal step
// from zMin down to the box's z maximum, each overlapping the next by
// 0.01 mm; rampRun 0 means vertical entries.
struct DepthLayerPlan {
  std::int32_t count = 1;
  float zMin = 0;
  float step = 0;
  float rampRun = 0;
  float topOffset = 0;
  float top(std::int32_t k) const;  // k from 1 to count
  float bottom(std::int32_t k) const;
  bool ramped() const { return rampRun > 0.05f; }
};
DepthLayerPlan PlanDepthLayers(const ReliefBox& box, float tolerance, bool topPlane,
                               float rampAngle, std::int32_t count);

// Appends the draped path, cut into depth bands from the top down and with
// ramped entries into every deep piece, to the layer file. The draped path
// is read once and kept in memory for all bands; the last band is left in
// VekAR3.TMP. Does nothing while OperationState is above 0; an Esc (checked
// every 2000 records) sets it to 1 and stops after the band.
void WriteDepthLayers(std::string_view drapedFile, std::string_view layerFile, const ReliefBox& box,
                      float tolerance, bool topPlane, float rampAngle, std::int32_t count);

// One band of a path file into a new band file: lines become 3D points at
// the box's depth, points shallower than the band top are dropped, deeper
// ones lowered to the band bottom, and every point lies no deeper than the
// box's z maximum (the relief's lowest cell). Each piece that enters the
// band starts with a move; points exactly on a straight 3D line are dropped.
void ClipPathToDepthBand(std::string_view sourceFile, std::string_view bandFile,
                         const ReliefBox& box, float top, float bottom);

// Appends a band file to the layer file (created when missing), entering
// every piece that starts deeper than a fifth of the band along a ramp of
// half the ramp run: down and back along the start of the piece, then the
// piece at its own depth.
void RampLayerEntries(std::string_view bandFile, std::string_view layerFile, float top,
                      float bottom, float rampRun);

// The in-memory forms of the two steps above; records come in one at a
// time, the result collects in out.
class DepthBandClipper {
 public:
  DepthBandClipper(const ReliefBox& box, float top, float bottom, std::vector<PathRecord>& out);
  void add(PathRecord record);
  void finish();

 private:
  void emit(const PathRecord& record);
  void filter(const PathRecord& point);
  void flushPending();

  float maxDepth_, top_, bottom_;
  std::vector<PathRecord>& out_;
  PathRecord previous_{kPathMove, -10, -10, 0};
  PathRecord before_{}, pending_{}, last_{};
  bool hasBefore_ = false, hasPending_ = false, hasLast_ = false;
};

class EntryRamper {
 public:
  EntryRamper(float top, float bottom, float rampRun, std::vector<PathRecord>& out);
  void add(PathRecord record);
  void finish();

 private:
  void emit(const PathRecord& record);
  void writeRamp();
  void closeRamp();

  float top_, bottom_, length_, threshold_;
  std::vector<PathRecord>& out_;
  std::vector<PathRecord> ramp_;
  double walked_ = 0;
  PathRecord move_{kPathMove, 0, 0, 0};
  PathRecord last_{};
  bool hasLast_ = false;
  bool first_ = true;
  bool beganWithMove_ = false;
  bool pieceStart_ = false;
};

}  // namespace pelo
