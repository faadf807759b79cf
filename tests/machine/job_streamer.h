#pragma once
// The dispatcher calls a milling run makes for a path file's records, for
// the tests and the format tool until the milling run itself is built:
// a tool list from the path's tool headers, rapids at fly height between
// contours, a plunge at the plunge feed and cuts at the feed. Arc marks are
// left out, so a contour runs straight through them.
#include <cstring>
#include <string>
#include <vector>

#include "machine/machine_dispatcher.h"
#include "machine/machine_job.h"
#include "platform/path_record.h"
#include "platform/tool_record.h"

namespace pelo::test {

// One straight move in path coordinates (z positive below the surface);
// feed in mm/min for feed moves.
struct StreamedMove {
  bool rapid;
  double x0, y0, z0, x1, y1, z1;
  double feed;
};

// The tools of a path in the order of their headers: name (152), plunge
// feed (155), feed, depth and fly height (156), spindle speed and tool
// number (157, which closes a header).
inline MachineJob JobOfPath(const std::vector<PathRecord>& path) {
  MachineJob job;
  ToolRecord t{};
  InitToolRecord(t, 1);
  for (const PathRecord& r : path) {
    if (r.type == kPathToolName1) {
      const auto* bytes = reinterpret_cast<const std::uint8_t*>(&r);
      t.Name.set(
          std::string(reinterpret_cast<const char*>(bytes + 2), std::min<int>(bytes[1], 11)));
    } else if (r.type == kPathTool155) {
      t.PlungeFeed = r.z;
    } else if (r.type == kPathTool156) {
      t.FeedXY = r.x;
      t.PlungeDepth = r.y;
      t.FlyHeight = r.z;
    } else if (r.type == kPathTool157) {
      t.SpindleSpeed = r.x;
      t.ChangeStation = static_cast<std::uint16_t>(r.z);
      job.Items.push_back(t);
      InitToolRecord(t, 1);
    }
  }
  return job;
}

class JobStreamer {
 public:
  explicit JobStreamer(const ParMachine& m) : m_(m) {}

  void path(const std::vector<PathRecord>& records) {
    for (const PathRecord& r : records) {
      if (r.type == kPathTool155) {
        plunge_ = r.z * 1000 / 60;
      } else if (r.type == kPathTool156) {
        feed_ = r.x * 1000 / 60;
        depth_ = r.y;
        fly_ = r.z;
      } else if (r.type == kPathTool157) {
        if (z_ != -fly_) move(true, x_, y_, -fly_);
        MachineToolChange(static_cast<std::int16_t>(r.z), m_);
        MachineSetSpindleSpeed(m_, r.x);
      } else if (r.type == kPathMove) {
        if (z_ != -fly_) move(true, x_, y_, -fly_);
        move(true, r.x, r.y, -fly_);
      } else if (r.type == kPathDraw || r.type == kPathDraw3D) {
        const float z = r.type == kPathDraw ? depth_ : r.z;
        if (z_ == -fly_ && r.type == kPathDraw) {
          MachineSetSpeedZ(m_, plunge_);
          speed_ = plunge_;
          move(false, x_, y_, z);
        }
        MachineSetSpeedXY(m_, feed_);
        speed_ = feed_;
        move(false, r.x, r.y, z);
      }
    }
    if (z_ != -fly_) move(true, x_, y_, -fly_);
  }

  std::vector<StreamedMove> streamed;

 private:
  void move(bool rapid, float x, float y, float z) {
    MachineMove(m_, rapid, x, y, z);
    // A move to where the tool already is leaves no line in a program.
    if (x != x_ || y != y_ || z != z_)
      streamed.push_back({rapid, x_, y_, z_, x, y, z, rapid ? 0.0 : speed_ * 60.0});
    x_ = x;
    y_ = y;
    z_ = z;
  }
  const ParMachine& m_;
  float feed_ = 0, plunge_ = 0, speed_ = 0;  // mm/s
  float depth_ = 0, fly_ = 0;
  float x_ = 0, y_ = 0, z_ = 0;
};

}  // namespace pelo::test
