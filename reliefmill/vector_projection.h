#pragma once
// Projecting a 2D drawing onto the working relief: the drawing in
// VekAR2.TMP is placed over the relief and turned into 3D points that
// follow the relief's surface at the path's own depth, appended to the
// tool-path layer PLayer0.TMP. Depths are positive downwards from the
// relief's highest point. The commands that place the drawing and run the
// projection live in the ui library.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/path_record.h"
#include "relief/relief_header.h"
#include "vector/relief_projection.h"

namespace pelo {

inline constexpr const char* kProjectionDrawingFile = "VekAR2.TMP";
inline constexpr const char* kProjectionLayerFile = "PLayer0.TMP";
// The operation code of projected tool blocks (the type 155 record's x).
inline constexpr float kProjectionOperationCode = 33;

// The relief depth under a point, read from two row buffers that hold file
// rows g - 1 and g. A step of one row up or down reads one new row; any
// other move reads both. A cell without height is read as the lowest
// present cell, so the depth never exceeds the relief's own depth range.
class ReliefDepthSampler {
 public:
  // Reads file row `row` (0 the top row) of header.columns heights; false
  // when it could not be read, which leaves the row at the lowest level.
  using RowReader = std::function<bool(int row, std::int16_t* heights)>;
  ReliefDepthSampler(const ReliefHeader& header, RowReader reader);

  // (raw maximum - bilinear raw height) x z step; 0 outside the columns
  // 0 <= c < columns - 1 and the file rows 1 <= g <= rows - 1.
  float depthAt(float x, float y);
  int rowsRead() const { return rowsRead_; }

 private:
  void load(int row, std::vector<std::int16_t>& buffer);

  ReliefHeader header_;
  RowReader reader_;
  std::int16_t floor_;
  std::vector<std::int16_t> upper_, lower_;  // file rows g - 1 and g
  int row_ = -1;                             // g of the rows held
  int rowsRead_ = 0;
};

// A sampler over the rows of a 16-bit relief file. False when the file
// does not hold the 16-bit rows its header claims.
bool OpenReliefDepthFile(const std::string& name, ReliefHeader& header,
                         ReliefDepthSampler::RowReader& reader);

// Receives each projected point for the preview line (move: the start of
// a contour); may be empty.
using ProjectionPreview = std::function<void(float x, float y, bool move)>;

// The projection core, one source record at a time: steps are the x and y
// cell sizes that cut the segments, depth the path's own depth that type
// 10 records take until a type 156 record sets another. zMax is raised to
// the largest z written.
class RecordProjector {
 public:
  using Sink = std::function<void(const PathRecord&)>;
  RecordProjector(ReliefDepthSampler& sampler, float xStep, float yStep, float depth, Sink sink,
                  ProjectionPreview preview = {});
  void feed(PathRecord record);
  float zMax = 0;

 private:
  void write(const PathRecord& r);

  ReliefDepthSampler& sampler_;
  float xStep_, yStep_, depth_;
  Sink sink_;
  ProjectionPreview preview_;
  float x0_ = 0, y0_ = 0, z0_ = 0;  // the previous record
  bool contourStart_ = false;
  bool haveWritten_ = false;
  float lastZ_ = 0;
};

// The same on records in memory.
void ProjectRecords(const std::vector<PathRecord>& source, ReliefDepthSampler& sampler, float xStep,
                    float yStep, float depth, std::vector<PathRecord>& out, float& zMax);

// The projection core on files: reads sourceName in blocks of 1000 records
// with an Esc check after each (Esc sets abort and stops; what was written
// stays), appends to destName through a buffer of 5000 records and draws
// the preview in colour 13. settings is a copy of settings section 5 whose
// Real17 and Real21 hold the relief's x and y steps and whose ReliefDepth
// is the stored maximum depth. Returns the largest z written, or the stored
// maximum depth when that is larger.
float ProjectVectorsOntoRelief(const ParReliefProjection& settings, const std::string& sourceName,
                               const std::string& destName, bool& abort, float depth,
                               bool draw = true);

// Empties every existing PLayer<n>.TMP, n = 0 to 15.
void EmptyLayerFiles();
// VekAR2.TMP holds more than 26 bytes.
bool VectorFileNotEmpty();

// The placing steps on the drawing's records in memory.
// Types 10 to 13 and 27 move by (dx, dy).
void ShiftDrawingRecords(std::vector<PathRecord>& records, float dx, float dy);
// x and y of types 10 and 11, x, y and z of types 1, 5, 12 and 27 are
// multiplied by |percent / 100|.
void ScaleDrawingRecords(std::vector<PathRecord>& records, float percent);
// A stretch factor is kept within 0.001 to 1000.
float ClampStretchFactor(float factor);
// x and y of types 10 to 12 are multiplied by fx and fy.
void StretchDrawingRecords(std::vector<PathRecord>& records, float fx, float fy);
// The shift that puts the drawing's box centre onto the relief's box
// centre; false when it is below 0.001 in both x and y.
bool ProjectionCentreShift(const PathBounds& drawing, const ReliefBox& relief, float& dx,
                           float& dy);

}  // namespace pelo
