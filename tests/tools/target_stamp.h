#pragma once
// Whether a writer replaced its target: the tool leaves the previous file
// where it is, so that a failed write can be seen to keep it, and asks
// afterwards whether a new file stands there.
#include <sys/stat.h>

namespace pelo {

struct TargetStamp {
  bool exists = false;
  struct stat info {};
};

inline TargetStamp StampOf(const char* path) {
  TargetStamp s;
  s.exists = ::stat(path, &s.info) == 0;
  return s;
}

// True when the path names a file that was not there before, or another
// file, or the same file written since.
inline bool TargetWasWritten(const TargetStamp& before, const char* path) {
  const TargetStamp after = StampOf(path);
  if (!after.exists) return false;
  if (!before.exists) return true;
  return after.info.st_ino != before.info.st_ino || after.info.st_size != before.info.st_size ||
         after.info.st_mtim.tv_sec != before.info.st_mtim.tv_sec ||
         after.info.st_mtim.tv_nsec != before.info.st_mtim.tv_nsec;
}

}  // namespace pelo
