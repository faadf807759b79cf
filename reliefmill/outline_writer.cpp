/*
 * Turns a sequence of planar points into path records, buffers them for the file and, with a
 * colour above 0, draws them as they arrive. The piece flag decides between move and line, and
 * add() and addPoint() both end in write(), which keeps the last record that addPoint() compares
 * against.
 */
#include "reliefmill/outline_writer.h"

#include <cmath>

#include "platform/drawing.h"
#include "platform/quiet_files.h"
#include "platform/world_view.h"

namespace pelo {

namespace {
constexpr std::size_t kOutlineBlock = 2000;
}

OutlineWriter::OutlineWriter(std::string_view name, std::int16_t colour)
    : out_(file_, kOutlineBlock), colour_(colour) {
  SysAssign(file_, name);
  RewriteQuiet(file_, sizeof(PathRecord));
  open_ = file_.isOpen();
  if (colour_ > 0) SetDrawMode(kRopCopyPen, colour_);
}

void OutlineWriter::write(std::uint8_t type, double x, double y) {
  const PathRecord r{type, static_cast<float>(x), static_cast<float>(y), 0.0f};
  if (open_) out_.put(r);
  last_ = r;
  hasLast_ = true;
  ++count_;
  if (colour_ > 0) {
    if (type == kPathMove)
      WorldMoveTo(r.x, r.y);
    else
      WorldLineTo(r.x, r.y);
  }
}

void OutlineWriter::add(double x, double y) {
  write(move_ ? kPathMove : kPathDraw, x, y);
  move_ = false;
}

void OutlineWriter::addPoint(std::uint8_t type, double x, double y) {
  if (move_) type = kPathMove;
  if (type != kPathMove && hasLast_) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // The new point is narrowed to float first, so the comparison uses the values a record would
    // hold. A move is exempt, because a piece needs its starting point.
    if (std::fabs(double(fx) - last_.x) < 0.001 && std::fabs(double(fy) - last_.y) < 0.001) return;
  }
  write(type, x, y);
  move_ = false;
}

bool OutlineWriter::close() {
  if (!open_) return !out_.failed();
  out_.flush();
  CloseQuiet(file_);
  open_ = false;
  return !out_.failed();
}

}  // namespace pelo
