/*
 * Each builder prepares fresh writer states for one dialect, runs the formatters through fixed
 * settings and returns the results as labelled lines. WordsOf joins these lines in a fixed order
 * under a heading with the dialect number, and the test either stores or compares the result.
 * Labels, loop values and the order of the builders are therefore part of the corpus: changing one
 * of them alters the expected file just as a changed formatter would.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "nc/nc_arc_blocks.h"
#include "nc/nc_coolant_words.h"
#include "nc/nc_feed_moves.h"
#include "nc/nc_spindle_feed.h"
#include "nc/nc_tool_words.h"
#include "tests/nc/nc_test_support.h"

// The words of every controller in the settings the program corpus leaves at
// their defaults (coolant off, coolant codes, extra outputs, tool variables,
// other tool-change codes, D offsets, capped speeds), compared line by line
// with tests/data/nc_words/words.txt. With PELO_UPDATE_NC_WORDS=1 the test
// writes that file instead, only after a change of output that was meant.

namespace pelo {
namespace {

using test::PrepareState;

// Keeps a text of several blocks on one corpus line: "M38\r\nT3" becomes "[M38 | T3]". The
// brackets make an empty word and blanks at either end visible.
std::string Shown(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\r') continue;
    out += c == '\n' ? std::string(" | ") : std::string(1, c);
  }
  return "[" + out + "]";
}

// %g keeps six significant digits, so the float 500.4f prints as 500.4 without its binary
// remainder, and 200000 still appears without an exponent.
std::string Number(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

std::string CoolantLines(int d) {
  std::string lines;
  for (int code = 1; code <= 3; ++code) {
    for (int on = 1; on >= 0; --on) {
      NcWriterState st;
      PrepareState(st, d);
      st.Settings.CoolantOn = static_cast<std::uint8_t>(on);
      st.Settings.CoolantCode = static_cast<std::uint8_t>(code);
      // The two extra outputs are switched on together with code 3 only, so codes 1 and 2 show the
      // plain coolant words.
      st.Settings.DialectSettings[d].ExtraCoolant1 = code == 3 ? 1 : 0;
      st.Settings.DialectSettings[d].ExtraCoolant2 = code == 3 ? 1 : 0;
      std::string first, again;
      NcFormatCoolant(st, first);
      // The second call uses the same state, which records whether the formatter repeats its word
      // or stays silent once it has been written.
      NcFormatCoolant(st, again);
      lines += "coolant " + std::string(on ? "on" : "off") + " code " + std::to_string(code) +
               (code == 3 ? " extras" : "") + ": " + Shown(first) + " again " + Shown(again) + "\n";
    }
  }
  return lines;
}

std::string SpindleAndFeedLines(int d) {
  std::string lines;
  for (const float speed : {500.4f, 58000.0f, 200000.0f}) {
    NcWriterState st;
    PrepareState(st, d);
    st.SpindleInEffect = speed;
    st.SpindleLimitWarned = true;  // the warning itself is the spindle tests' concern
    std::string s;
    NcFormatSpindle(st, s);
    // The speed is printed again after the call, because a formatter that caps the speed may also
    // change the value in effect.
    lines += "spindle " + Number(speed) + ": " + Shown(s) + " in effect " +
             Number(st.SpindleInEffect) + "\n";
  }
  for (int kind = 0; kind < 2; ++kind) {
    NcWriterState st;
    PrepareState(st, d);
    st.Settings.DialectSettings[d].ToolVariables = 1;
    st.ToolOrdinal = 2;
    st.SpindleInEffect = 12000;
    st.FeedInEffect = 1.2345f;
    st.FeedKind = static_cast<std::int16_t>(kind);
    std::string s, f;
    NcFormatSpindle(st, s);
    NcFormatFeed(st, f);
    lines += "tool variables, feed kind " + std::to_string(kind) + ": " + Shown(s) + " " +
             Shown(f) + "\n";
  }
  return lines;
}

std::string ToolLines(int d) {
  std::string lines;
  for (int code = 1; code <= 2; ++code) {
    NcWriterState st;
    PrepareState(st, d);
    // Entry 2 is set whatever the dialect, because the tool call of dialect 78 reads that entry
    // too and not its own.
    st.Settings.DialectSettings[2].ToolChangeCode = static_cast<std::uint8_t>(code);
    st.ToolName = "Fraeser";
    lines += "tool calls, entry 2 code " + std::to_string(code) + ":";
    // The order matters, as all five calls share one state: an ordinary tool, an offset tool, the
    // same one again, another offset, and then back to an ordinary tool.
    for (const int n : {3, 1002, 1002, 1500, 7}) {
      st.ToolInEffect = n;
      std::string call;
      NcFormatToolCall(st, call);
      lines += " " + Shown(call);
    }
    lines += "\n";
  }
  NcWriterState st;
  PrepareState(st, d);
  lines += "tool-change M by code:";
  // Runs from 0 to 5 so that the corpus also holds the result for the values on either side of
  // codes 1 to 4.
  for (int code = 0; code <= 5; ++code) {
    st.Settings.DialectSettings[d].ToolChangeCode = static_cast<std::uint8_t>(code);
    std::string m;
    NcToolChangeMCode(st, m);
    lines += " " + Shown(m);
  }
  st.FileTools = std::make_unique<ToolRecord[]>(kToolCount);
  st.FileToolCount = 2;
  st.FileTools[0].ChangeStation = 5;
  st.FileTools[1].ChangeStation = 7;
  lines += "\ntool numbers:";
  // With two tools, ordinal 0 has a successor and ordinal 1 is the last, so a controller that
  // preselects shows both the next tool and the return to the first.
  for (int k = 0; k < 2; ++k) {
    st.ToolOrdinal = static_cast<std::int16_t>(k);
    std::string t;
    NcFormatToolNumber(st, t);
    lines += " " + Shown(t);
  }
  return lines + "\n";
}

// Three cuts: coolant off in the settings or no coolant due, a D offset
// announced, the speed and the feed changed between the cuts.
std::string FeedMoveLines(int d) {
  std::string lines;
  for (int variant = 0; variant < 2; ++variant) {
    NcWriterState st;
    PrepareState(st, d);
    st.Settings.CoolantOn = 0;
    st.SpindleInEffect = 1000;
    st.AnnouncedSpindle = 12000;
    st.FeedInEffect = 1.5f;
    st.CoolantDue = variant == 0;
    st.CoolantState = 0xFF;
    st.ToolInEffect = 3;
    st.AnnouncedTool = variant == 1 ? 1004 : 3;
    for (int k = 0; k < 3; ++k) {
      PathRecord target{kPathDraw, 10.0f + k, 20, 1};
      // The first cut meets a speed in effect of 1000 with 12000 announced, the second meets the
      // newly announced 14000, and the third finds the speed unchanged but the feed raised from
      // 1.5 to 2.0. Speed and feed changes thus fall on different cuts.
      NcWriteCutMove(st, target, PathRecord{0, 5, 6, 7}, k == 2 ? 2.0f : 1.5f);
      st.AnnouncedSpindle = 14000;
    }
    lines += "cuts " + std::string(variant == 0 ? "coolant off" : "D offset") + ": " +
             Shown(test::Buffered(st)) + "\n";
  }
  return lines;
}

// An arc that ends where it starts and one with a new feed.
std::string ArcLines(int d) {
  NcWriterState st;
  PrepareState(st, d);
  st.Settings.ArcCentreMode = 1;
  st.LastPosition = PathRecord{kPathDraw, 10.00004f, 0.3f, 1};
  st.ArcAuxPoint = PathRecord{kPathArcMark, 0.12345f, 0.3f, 1};
  st.FeedInEffect = 1.5f;
  // The end has the same coordinates as LastPosition, which makes this the closed arc. Its feed
  // equals the feed in effect, so only the second arc, at 2.5, brings a new one.
  PathRecord full{kPathDraw, 10.00004f, 0.3f, 1};
  WriteNcArc(st, full, 1.5f);
  PathRecord e{kPathDraw, 0.1f, -9.87654f, 1};
  st.ArcAuxPoint = PathRecord{kPathArcMark, 0.1f, 0.2f, 0};
  WriteNcArc(st, e, 2.5f);
  return "arcs: " + Shown(test::Buffered(st)) + "\n";
}

// A final line break adds no empty line, so the stored file and the freshly built text are split
// alike and their line counts can be compared.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string WordsOf(int d) {
  return "==== " + std::to_string(d) + "\n" + CoolantLines(d) + SpindleAndFeedLines(d) +
         ToolLines(d) + FeedMoveLines(d) + ArcLines(d);
}

TEST(NcWordsCorpus, EveryDialectWritesItsWordsAsTheCorpusHasThem) {
  test::NcTestEnvironment env;
  const std::string file = std::string(PELO_TEST_DATA_DIR) + "nc_words/words.txt";
  const char* update = std::getenv("PELO_UPDATE_NC_WORDS");
  // Only the exact value "1" rewrites the corpus; that run returns without comparing anything.
  if (update != nullptr && std::string(update) == "1") {
    std::string all;
    for (int d = 0; d < kNcDialectCount; ++d) all += WordsOf(d);
    test::writeFileBytes(file, all);
    return;
  }
  const std::vector<std::string> corpus = Lines(test::readFileBytes(file));
  // The index runs on through all dialects, so one line too many or too few would shift everything
  // after it. The assertions therefore stop at the first difference.
  std::size_t line = 0;
  for (int d = 0; d < kNcDialectCount; ++d) {
    for (const std::string& got : Lines(WordsOf(d))) {
      // Has to come before the comparison, which indexes the corpus with the same number.
      ASSERT_LT(line, corpus.size()) << "the corpus ends before dialect " << d;
      ASSERT_EQ(got, corpus[line]) << "dialect " << d << ", line " << line + 1;
      ++line;
    }
  }
  // Catches lines left over in the corpus, which the loop above cannot notice.
  EXPECT_EQ(line, corpus.size());
}

}  // namespace
}  // namespace pelo
