#pragma once
// The scratch folder of a reader's fuzz target and the input file it reads.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/settings_defaults.h"
#include "platform/settings_image.h"

namespace pelo::fuzz {

// Makes a fresh folder under /tmp the current folder; false when it cannot.
inline bool EnterFuzzFolder() {
  char pattern[] = "/tmp/pelo-fuzz-XXXXXX";
  return mkdtemp(pattern) && chdir(pattern) == 0;
}

// A fresh folder, and the settings image at its defaults, which most
// readers consult for their units and options.
inline bool EnterFuzzFolderWithSettings() {
  if (!EnterFuzzFolder()) return false;
  ParImageAllocate();
  ParDefaults();
  return true;
}

// Writes the fuzzer's bytes as the file `name`; false when it does not open.
inline bool WriteFuzzInput(const char* name, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(name, "wb");
  if (!f) return false;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  return true;
}

// An empty file `name`, the empty path file a reader appends to.
inline void CreateEmptyFile(const char* name) {
  if (std::FILE* t = std::fopen(name, "wb")) std::fclose(t);
}

}  // namespace pelo::fuzz
