#include "nc/nc_feed_moves.h"

#include <string>

#include "nc/nc_block_writer.h"
#include "nc/nc_coolant_words.h"
#include "nc/nc_dialect_lists.h"
#include "nc/nc_number_format.h"
#include "nc/nc_spindle_feed.h"
#include "nc/nc_tool_words.h"

namespace pelo {

namespace {

// Incremental words of the lathe wrapped on a cylinder: W along the axis, H
// the angle step, U the depth.
void LatheWrapWords(NcWriterState& st, const PathRecord& target, std::string& words) {
  PathRecord& last = st.LastPosition;
  float dx = target.x - last.x;
  float dy = target.y - last.y;
  float dz = target.z - last.z;
  NcRoundToResolution(st, dx);
  NcRoundToResolution(st, dy);
  NcRoundToResolution(st, dz);
  words.clear();
  if (dx != 0) {
    last.x += dx;
    words += " W" + NcFormatNumber(st, dx);
  }
  if (dy != 0) {
    last.y += dy;
    words += " H" + NcFormatNumber(st, static_cast<float>(-(double(st.RotaryWrapFactor) * dy)));
  }
  if (dz != 0) {
    last.z += dz;
    words += " U" + NcFormatNumber(st, -dz);
  }
}

// The spindle step: when the tool's speed differs from the one last written,
// its word goes into a block of its own, into the move words or into the
// spindle part of the Heidenhain blocks.
void SpindleStep(NcWriterState& st, std::string& words, std::string& spindlePart) {
  if (st.SpindleInEffect == st.AnnouncedSpindle) return;
  st.SpindleInEffect = st.AnnouncedSpindle;
  std::string s;
  NcFormatSpindle(st, s);
  const int d = st.Dialect;
  if (DialectIn(d, {2, 9, 31, 36, 51, 52, 78, 84})) {
    NcWriteBlock(st, s);
  } else if (DialectIn(d, {20, 39, 55, 56, 57, 108, 109})) {
    NcWriteBlock(st, s + " M03");
  } else if (d == 25 || d == 81) {
    NcWriteBlock(st, "G97 " + s);
  } else if (d == 59 || d == 91) {
    NcWriteBlock(st, "G0 " + s + " M3");
  } else if (DialectIn(d, {61, 62, 63, 64, 65, 66, 67, 72, 85, 86, 88})) {
    NcWriteBlock(st, s + " M3");
  } else if (d == 83) {
    NcWriteBlock(st, "M3 " + s);
  } else if (d == 101) {
    NcWriteBlock(st, "G1" + s);
  } else if (d == 21) {
    words += " " + s + " M3";
  } else if (DialectIn(d, {22, 47, 54, 68, 69, 70, 71, 73, 93, 99, 105})) {
    spindlePart = s;
  } else if (d == 38) {
    // This controller takes no spindle word in its moves.
  } else {
    words += " " + s;
  }
}

void FeedStep(NcWriterState& st, float feed, std::string& words, std::string& feedPart) {
  const int d = st.Dialect;
  if (st.FeedInEffect == feed) {
    if (DialectIn(d, {22, 47, 54})) feedPart = " F";
    return;
  }
  st.FeedInEffect = feed;
  std::string f;
  NcFormatFeed(st, f);
  if (d == 9 || d == 31) {
    NcWriteBlock(st, f);
  } else if (d == 12) {
    if (st.G27Due) {
      words += " G27";
      st.G27Due = false;
    }
    words += f;
  } else if (DialectIn(d, {22, 47, 54, 69, 70, 71, 73, 93, 105})) {
    feedPart = f;
  } else if (d == 101) {
    NcWriteBlock(st, "G1" + f);
  } else if (d == 38) {
    // No feed word either.
  } else {
    words += f;
  }
}

// The coolant step. Returns false when the move block has been written
// already (dialect 12 puts its cut into a block of its own after the coolant
// block, and then writes nothing more for the move).
bool CoolantStep(NcWriterState& st, std::string& words, std::string& coolantPart) {
  const int d = st.Dialect;
  if (!st.CoolantDue) {
    if (DialectIn(d, {22, 47, 54})) coolantPart = " M";
    return true;
  }
  std::string c;
  if (DialectIn(d, {2, 9, 78})) {
    NcFormatCoolant(st, c);
    NcWriteBlock(st, c);
  } else if (d == 12) {
    NcFormatCoolant(st, c);
    if (!c.empty()) NcWriteBlock(st, "G0 " + c);
    NcWriteBlock(st, "G1", words);
    words.clear();
    return false;
  } else if (DialectIn(d, {22, 47, 54, 69, 70, 71, 73, 105})) {
    NcFormatCoolant(st, c);
    coolantPart = " " + c;
  } else if (DialectIn(d, {24, 43, 56})) {
    if (st.Settings.CoolantOn != 0) {
      NcFormatCoolant(st, c);
      NcWriteBlock(st, c);
    }
  } else if (DialectIn(d, {25, 27, 29, 30, 31, 44, 45, 81, 82, 104})) {
    st.CoolantDue = false;  // no coolant words on these controllers
  } else if (DialectIn(d,
                       {21, 23, 38, 48, 49, 50, 74, 75, 76, 92, 93, 94, 95, 96, 102, 103, 106})) {
    // Their coolant goes elsewhere (tool change, program start) or nowhere.
  } else {
    NcFormatCoolant(st, c);
    words += ' ';
    words += c;
  }
  return true;
}

void MoveBlock(NcWriterState& st, const std::string& words, const std::string& spindlePart,
               const std::string& feedPart, const std::string& coolantPart) {
  const int d = st.Dialect;
  if (DialectIn(d, {1, 30, 33, 36, 42, 45, 51, 52, 72, 81, 87, 102, 103})) {
    NcWriteBlock(st, "G01", words);
  } else if (d == 9) {
    NcWriteBlock(st, "MOVEABS", words);
  } else if (d == 106) {
    NcCoolantOn(st);
    NcWriteBlock(st, "MOVEABS", words);
  } else if (DialectIn(d, {22, 47, 54})) {
    NcWriteBlock(st, "L" + words + " R" + feedPart + coolantPart + spindlePart);
  } else if (DialectIn(d, {69, 70, 71, 73, 93, 105})) {
    NcWriteBlock(st, "L" + words + feedPart + coolantPart + spindlePart);
  } else if (d == 68 || d == 99) {
    NcWriteBlock(st, "L", words);
  } else if (d == 31) {
    NcWriteBlock(st, "LIN", words);
  } else if (d == 44) {
    NcWriteBlock(st, "LIN {" + words + "}");
  } else if (d == 25) {
    if (st.AnnouncedTool != st.ToolInEffect && st.AnnouncedTool > 1000) {
      st.ToolInEffect = st.AnnouncedTool;
      std::string call;
      NcFormatToolCall(st, call);
      NcWriteBlock(st, call);
    }
    NcWriteBlock(st, "G01", words);
  } else if (d == 101) {
    if (st.MotionState != 1) {
      NcWriteBlock(st, "M14");
      st.MotionState = 1;
    }
    NcWriteBlock(st, "G1", words);
  } else {
    NcWriteBlock(st, "G1", words);
  }
}

}  // namespace

namespace {

// The feed move of words that the caller lets it extend in place.
void FeedMoveOfWords(NcWriterState& st, std::string& words, float feed) {
  if (words.empty()) return;
  std::string spindlePart, feedPart, coolantPart;
  if (st.Dialect == 31 && !st.ArcModeSet) {
    NcWriteBlock(st, "SCI");
    st.ArcModeSet = true;
  }
  SpindleStep(st, words, spindlePart);
  FeedStep(st, feed, words, feedPart);
  if (!CoolantStep(st, words, coolantPart)) return;
  MoveBlock(st, words, spindlePart, feedPart, coolantPart);
}

}  // namespace

void NcWriteCutMove(NcWriterState& st, PathRecord& target, const PathRecord& angles, float feed) {
  // The words of every move go through one text kept by the run, so that a
  // move allocates nothing once the text has grown to a block's length.
  std::string& words = st.MoveWords;
  if (st.LatheWrapX) {
    LatheWrapWords(st, target, words);
  } else {
    if (st.Dialect == 100) target.z = st.LastPosition.z;  // a lathe keeps its depth
    NcFormatMoveXYZ(st, target, words);
    if (st.Dialect == 39 || st.Dialect == 108) {
      std::string rotary;
      NcFormatRotaryWords(st, angles, rotary);
      words += rotary;
    }
  }
  FeedMoveOfWords(st, words, feed);
}

void NcWriteFeedMove(NcWriterState& st, std::string_view moveWords, float feed) {
  // The texts grow with every word; no length limit applies to them.
  std::string words(moveWords);
  FeedMoveOfWords(st, words, feed);
}

}  // namespace pelo
