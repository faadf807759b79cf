/*
 * Writes path files out as ZEI character sets and appends single characters or whole projects from
 * ZEI files to a path file. Both directions start at ChooseZeiFileName, whose empty answer ends
 * the command. The exports build their file names from a shortened base name and a part number;
 * the imports load a file with ZeiLoad and render glyphs from it into an open slot. Path records
 * pass through the one shared PathBlockBuffer, so its content must be used or copied before the
 * next read or write.
 */
#include "formats/ui/zei_commands.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <vector>

#include "dialogs/file_dialog.h"
#include "formats/ui/zei_command_state.h"
#include "platform/disk_helpers.h"
#include "platform/drawing.h"
#include "platform/file_slots.h"
#include "platform/general_options.h"
#include "platform/layer_files.h"
#include "platform/message_boxes.h"
#include "platform/path_sections.h"
#include "platform/path_slot_walk.h"
#include "platform/pen_colors.h"
#include "platform/progress_bar.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/tool_header.h"
#include "platform/view_cursor.h"
#include "platform/view_settings.h"
#include "platform/world_view.h"
#include "toolpath/arc_fitting.h"
#include "vector/drawing_view.h"
#include "vector/element_queries.h"
#include "vector/ui/character_chooser.h"
#include "vector/zei_file.h"

namespace pelo {

namespace {

// Serves both as the set of letters a project name may carry and as the order in which the series
// are imported, so reordering it changes which layer a series gets.
constexpr char kProjectGroups[] = "SA54321";

void ShowWritten(const std::string& baseName, int part) {
  TextCellOut(1, 2, ZeiPartFileName(baseName, part) + "  ", kColorWhite, kColorBlack, false);
}

int ArcQuality() {
  return ParGetRecord<ParViewSettings>(kParViewSection).ArcQualityLevel;
}

ZeiRenderParams ImportParams() {
  ZeiRenderParams p;
  p.draw = true;
  p.curveSteps = ArcQuality();
  return p;
}

}  // namespace

// Saving and opening each keep their folder in a settings section of their own. Callers must make
// their checks before they ask for a save name, because the chosen file is deleted here, before
// anything is written.
std::string ChooseZeiFileName(bool save) {
  const int section = save ? kParExportFolderSection : kParImportFolderSection;
  auto folder = ParGetRecord<ParPathSection>(section);
  std::string name;
  ZeiSelectFileName(folder.Path.str(), ".ZEI", 0, save ? 1 : 0, name);
  if (name.empty()) return {};
  // The colon counts as a separator, so "C:PART.ZEI" stores "C:"; a name without a separator
  // leaves the stored folder as it was.
  const std::size_t slash = name.find_last_of("\\/:");
  if (slash != std::string::npos) {
    folder.Path.set(name.substr(0, slash + 1));
    ParPutRecord(section, folder);
  }
  if (save) DeleteFileIfExists(name);
  return name;
}

// The last four characters are dropped unseen, so the name must end in a three-letter extension;
// four characters or fewer give an empty base. With keep 6, "C:\OUT\DRAWING.ZEI" becomes
// "C:\OUT\DRAWIN", as the folder does not count towards the limit.
std::string ZeiBaseName(const std::string& chosen, std::size_t keep) {
  std::string base = chosen.substr(0, chosen.size() < 4 ? 0 : chosen.size() - 4);
  const std::size_t cut = base.find_last_of("\\/:");
  const std::size_t start = cut == std::string::npos ? 0 : cut + 1;
  if (base.size() - start > keep) base.resize(start + keep);
  return base;
}

// Groups 0 to 8 give '1' to '9' and 9 gives '0'. Since 10 and 11 take 'A' and 'S', the later runs
// leave these out: 12 to 28 give 'B' to 'R', 29 to 34 give 'T' to 'Y'. Negative groups and those
// above 34 give 'Z'.
char ZeiGroupLetter(int group) {
  if (group >= 0 && group <= 8) return static_cast<char>('1' + group);
  if (group == 9) return '0';
  if (group == 10) return 'A';
  if (group == 11) return 'S';
  if (group >= 12 && group <= 28) return static_cast<char>('B' + group - 12);
  if (group >= 29 && group <= 34) return static_cast<char>('T' + group - 29);
  return 'Z';
}

void ExportZei(const std::string& sourceFile) {
  // Tested before the dialog, since choosing a name already deletes an existing file of that name.
  if (DatRecordCount(sourceFile) < 2) return;
  const std::string chosen = ChooseZeiFileName(true);
  if (chosen.empty()) return;
  std::string source = sourceFile;
  const float tolerance = ParGetRecord<ParGeneralOptions>(kParGeneralSection).ExportArcTolerance;
  if (!HasEnabledPointRecords(source) && tolerance > 0) {
    // The fit reads one file while it writes the other, so the copy takes the second work name
    // when the source is VekAR2.TMP itself.
    const std::string copy = source == "VekAR2.TMP" ? "VekAR3.TMP" : "VekAR2.TMP";
    FitArcsInPathFile(source, copy, kArcFitArcRecords, 10000, tolerance,
                      2 * 3.14159265358979323846f);
    source = copy;
  }
  const std::string base = ZeiBaseName(chosen, 6);
  std::uint8_t part = 1, stop = 0;
  ZeiExportDrawing(source, base, part, stop, 0);
  if (!stop) ShowWritten(base, part);
}

void ExportZeiPerGroup(const std::string& sourceFile) {
  if (DatRecordCount(sourceFile) <= 13) return;
  const std::string chosen = ChooseZeiFileName(true);
  if (chosen.empty()) return;
  const std::string base = ZeiBaseName(chosen, 5);
  std::int16_t in = 0;
  DatOpen(sourceFile, kDatPathOpen, in, 0);
  if (in == 0) return;
  DatBuffers(kDatPathOpen, true);
  std::uint8_t stop = 0;
  bool exhausted = false;
  while (!stop && !exhausted) {
    // One block, up to and including its end record.
    std::vector<PathRecord> block;
    int group = 0;
    for (;;) {
      std::int32_t got = 0;
      DatRead(in, 1, got);
      if (got < 1) {
        exhausted = true;
        break;
      }
      const PathRecord r = PathBlockBuffer[0];
      block.push_back(r);
      // A group above the highest pen counts as that pen; a negative one passes through and gets
      // the letter 'Z'.
      if (r.type == kPathHeader7) group = std::min<int>(r.zInt(), PenMaxIndex);
      if (r.type == kPathBlockEnd) break;
    }
    // After the last end record the next round reads nothing and leaves here with an empty block.
    // A short block further up ends the whole export too, while a last block without an end record
    // is still exported if it has 13 records.
    if (block.size() < 13) break;
    std::int16_t out = 0;
    DatOpen("VekAR3.TMP", kDatPathCreate, out);
    if (out == 0) break;
    std::copy(block.begin(), block.end(), PathBlockBuffer);
    std::int32_t written = 0;
    DatWrite(out, static_cast<std::int32_t>(block.size()), written);
    DatClose(out);
    const std::string groupBase = base + ZeiGroupLetter(group);
    std::uint8_t part = 1;
    ZeiExportDrawing("VekAR3.TMP", groupBase, part, stop, 0);
    if (!stop) ShowWritten(groupBase, part);
  }
  DatBuffers(kDatPathOpen, false);
  DatClose(in);
}

void ImportZei(const std::string& targetFile) {
  ZeiFree();
  const std::string chosen = ChooseZeiFileName(false);
  if (chosen.empty()) return;
  ZeiLoad(chosen);
  int code = 'A';
  CharacterChooserPage(kChooseZeiCharacter, chosen, code);
  // Glyphs count from the space character, code 32, so 'A' (65) is glyph 33; a lower code has no
  // glyph and ends the command with the target untouched.
  if (code < 32) return;
  HideCursor();
  std::int16_t target = 0;
  DatOpen(targetFile, kDatPathOpen, target);
  if (target == 0) return;
  DatSeekEnd(target);
  SetDrawMode(kRopCopyPen, PenColorIndex(CurrentLayer));
  DatBuffers(kDatPathOpen, true);
  ZeiRenderGlyph(target, code - 32, ImportParams());
  DatBuffers(kDatPathOpen, false);
  DatClose(target);
  LayerRecordCountsRefresh();
  ZoomToDisplayExtents(targetFile, 2);
}

// The places are counted from the end: "JOBA01.ZEI" has the letter 'A' and the digits '0' and '1'.
// Seven characters are enough, so "A01.ZEI" passes, and upper or lower case makes no difference.
bool ZeiProjectNameValid(const std::string& name) {
  if (name.size() < 7) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (ext != ".ZEI") return false;
  const char letter =
      static_cast<char>(std::toupper(static_cast<unsigned char>(name[name.size() - 7])));
  if (std::strchr(kProjectGroups, letter) == nullptr || letter == '\0') return false;
  return std::isdigit(static_cast<unsigned char>(name[name.size() - 6])) &&
         std::isdigit(static_cast<unsigned char>(name[name.size() - 5]));
}

namespace {

// Appends VekAR1.TMP to the open target as one block whose header records
// carry the extents of its draws.
void AppendProjectBlock(std::int16_t target, std::int32_t& targetRecords) {
  std::int16_t in = 0;
  DatOpen("VekAR1.TMP", kDatPathOpen, in, 0);
  if (in == 0) return;
  DatSeekEnd(target);
  // targetRecords must be the true record count of the target, because it gives the position where
  // the header is read back and rewritten.
  const std::int32_t before = targetRecords;
  // The limits start inverted, so that the first draw replaces them; if there is none, minX stays
  // above maxX and the extents become 0 below.
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = -minX, maxY = -minX, maxZ = -minX;
  // Each block is written on from the buffer it was read into.
  ForEachSlotBlock(in, [&](const PathRecord* records, std::int32_t got) {
    if (got <= 0) return false;
    for (std::int32_t i = 0; i < got; ++i) {
      const PathRecord& r = records[i];
      if (r.type < kPathDraw || r.type > kPathDraw3D) continue;
      minX = std::min(minX, +r.x);
      minY = std::min(minY, +r.y);
      maxX = std::max(maxX, +r.x);
      maxY = std::max(maxY, +r.y);
      maxZ = std::max(maxZ, +r.z);
    }
    std::int32_t written = 0;
    DatWrite(target, got, written);
    targetRecords += written;
    return true;
  });
  DatClose(in);
  const std::int32_t after = targetRecords;
  if (after - before < kPathHeaderRecords) return;
  if (minX > maxX) minX = minY = maxX = maxY = maxZ = 0;
  DatSeek(target, before);
  std::int32_t got = 0;
  DatRead(target, kPathHeaderRecords, got);
  if (got < kPathHeaderRecords) return;
  PathRecord header[kPathHeaderRecords];
  std::copy(PathBlockBuffer, PathBlockBuffer + kPathHeaderRecords, header);
  header[0].x = minX;
  header[0].y = minY;
  // The count includes the end record that is only appended below: 50 records copied to position
  // 100 give 150 - 100 + 1 = 51.
  header[0].setZInt(after - before + 1);
  header[1].x = maxX;
  header[1].y = maxY;
  header[1].z = minX;
  header[3].y = minY;
  header[10].y = maxZ;
  std::copy(header, header + kPathHeaderRecords, PathBlockBuffer);
  DatSeek(target, before);
  std::int32_t written = 0;
  DatWrite(target, kPathHeaderRecords, written);
  DatSeekEnd(target);
  PathBlockBuffer[0] = PathRecord{kPathBlockEnd, 0, 0, 0};
  DatWrite(target, 1, written);
  targetRecords += written;
}

}  // namespace

void ImportZeiProject(const std::string& targetFile) {
  ZeiFree();
  const std::string chosen = ChooseZeiFileName(false);
  if (chosen.empty()) return;
  if (!ZeiProjectNameValid(chosen)) {
    ShowErrorNo(3);
    return;
  }
  std::int32_t targetRecords = std::max<std::int32_t>(0, DatRecordCount(targetFile));
  std::int16_t target = 0;
  DatOpen(targetFile, kDatPathOpen, target);
  if (target == 0) return;
  DatSeekEnd(target);
  DatBuffers(kDatPathOpen, true);
  // Letter, two digits and extension go. The rest is common to all series, so the choice of one
  // file stands for the project, whatever its letter and number.
  const std::string base = chosen.substr(0, chosen.size() - 7);

  ToolRecord tool;
  InitToolRecord(tool, static_cast<std::int16_t>(CurrentLayer));
  tool.Name.set("ZEI Projekt");
  tool.PlungeDepth = tool.FlyHeight = tool.TipRadius = tool.FlankAngle = 0;
  tool.BallRadius = tool.SpindleSpeed = tool.ToolLife = 0;
  tool.ShankRadius = 2.0f;
  tool.FeedXY = 2.0f;
  tool.PlungeFeed = 1.0f;
  tool.ChangeStation = 1;
  int layer = 0;
  HideCursor();

  // A series without a part 1 is passed over and uses up no layer: if only 'S' and '3' are
  // present, they become layers 0 and 1.
  for (const char letter : std::string(kProjectGroups)) {
    const std::string series = base + letter;
    if (!FileExistsEx(ZeiPartFileName(series, 1))) continue;
    PathHeaderBlock block;
    ToolToHeaderRecords(layer, tool, block, 0);
    PathRecord* r = block.records;
    r[0] = PathRecord{kPathBoundsMin, 0, 0, 0};
    r[3].x = static_cast<float>(layer);
    r[3].setZInt(layer);
    r[5].setZInt(static_cast<std::int32_t>(PenColorToRGB(layer % 16)));
    r[9].x = 0;
    r[11].z = static_cast<float>(layer + 1);
    std::int16_t slot = 0;
    DatOpen("VekAR1.TMP", kDatPathCreate, slot);
    if (slot == 0) break;
    std::copy(r, r + kPathHeaderRecords, PathBlockBuffer);
    std::int32_t written = 0;
    DatWrite(slot, kPathHeaderRecords, written);
    // Parts are read up to the first gap, so of 1, 2 and 4 only the first two are imported.
    for (int nn = 1; nn <= 99; ++nn) {
      const std::string name = ZeiPartFileName(series, nn);
      if (!FileExistsEx(name)) break;
      ZeiLoad(name);
      TextCellOut(1, 2, "Import " + name + "  ", kColorWhite, kColorBlack, false);
      SetDrawMode(kRopCopyPen, PenColorIndex(CurrentLayer));
      ZeiRenderGlyph(slot, kZeiDrawingGlyph, ImportParams());
    }
    DatClose(slot);
    AppendProjectBlock(target, targetRecords);
    ++layer;
  }
  ZeiFree();
  DatBuffers(kDatPathOpen, false);
  DatClose(target);
  LayerRecordCountsRefresh();
  ZoomToDisplayExtents(targetFile, 2);
}

}  // namespace pelo
