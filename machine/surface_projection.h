#pragma once
// Rewrites engraving paths as 3D draws that follow a measured surface: the
// record rules shared by the grid and the profile projection of probe and
// mill.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/path_record.h"

namespace pelo {

struct SurfaceProjection {
  // The depth of the surface at a point (0 or deeper, positive downwards).
  std::function<float(float x, float y)> depthAt;
  // How many parts a draw of (dx, dy) is divided into.
  std::function<int(float dx, float dy)> parts;
  std::int32_t operationCode = 0;  // written into the x of type-155 records
  std::int32_t blockRecords = 5000;
};

// Appends the projected records to the path file output (created when
// missing). A confirmed Esc (checked every 20 records) sets ErrorState to 1
// and ends it; false when the output could not be written.
bool ProjectOntoSurface(const std::vector<PathRecord>& records, const SurfaceProjection& p,
                        const std::string& output);
// The same into a record list, without the Esc check.
void ProjectRecords(const std::vector<PathRecord>& records, const SurfaceProjection& p,
                    std::vector<PathRecord>& out, const std::function<bool()>& stop = {});

// Opens a path file at its end for appending; false when it cannot.
class PathFileAppender {
 public:
  explicit PathFileAppender(const std::string& name, std::int32_t blockRecords = 5000);
  ~PathFileAppender();
  PathFileAppender(const PathFileAppender&) = delete;
  PathFileAppender& operator=(const PathFileAppender&) = delete;
  void put(const PathRecord& r);
  bool close();
  bool ok() const { return ok_; }

 private:
  void flush();
  FileRec file_;
  bool ok_ = false;
  std::int32_t block_;
  std::vector<PathRecord> buffer_;
};

}  // namespace pelo
