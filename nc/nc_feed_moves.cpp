#include "nc/nc_feed_moves.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "nc/nc_block_writer.h"
#include "nc/nc_coolant_words.h"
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
// spindle part of the conversational move block.
void SpindleStep(NcWriterState& st, const NcDialectInfo& row, std::string& words,
                 std::string& spindlePart) {
  if (st.SpindleInEffect == st.AnnouncedSpindle) return;
  st.SpindleInEffect = st.AnnouncedSpindle;
  std::string s;
  NcFormatSpindle(st, s);
  switch (row.MoveSpindle) {
    case NcMoveSpindle::InMove:
      words += " " + s;
      break;
    case NcMoveSpindle::InMoveWithM3:
      words += " " + s + " M3";
      break;
    case NcMoveSpindle::Block:
      NcWriteBlock(st, s);
      break;
    case NcMoveSpindle::BlockWithM03:
      NcWriteBlock(st, s + " M03");
      break;
    case NcMoveSpindle::BlockWithM3:
      NcWriteBlock(st, s + " M3");
      break;
    case NcMoveSpindle::M3Block:
      NcWriteBlock(st, "M3 " + s);
      break;
    case NcMoveSpindle::G97Block:
      NcWriteBlock(st, "G97 " + s);
      break;
    case NcMoveSpindle::G0BlockWithM3:
      NcWriteBlock(st, "G0 " + s + " M3");
      break;
    case NcMoveSpindle::G1Block:
      NcWriteBlock(st, "G1" + s);
      break;
    case NcMoveSpindle::InPart:
      spindlePart = s;
      break;
    case NcMoveSpindle::None:
      break;
  }
}

void FeedStep(NcWriterState& st, const NcDialectInfo& row, float feed, std::string& words,
              std::string& feedPart) {
  if (st.FeedInEffect == feed) {
    if (row.FeedMove == NcFeedMoveForm::LWithRAndParts) feedPart = " F";
    return;
  }
  st.FeedInEffect = feed;
  std::string f;
  NcFormatFeed(st, f);
  switch (row.MoveFeed) {
    case NcMoveFeed::InMove:
      words += f;
      break;
    case NcMoveFeed::Block:
      NcWriteBlock(st, f);
      break;
    case NcMoveFeed::AfterG27: {
      NcG41QuestionState& own = NcOwn<NcG41QuestionState>(st);
      if (own.G27Due) {
        words += " G27";
        own.G27Due = false;
      }
      words += f;
      break;
    }
    case NcMoveFeed::G1Block:
      NcWriteBlock(st, "G1" + f);
      break;
    case NcMoveFeed::InPart:
      feedPart = f;
      break;
  }
}

// The coolant step. Returns false when the move block has been written
// already (a controller whose coolant block goes before the cut writes the
// cut as a block of its own, and then nothing more for the move).
bool CoolantStep(NcWriterState& st, const NcDialectInfo& row, std::string& words,
                 std::string& coolantPart) {
  if (!st.CoolantDue) {
    if (row.FeedMove == NcFeedMoveForm::LWithRAndParts) coolantPart = " M";
    return true;
  }
  std::string c;
  switch (row.MoveCoolant) {
    case NcMoveCoolant::InMove: {
      // The words of every move: taken as they stand where they are fixed.
      std::string_view fixed;
      words += ' ';
      if (NcFixedCoolantWords(st, fixed)) {
        words += fixed;
      } else {
        NcFormatCoolant(st, c);
        words += c;
      }
      break;
    }
    case NcMoveCoolant::Block:
      NcFormatCoolant(st, c);
      NcWriteBlock(st, c);
      break;
    case NcMoveCoolant::BlockWhenOn:
      if (st.Settings.CoolantOn != 0) {
        NcFormatCoolant(st, c);
        NcWriteBlock(st, c);
      }
      break;
    case NcMoveCoolant::G0BlockAndCut:
      NcFormatCoolant(st, c);
      if (!c.empty()) NcWriteBlock(st, "G0 " + c);
      NcWriteBlock(st, "G1", words);
      words.clear();
      return false;
    case NcMoveCoolant::InPart:
      NcFormatCoolant(st, c);
      coolantPart.assign(" ");
      coolantPart += c;
      break;
    case NcMoveCoolant::Dropped:
      st.CoolantDue = false;
      break;
    case NcMoveCoolant::Elsewhere:
      break;
  }
  return true;
}

// The call of a D offset the tool change announced, before the cut.
void AnnouncedDOffset(NcWriterState& st) {
  if (st.AnnouncedTool != st.ToolInEffect && st.AnnouncedTool > 1000) {
    st.ToolInEffect = st.AnnouncedTool;
    std::string call;
    NcFormatToolCall(st, call);
    NcWriteBlock(st, call);
  }
}

// The word in front of the move words of each feed move form.
std::string_view MoveHead(NcFeedMoveForm form) {
  switch (form) {
    case NcFeedMoveForm::G1:
    case NcFeedMoveForm::G1AfterM14:
      return "G1";
    case NcFeedMoveForm::G01:
    case NcFeedMoveForm::G01AfterDOffset:
      return "G01";
    case NcFeedMoveForm::MoveAbs:
    case NcFeedMoveForm::CoolantOnMoveAbs:
      return "MOVEABS";
    case NcFeedMoveForm::L:
    case NcFeedMoveForm::LWithParts:
    case NcFeedMoveForm::LWithRAndParts:
      return "L";
    case NcFeedMoveForm::Lin:
      return "LIN";
    case NcFeedMoveForm::LinInBraces:
      return "LIN {";
  }
  return {};
}

void MoveBlock(NcWriterState& st, const NcDialectInfo& row, const std::string& words,
               const std::string& spindlePart, const std::string& feedPart,
               const std::string& coolantPart) {
  // What some forms write before their move.
  switch (row.FeedMove) {
    case NcFeedMoveForm::G01AfterDOffset:
      AnnouncedDOffset(st);
      break;
    case NcFeedMoveForm::G1AfterM14:
      if (st.MotionState != 1) {
        NcWriteBlock(st, "M14");
        st.MotionState = 1;
      }
      break;
    case NcFeedMoveForm::CoolantOnMoveAbs:
      NcCoolantOn(st);
      break;
    default:
      break;
  }
  switch (row.FeedMove) {
    case NcFeedMoveForm::LWithParts:
    case NcFeedMoveForm::LWithRAndParts: {
      std::string& block = st.MoveBlockText;
      block.assign("L");
      block += words;
      if (row.FeedMove == NcFeedMoveForm::LWithRAndParts) block += " R";
      block += feedPart;
      block += coolantPart;
      block += spindlePart;
      NcWriteBlock(st, block);
      break;
    }
    case NcFeedMoveForm::LinInBraces:
      NcWriteBlock(st, "LIN {" + words + "}");
      break;
    default:
      NcWriteBlock(st, MoveHead(row.FeedMove), words);
      break;
  }
}

// The feed move of words that the caller lets it extend in place.
void FeedMoveOfWords(NcWriterState& st, std::string& words, float feed) {
  if (words.empty()) return;
  const NcDialectInfo& row = NcSequenceRow(st);
  std::string spindlePart, feedPart, coolantPart;
  // A controller whose arc word is CIR sets its mode before the first feed
  // move or arc of the run.
  if (row.ArcWord == NcArcWord::Cir && !st.ArcModeSet) {
    NcWriteBlock(st, "SCI");
    st.ArcModeSet = true;
  }
  SpindleStep(st, row, words, spindlePart);
  FeedStep(st, row, feed, words, feedPart);
  if (!CoolantStep(st, row, words, coolantPart)) return;
  MoveBlock(st, row, words, spindlePart, feedPart, coolantPart);
}

// The word in front of the move words where the form writes nothing before
// its move in the present state (no D offset call, M14 or coolant block
// due); empty otherwise.
std::string_view SteadyMoveHead(const NcWriterState& st, const NcDialectInfo& row) {
  switch (row.FeedMove) {
    case NcFeedMoveForm::G01AfterDOffset:
      if (st.AnnouncedTool != st.ToolInEffect && st.AnnouncedTool > 1000) return {};
      break;
    case NcFeedMoveForm::G1AfterM14:
      if (st.MotionState != 1) return {};
      break;
    case NcFeedMoveForm::CoolantOnMoveAbs:
      return {};
    default:
      break;
  }
  return MoveHead(row.FeedMove);
}

char* Append(char* out, std::string_view s) {
  return std::copy(s.begin(), s.end(), out);
}

// The coolant words a cut block carries when they are due: true, with
// none, where the row writes them elsewhere; false where their place or
// their words are not the steady block's.
bool PlainCoolantWords(const NcWriterState& st, NcMoveCoolant form, std::string_view& coolant) {
  if (form == NcMoveCoolant::Elsewhere) return true;
  if (form != NcMoveCoolant::InMove && form != NcMoveCoolant::InPart) return false;
  return NcFixedCoolantWords(st, coolant) && coolant.size() < 32;
}

// The words behind the move words of a cut at out: a changed feed's word
// where the row puts it, the due coolant words and the form's own letters.
char* PutCutTail(char* out, const NcDialectInfo& row, bool due, std::string_view coolant,
                 bool feedChanges, bool feedInPart, std::string_view feedWords) {
  const NcMoveCoolant form = row.MoveCoolant;
  if (feedChanges && !feedInPart) out = Append(out, feedWords);
  if (due && form == NcMoveCoolant::InMove) out = Append(Append(out, " "), coolant);
  switch (row.FeedMove) {
    case NcFeedMoveForm::LWithRAndParts:
      // An unchanged feed and coolant leave their bare letters.
      out = Append(out, " R");
      out = feedInPart ? Append(out, feedWords) : feedChanges ? out : Append(out, " F");
      out = due && form == NcMoveCoolant::InPart ? Append(Append(out, " "), coolant)
            : due                                ? out
                                                 : Append(out, " M");
      break;
    case NcFeedMoveForm::LWithParts:
      if (feedInPart) out = Append(out, feedWords);
      if (due && form == NcMoveCoolant::InPart) out = Append(Append(out, " "), coolant);
      break;
    case NcFeedMoveForm::LinInBraces:
      out = Append(out, "}");
      break;
    default:
      break;
  }
  return out;
}

// The tails of a cut whose feed stays, with the block end, the same for the
// whole run: one for a block with the due coolant words, one without.
void MakeSteadyTails(NcWriterState& st, const NcDialectInfo& row) {
  st.SteadyTailsMade = true;
  std::string_view coolant;
  st.SteadyCoolantFixed = PlainCoolantWords(st, row.MoveCoolant, coolant);
  std::string end;
  NcBlockEnd(st, end);
  for (const bool due : {true, false}) {
    char tail[64 + 16];
    const char* tailEnd = PutCutTail(tail, row, due, coolant, false, false, {});
    const std::string_view words(tail, static_cast<std::size_t>(tailEnd - tail));
    (due ? st.SteadyTailDue : st.SteadyTailIdle) = std::string(words) + end;
  }
}

// The cut of the common controller in its steady state (spindle and feed as
// written last, coolant words fixed or not due) built straight into one
// block: the bytes of the steps above without their texts, for the block
// that most path records become. False, with nothing changed, for every
// other case.
bool WritePlainCutBlock(NcWriterState& st, PathRecord& target, float feed) {
  const NcDialectInfo& row = NcSequenceRow(st);
  if (row.FeedMoveRotaryWords || NcLatheWrapX(st)) return false;
  if (st.SpindleInEffect != st.AnnouncedSpindle) return false;
  // A changed feed joins the words where the row puts it into the move.
  const bool feedChanges = st.FeedInEffect != feed;
  const bool feedInPart = feedChanges && row.MoveFeed == NcMoveFeed::InPart;
  if (feedChanges && ((row.MoveFeed != NcMoveFeed::InMove && !feedInPart) || std::isnan(feed)))
    return false;
  if (row.ArcWord == NcArcWord::Cir && !st.ArcModeSet) return false;
  const std::string_view head = SteadyMoveHead(st, row);
  if (head.empty()) return false;
  if (!st.SteadyTailsMade) MakeSteadyTails(st, row);
  if (st.CoolantDue && !st.SteadyCoolantFixed) return false;
  // The feed word as the feed step makes it, before anything changes.
  std::string feedWords;
  if (feedChanges) {
    const float before = st.FeedInEffect;
    st.FeedInEffect = feed;
    NcFormatFeed(st, feedWords);
    st.FeedInEffect = before;
    if (feedWords.size() > 64) return false;
  }

  char words[kNcPlainMoveRoom + 3 * 64];
  PathRecord moved = target;
  if (row.FeedMoveKeepsDepth) moved.z = st.LastPosition.z;
  char* end = NcFormatPlainMoveXYZ(st, moved, words);
  if (end == nullptr) return false;
  target = moved;
  if (end == words) return true;  // no axis moved: no block
  if (!feedChanges) {
    NcWriteEndedBlock(st, head, std::string_view(words, static_cast<std::size_t>(end - words)),
                      st.CoolantDue ? st.SteadyTailDue : st.SteadyTailIdle);
    return true;
  }
  st.FeedInEffect = feed;
  std::string_view coolant;
  PlainCoolantWords(st, row.MoveCoolant, coolant);
  end = PutCutTail(end, row, st.CoolantDue, coolant, true, feedInPart, feedWords);
  NcWriteBlock(st, head, std::string_view(words, static_cast<std::size_t>(end - words)));
  return true;
}

}  // namespace

void NcWriteCutMove(NcWriterState& st, PathRecord& target, const PathRecord& angles, float feed) {
  if (WritePlainCutBlock(st, target, feed)) return;
  // The words of every other move go through one text kept by the run, so
  // that a move allocates nothing once the text has grown to a block's
  // length.
  std::string& words = st.MoveWords;
  if (NcLatheWrapX(st)) {
    LatheWrapWords(st, target, words);
  } else {
    const NcDialectInfo& row = NcSequenceRow(st);
    if (row.FeedMoveKeepsDepth) target.z = st.LastPosition.z;
    NcFormatMoveXYZ(st, target, words);
    if (row.FeedMoveRotaryWords) {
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
