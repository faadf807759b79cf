#include "nc/nc_feed_moves.h"

#include <string>

#include "nc/nc_block_writer.h"
#include "nc/nc_number_format.h"
#include "nc/nc_spindle_feed.h"

namespace pelo {

// Thin form: one linear block with the feed word when the feed changed.
void NcWriteCutMove(NcWriterState& st, PathRecord& target, const PathRecord&, float feed) {
  thread_local std::string words;  // reused: one move per path record
  NcFormatMoveXYZ(st, target, words);
  if (words.empty()) return;
  NcWriteFeedMove(st, words, feed);
}

void NcWriteFeedMove(NcWriterState& st, std::string_view words, float feed) {
  thread_local std::string block;
  block.assign("G1");
  block.append(words);
  if (feed != st.FeedInEffect) {
    st.FeedInEffect = feed;
    std::string f;
    NcFormatFeed(st, f);
    block += f;
  }
  NcWriteBlock(st, block);
}

}  // namespace pelo
