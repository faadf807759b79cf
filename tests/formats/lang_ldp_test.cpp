/*
 * Checks the export of path records to LDP files: the byte layout, the tool table, the limits, a
 * failed write and the menu that starts it. Block builds a complete tool block, WritePathRecords
 * stores it as the source, WriteLangLdp converts it, and ReadLdp splits the result back into typed
 * parts for comparison. File dialogs are answered from the global Answer and logged in Proposed;
 * SetUp empties both, so a test sets Answer before it runs a command that opens the dialog.
 */
#include "formats/lang_ldp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/selection_list.h"
#include "formats/ui/import_export_dispatch.h"
#include "formats/ui/lang_ldp_commands.h"
#include "formats/ui/lang_ldp_state.h"
#include "platform/error_state.h"
#include "platform/message_texts.h"
#include "platform/path_record.h"
#include "platform/path_sections.h"
#include "platform/session_state.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/settings_state.h"
#include "platform/tool_header.h"
#include "platform/tool_record.h"
#include "platform/view_state.h"
#include "tests/formats/format_command_fixture.h"
#include "tests/support/dialog_script.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "tests/support/writer_faults.h"

namespace pelo {
namespace {

std::string Answer;  // what the file dialog answers, empty: cancelled
// The names handed to the file dialog, in call order, taken before Answer overwrites them.
std::vector<std::string> Proposed;

// Saves the dialog functions and the work area, puts known ones in place and restores both
// afterwards, since they are globals that the tests share.
class LangLdpTest : public test::FormatCommandTest {
 protected:
  void SetUp() override {
    test::FormatCommandTest::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it has to be asked for here
    // before the setup goes on.
    if (HasFatalFailure()) return;
    keptUi = LangLdpUi;
    keptArea = WorkArea;
    WorkArea = {{kPathBoundsMin, -1, -2}, {kPathBoundsMax, 300, 200}};
    Answer.clear();
    Proposed.clear();
    LangLdpUi.selectFileName = [](const std::string&, const std::string&, std::int16_t,
                                  std::uint8_t, std::string& name) {
      Proposed.push_back(name);
      name = Answer;
    };
  }
  void TearDown() override {
    LangLdpUi = keptUi;
    WorkArea = keptArea;
    test::FormatCommandTest::TearDown();
  }
  std::string Ldp(const std::string& name) { return folder.dir() + name; }

  LangLdpDialogs keptUi;
  PathBounds2D keptArea;
};

// The header block of a tool named "V-Stichel 60" with station 2 and its
// block end around the path records.
std::vector<PathRecord> Block(const std::vector<PathRecord>& paths) {
  ToolRecord tool;
  InitToolRecord(tool, 4);
  tool.Name.set("V-Stichel 60");
  tool.TipRadius = 0.1f;
  tool.FlankAngle = 30;
  tool.ShankRadius = 3;
  tool.PlungeDepth = 0.5f;
  tool.FlyHeight = 5;
  tool.FeedXY = 2.5f;
  tool.PlungeFeed = 0.75f;
  tool.SpindleSpeed = 18000;
  tool.ChangeStation = 2;
  PathHeaderBlock h;
  FillPathHeaderRecords(2, tool, h, 80.0f);
  // FillPathHeaderRecords fills the header records and, one place behind them, the block end. The
  // first kPathHeaderRecords go before the paths; the element at that index goes after them.
  std::vector<PathRecord> r(h.records, h.records + kPathHeaderRecords);
  r.insert(r.end(), paths.begin(), paths.end());
  r.push_back(h.records[kPathHeaderRecords]);
  return r;
}

struct LdpFile {
  LdpHeader header;
  std::vector<PathRecord> records;
  LdpTrailer trailer;
  std::vector<LdpToolEntry> tools;
  std::vector<std::int16_t> ends;
};

// Reads the parts in file order: the header, 13 bytes for each path record, the trailer, 128 bytes
// for each tool and then 16-bit block ends up to the end of the file. The first two counts come
// from the header; the number of ends is worked out from the bytes left over.
LdpFile ReadLdp(const std::string& name) {
  const std::string b = test::readFileBytes(name);
  LdpFile f{};
  // EXPECT and not ASSERT, because ASSERT macros can only return from void functions. A file
  // shorter than its header comes back with empty lists.
  EXPECT_GE(b.size(), sizeof(LdpHeader));
  if (b.size() < sizeof(LdpHeader)) return f;
  std::memcpy(&f.header, b.data(), sizeof f.header);
  std::size_t at = sizeof f.header;
  const std::int32_t n = f.header.recordCount;
  const std::int16_t t = f.header.tools36;
  EXPECT_GE(b.size(), at + 13 * std::size_t(n) + 32 + 128 * std::size_t(t));
  f.records.resize(std::size_t(n));
  std::memcpy(f.records.data(), b.data() + at, 13 * std::size_t(n));
  at += 13 * std::size_t(n);
  std::memcpy(&f.trailer, b.data() + at, sizeof f.trailer);
  at += sizeof f.trailer;
  f.tools.resize(std::size_t(t));
  std::memcpy(f.tools.data(), b.data() + at, 128 * std::size_t(t));
  at += 128 * std::size_t(t);
  f.ends.resize((b.size() - at) / 2);
  std::memcpy(f.ends.data(), b.data() + at, 2 * f.ends.size());
  EXPECT_EQ((b.size() - at) % 2, 0u);
  return f;
}

TEST_F(LangLdpTest, OneToolBlockOfFourRecords) {
  test::WritePathRecords("VekAR1.TMP", Block({{kPathMove, 0, 0, 0},
                                              {kPathDraw, 3, 4, 0},
                                              {kPathDraw, 3, 0, 0},
                                              {kPathMove, 9, 9, 0}}));
  const std::vector<PathRecord> before = test::ReadPathRecords("VekAR1.TMP");
  ASSERT_EQ(WriteLangLdp("VekAR1.TMP", Ldp("WERKSTUECK.LDP")), LdpResult::kDone);
  const std::string bytes = test::readFileBytes(Ldp("WERKSTUECK.LDP"));
  EXPECT_EQ(bytes.substr(0, 22), std::string("\x15LDRIVER-Projekt-Datei"));
  // The length is given because the literal holds zero bytes, which would otherwise end the string
  // at once. The bytes are ten zeros and then four little-endian 16-bit ones.
  EXPECT_EQ(bytes.substr(22, 18), std::string("\0\0\0\0\0\0\0\0\0\0\1\0\1\0\1\0\1\0", 18));
  // The length byte is 13, so the 14 characters of WERKSTUECK.LDP lose their last one.
  EXPECT_EQ(bytes.substr(40, 14), std::string("\x0DWERKSTUECK.LD"));
  EXPECT_EQ(bytes.substr(54, 4), std::string("\4\0\0\0", 4));
  EXPECT_EQ(bytes.substr(58 + 52, 13), std::string(13, '\0'));
  EXPECT_EQ(bytes.substr(71 + 52, 5), std::string("\4PELO"));
  // 58 bytes of header and 32 of trailer make the 90; 4 records of 13 bytes are 52, one tool entry
  // is 128 and two block ends take 4, in all 274 bytes.
  EXPECT_EQ(bytes.size(), 90u + 52 + 128 + 4);
  EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\0\0\1\0", 4));

  const LdpFile f = ReadLdp(Ldp("WERKSTUECK.LDP"));
  ASSERT_EQ(f.records.size(), 4u);
  EXPECT_EQ(f.records[1].type, kPathDraw);
  ASSERT_EQ(f.tools.size(), 1u);
  const LdpToolEntry& e = f.tools[0];
  const std::int32_t first = e.firstRecord, count = e.recordCount;
  EXPECT_EQ(first, 0);
  EXPECT_EQ(count, 4);
  // Only drawn lines count: 5 from (0, 0) to (3, 4) plus 4 down to (3, 0). The move to (9, 9) adds
  // nothing.
  EXPECT_FLOAT_EQ(e.drawnLength, 9.0f);
  EXPECT_FLOAT_EQ(e.shankRadius, 3);
  EXPECT_FLOAT_EQ(e.tipRadius, 0.1f);
  EXPECT_FLOAT_EQ(e.feedXY, 2.5f);
  EXPECT_FLOAT_EQ(e.cuttingDepth, 0.5f);
  EXPECT_FLOAT_EQ(e.flyHeight, 5);
  EXPECT_FLOAT_EQ(e.spindleSpeed, 18000);
  EXPECT_GT(e.cuttingWidth, 0.1f);
  EXPECT_EQ(e.angle, 30);
  EXPECT_EQ(e.station, 2);
  // The tool's 0.75 is stored as a whole number a thousand times larger, while feedXY stays the
  // 2.5 it was.
  EXPECT_EQ(e.plungeFeed, 750);
  // The stored length counts a closing zero byte: 12 characters and the zero make 13. The other 8
  // of the 21 name bytes are blanks.
  EXPECT_EQ(std::string(e.name, e.nameLength), std::string("V-Stichel 60\0", 13));
  EXPECT_EQ(std::string(e.name + e.nameLength, 21 - e.nameLength), std::string(8, ' '));
  float area[4];
  std::memcpy(area, e.area2, sizeof area);
  EXPECT_EQ(area[0], -1);
  EXPECT_EQ(area[3], 200);
  std::memcpy(area, e.area1, sizeof area);
  EXPECT_EQ(area[2], 300);
  // The current paths stay as they were.
  const std::vector<PathRecord> after = test::ReadPathRecords("VekAR1.TMP");
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(std::memcmp(after.data(), before.data(), 13 * after.size()), 0);
  EXPECT_FALSE(std::filesystem::exists(kLdpScratchFile));
}

TEST_F(LangLdpTest, BlocksIndexTheirRecordsAnd3DDrawsLeaveOutTheMoves) {
  std::vector<PathRecord> two = Block({{kPathMove, 0, 0, 0}, {kPathDraw, 1, 0, 0}});
  const std::vector<PathRecord> second =
      Block({{kPathMove, 5, 5, 0}, {kPathDraw, 6, 5, 0}, {kPathDraw, 6, 6, 0}});
  two.insert(two.end(), second.begin(), second.end());
  test::WritePathRecords("SRC.TMP", two);
  ASSERT_EQ(WriteLangLdp("SRC.TMP", Ldp("A.LDP")), LdpResult::kDone);
  LdpFile f = ReadLdp(Ldp("A.LDP"));
  ASSERT_EQ(f.tools.size(), 2u);
  std::int32_t first = f.tools[1].firstRecord, count = f.tools[1].recordCount;
  // Indexes count path records only, without headers and block ends: the first block takes records
  // 0 and 1, so the second starts at 2.
  EXPECT_EQ(first, 2);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(f.ends, (std::vector<std::int16_t>{0, 1, 2}));

  // With 3D draws the moves become height moves, which stay out.
  test::WritePathRecords("SRC.TMP", Block({{kPathMove, 0, 0, 0},
                                           {kPathDraw3D, 1, 0, -0.5f},
                                           {kPathMove, 4, 0, 0},
                                           {kPathDraw3D, 5, 0, -0.5f}}));
  ASSERT_EQ(WriteLangLdp("SRC.TMP", Ldp("B.LDP")), LdpResult::kDone);
  f = ReadLdp(Ldp("B.LDP"));
  ASSERT_FALSE(f.records.empty());
  for (const PathRecord& r : f.records) EXPECT_EQ(r.type, kPathDraw3D);
  count = f.tools[0].recordCount;
  // The count of the entry has to shrink with the moves left out; a count taken from the source
  // would reach past the records in the file.
  EXPECT_EQ(count, static_cast<std::int32_t>(f.records.size()));
}

// Both limits are tested at 101: first 101 complete tool blocks, then a single tool header with
// 101 block ends. A refused export leaves no target file behind, and a missing source or an empty
// target name gives kNothing.
TEST_F(LangLdpTest, TooManyToolBlocksOrBlockEndsWriteNoFile) {
  std::vector<PathRecord> many;
  for (int i = 0; i < 101; ++i) {
    const std::vector<PathRecord> b = Block({{kPathMove, 0, 0, 0}, {kPathDraw, 1, 1, 0}});
    many.insert(many.end(), b.begin(), b.end());
  }
  test::WritePathRecords("SRC.TMP", many);
  EXPECT_EQ(WriteLangLdp("SRC.TMP", Ldp("X.LDP")), LdpResult::kTooManyTools);
  EXPECT_FALSE(std::filesystem::exists(Ldp("X.LDP")));

  // Block already closes with one block end, so the 100 added here make 101 with only one tool
  // header.
  std::vector<PathRecord> ends = Block({{kPathMove, 0, 0, 0}, {kPathDraw, 1, 1, 0}});
  for (int i = 0; i < 100; ++i) {
    ends.push_back({kPathDraw, 2, 2, 0});
    ends.push_back({kPathBlockEnd, 0, 0, 0});
  }
  test::WritePathRecords("SRC.TMP", ends);
  Answer = Ldp("X.LDP");
  ExportLdpToFile("SRC.TMP");
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{GetMessageText(1290, -39)});
  EXPECT_FALSE(std::filesystem::exists(Ldp("X.LDP")));
  EXPECT_EQ(WriteLangLdp("MISSING.TMP", Ldp("X.LDP")), LdpResult::kNothing);
  EXPECT_EQ(WriteLangLdp("SRC.TMP", ""), LdpResult::kNothing);
}

TEST_F(LangLdpTest, AShortWriteIsReportedAndKeepsThePreviousFile) {
  std::vector<PathRecord> paths{{kPathMove, 0, 0, 0}};
  for (int i = 0; i < 20000; ++i) paths.push_back({kPathDraw, float(i % 100), float(i / 100), 0});
  test::WritePathRecords("SRC.TMP", Block(paths));
  test::writeFileBytes(Ldp("F.LDP"), "previous");
  const std::string target = Ldp("F.LDP");
  // Room for the prepared copy of the source (20014 records), not for the
  // LDP file, which is 53 bytes longer.
  const int rc = test::RunWithFileSizeLimit(13 * 20014 + 20, [&] {
    return WriteLangLdp("SRC.TMP", target) == LdpResult::kWriteFailed ? 0 : 1;
  });
  EXPECT_EQ(rc, 0);
  // The old content must survive a failed write, so the target may not be emptied or replaced
  // before the new data is complete.
  EXPECT_EQ(test::readFileBytes(target), "previous");
}

TEST_F(LangLdpTest, TheMenuOffersItsEntriesAndKeepsTheFilterOnACancel) {
  test::HeadlessScreen screen{1024, 768};
  test::InputScript script{screen};
  SelectionList list;
  SelectionSideTexts side;
  BuildLangLdpMenu(list, "", side);
  EXPECT_EQ(list.title, GetMessageText(2381, -39));
  EXPECT_EQ(list.captions[0], GetMessageText(2383, -39));
  EXPECT_EQ(list.captions[1], GetMessageText(2384, -39));
  EXPECT_EQ(list.captions[2], "LDP " + GetMessageText(1706, -39));
  EXPECT_EQ(list.iconNames[0], "LANGIcon");
  EXPECT_EQ(list.iconNames[2], "FilterLANG");
  EXPECT_EQ(list.colours[1], 19);
  EXPECT_EQ(list.colours[2], 33);
  EXPECT_EQ(list.pictureName, "LANG");
  EXPECT_EQ(list.pictureWidth, 142);
  EXPECT_EQ(list.pictureHeight, 50);
  EXPECT_EQ(side[1], GetMessageText(2383, -39));
  const std::string filter = Ldp("FILTER.LDP");
  BuildLangLdpMenu(list, filter, side);
  EXPECT_EQ(list.colours[1], 17);
  EXPECT_EQ(list.captions[2], filter);

  ParPathSection s{};
  s.Path.set(filter);
  ParPutRecord(kParLdpFilterSection, s);
  test::WritePathRecords("VekAR1.TMP", Block({{kPathMove, 0, 0, 0}, {kPathDraw, 1, 1, 0}}));
  // The areas are worked out from the list with the filter name. The command builds its own list
  // from the settings, so the same name is stored there first; otherwise the clicks could miss
  // their entries.
  const SelectionListLayout l = LayOutSelectionList(list, 21, 2, 0);
  // Each command opens the list at the cursor, where the last click was.
  const auto click = [&](int n) {
    CrossX = 200;
    CrossY = 200;
    const ClickArea& a = l.entryAreas[n - 1];
    script.click((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2);
  };
  // Entry 3 with the dialog cancelled, then with a folder that does not
  // exist: the name stays; the list comes again and Esc ends it.
  click(3);
  script.then([] { Answer = "/no/such/folder/F.LDP"; });
  click(3);
  script.keys({test::kEsc});
  CommandNumber = 3130;
  EXPECT_TRUE(ImportExportDispatch("VekAR1.TMP", 0));
  EXPECT_EQ(LdpFilterName(), filter);
  EXPECT_EQ(Proposed, (std::vector<std::string>{filter, filter}));
  EXPECT_EQ(script.overruns, 0);

  // Entry 2 on a filter file that is missing writes it at once; on one
  // that exists it asks first, and a no keeps it.
  click(2);
  ExportLangLdp("VekAR1.TMP");
  EXPECT_TRUE(boxes.boxes.empty());
  ASSERT_TRUE(std::filesystem::exists(filter));
  test::writeFileBytes(filter, "kept");
  boxes.answers = {false};
  click(2);
  ExportLangLdp("VekAR1.TMP");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, GetMessageText(120, -19) + "\r\n" + GetMessageText(121, -19) +
                                     "\r\n" + GetMessageText(122, -19));
  EXPECT_EQ(test::readFileBytes(filter), "kept");
  boxes.answers = {true};
  click(2);
  ExportLangLdp("VekAR1.TMP");
  EXPECT_NE(test::readFileBytes(filter), "kept");

  // Entry 1 asks for a new file in the export folder.
  Answer = Ldp("NEU.LDP");
  click(1);
  ExportLangLdp("VekAR1.TMP");
  EXPECT_TRUE(std::filesystem::exists(Ldp("NEU.LDP")));
  // The export stores the folder of the chosen file in the settings, with its closing separator.
  EXPECT_EQ(ParGetRecord<ParPathSection>(kParExportFolderSection).Path.str(), folder.dir());
  EXPECT_EQ(script.overruns, 0);
}

TEST_F(LangLdpTest, AFilterThatIsNotSetIsAskedForFirst) {
  test::WritePathRecords("VekAR1.TMP", Block({{kPathMove, 0, 0, 0}, {kPathDraw, 1, 1, 0}}));
  // Answer is empty, so the dialog that follows the message counts as cancelled and the filter
  // stays unset.
  ExportLdpToFilter("VekAR1.TMP");
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{GetMessageText(2387, -39)});
  EXPECT_EQ(LdpFilterName(), "");
  boxes.boxes.clear();
  Answer = Ldp("FILTER.LDP");
  ExportLdpToFilter("VekAR1.TMP");
  EXPECT_EQ(LdpFilterName(), Answer);
  EXPECT_TRUE(std::filesystem::exists(Answer));
  EXPECT_TRUE(LdpFilterIsValid("BARE.LDP"));
  EXPECT_FALSE(LdpFilterIsValid(""));
}

}  // namespace
}  // namespace pelo
