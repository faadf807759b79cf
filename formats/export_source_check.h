#pragma once
// The check every export makes of its source path before it writes: a
// coordinate, depth, feed or radius that is no finite number, or lies
// beyond any drawing, would reach the file as "nan", as a wrapped integer
// or as a cut to 0.
#include <string>

namespace pelo {

// True when every value of the path file is sound (or the file cannot be
// read: the writer then says so itself). Otherwise the box the NC writer
// shows for such a path comes up and nothing may be written.
bool ExportSourceSound(const std::string& pathFile);

}  // namespace pelo
