#pragma once
// A text written by the program against its copy in a golden corpus.
#include <gtest/gtest.h>

#include <string>

namespace pelo::test {

// Equal, or a failure that names what differs and shows both texts around
// the first byte where they part.
inline void ExpectSameAsGolden(const std::string& what, const std::string& written,
                               const std::string& golden) {
  if (written == golden) return;
  std::size_t at = 0;
  while (at < written.size() && at < golden.size() && written[at] == golden[at]) ++at;
  const std::size_t from = at > 120 ? at - 120 : 0;
  ADD_FAILURE() << what << " differs at byte " << at << "\n--- written:\n"
                << written.substr(from, 240) << "\n--- golden:\n"
                << golden.substr(from, 240);
}

}  // namespace pelo::test
