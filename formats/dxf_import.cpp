/*
 * Turns a DXF file into layer paths and text objects by way of a chain of work files.
 * DxfImportFile lets ParseDxf fill them while the same path records go to DxfImportSteps, whose
 * finish() produces the result file. The dash and joining passes then each read that file, write a
 * new one under another name and rename it only when it is complete. The order is fixed: dashes,
 * joining, split into layers, texts. ReadLineTypes has to be asked before the dash pass, which
 * deletes the file it reads.
 */
#include "formats/dxf_import.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "formats/dxf_import_steps.h"
#include "formats/dxf_model.h"
#include "formats/dxf_reader.h"
#include "formats/import_commands.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/layer_files.h"
#include "platform/message_area_slots.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_file_ops.h"
#include "platform/path_file_writer.h"
#include "platform/settings_image.h"
#include "platform/tool_record.h"
#include "platform/view_cursor.h"
#include "platform/window_title.h"
#include "toolpath/contour_joining.h"
#include "vector/document_state.h"
#include "vector/drawing_view.h"
#include "vector/element_copy.h"
#include "vector/layer_split.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"

namespace pelo {

namespace {

constexpr std::int32_t kBlock = kDatBlockRecords;
// The joining keeps the reader's texts here while it uses their file as
// scratch, collects each pen's pieces in the group file and builds its
// result under a name of its own until it is complete.
constexpr const char* kJoinTextKeep = "VekAR10.TMP";
constexpr const char* kJoinGroup = "VekAR4.TMP";
constexpr const char* kJoinResult = "VekAR1J.TMP";

// The dash pattern of the line type in use.
struct DashState {
  DxfLineTypeRecord type{};
  int count = 0;     // elements used, at most kDxfMaxDashes; 0 or 1: solid
  int next = 1;      // number of the element to start next (1 based)
  float toGo = 0;    // length still to go in the current element
  bool dash = true;  // the current element draws
  int index = -1;    // line type index in use
  // The point reached so far, from which the next draw is measured; it moves on through gaps too.
  PathRecord last{kPathMove, 0, 0, 0};

  // Steps to the next element and wraps after the last: with dashes 2 and -1, a call at next = 3
  // starts the 2 again. A negative length is a gap, zero a dash of no length. Needs a count of at
  // least 1.
  void startElement() {
    if (next > count) next = 1;
    const float v = type.dashes[next - 1];
    dash = v >= 0.0f;
    toGo = std::fabs(v);
    ++next;
  }
  void setSolid() { count = 0; }
};

// The negated comparisons make a pattern whose length is not a number solid as well. The dashes
// are summed too, because with zeros only the dash loop in DxfApplyLineTypes would not advance.
bool Solid(const DxfLineTypeRecord& t, int count) {
  if (count <= 1 || !(t.patternLength > kDxfSolidPattern)) return true;
  double size = 0;
  for (int k = 0; k < count; ++k) size += std::fabs(t.dashes[k]);
  return !(size > kDxfSolidPattern);
}

// A work file written in blocks of 5000 records.
class Writer : public PathFileWriter {
 public:
  explicit Writer(const std::string& name) : PathFileWriter(name, kBlock) {}
};

// Hands the records to visit in file order. False means that the file could not be opened or that
// visit stopped the reading.
template <class Visit>
bool ReadBlocks(const std::string& name, Visit visit) {
  FileRec f;
  FileAssign(f, name);
  FileReset(f, sizeof(PathRecord), 0);
  if (!f.isOpen()) return false;
  std::vector<PathRecord> block(kBlock);
  bool ok = true;
  while (ok) {
    std::int32_t got = 0;
    FileBlockReadL(f, block.data(), kBlock, got);
    for (std::int32_t i = 0; i < got && ok; ++i) ok = visit(block[i]);
    // A short block is the last one: 12000 records come as 5000, 5000 and 2000.
    if (got < kBlock) break;
  }
  FileClose(f);
  return ok;
}

// Empty when the work file is missing or holds no entry or more than 255. The position in the
// vector is the line type index that the path records refer to.
std::vector<DxfLineTypeRecord> ReadLineTypes() {
  std::vector<DxfLineTypeRecord> types;
  FileRec f;
  SysAssign(f, kDxfLineTypeWork);
  // Read-only access for this open; the global mode goes back to read and write straight after it.
  FileMode = 0;
  SysReset(f, sizeof(DxfLineTypeRecord));
  FileMode = 2;
  if (IOResult() != 0) return types;
  const std::int64_t n = SysFileSize(f);
  if (n > 0 && n < 256) {
    types.resize(static_cast<std::size_t>(n));
    std::int64_t got = 0;
    SysBlockRead(f, types.data(), n, got);
    types.resize(static_cast<std::size_t>(got));
  }
  SysClose(f);
  IOResult();
  return types;
}

}  // namespace

// Replaces the draws under a dashed line type by dashes and moves. With fewer than two line types
// the result stays as it is; otherwise the line type records are used up here and not written on.
void DxfApplyLineTypes() {
  const std::vector<DxfLineTypeRecord> types = ReadLineTypes();
  if (types.size() >= 2) {
    Writer out(kDxfPathWork);
    DashState s;
    const bool read =
        out.ok && ReadBlocks(kDxfResultWork, [&](const PathRecord& r) {
          switch (r.type) {
            case kPathLineType: {
              const int index = static_cast<int>(std::lround(r.x));
              // The same type again lets the pattern run on instead of starting it anew.
              if (index == s.index) break;
              s.index = index;
              if (index >= 0 && index < static_cast<int>(types.size())) {
                s.type = types[static_cast<std::size_t>(index)];
                // elements is a byte and may exceed the 12 lengths that a record holds.
                const int count = std::min<int>(s.type.elements, kDxfMaxDashes);
                if (Solid(s.type, count)) {
                  s.setSolid();
                } else {
                  s.count = count;
                  s.next = 1;
                  s.startElement();
                }
              } else {
                s.setSolid();
              }
              break;
            }
            case kPathDraw:
            case kPathDraw3D: {
              if (s.count <= 1) {
                out.put(r);
                s.last = r;
                break;
              }
              // Cuts the line at the element ends. From (0,0) to (5,0) with dashes 2 and -1 it
              // gives a draw to x = 2, a move to x = 3 and a draw to x = 5; d is then 0 and the
              // gap of 1 is due at the start of the next line.
              double dx = r.x - s.last.x, dy = r.y - s.last.y;
              double d = std::hypot(dx, dy);
              while (d > 0.001 && d >= s.toGo) {
                const double t = s.toGo / d;
                const PathRecord p{s.dash ? r.type : static_cast<std::uint8_t>(kPathMove),
                                   static_cast<float>(s.last.x + dx * t),
                                   static_cast<float>(s.last.y + dy * t), s.dash ? r.z : 0.0f};
                out.put(p);
                s.last = p;
                d -= s.toGo;
                dx = r.x - s.last.x;
                dy = r.y - s.last.y;
                s.startElement();
              }
              // The rest of the line: a dash draws to its end, a gap writes nothing, and both take
              // the length off the element, so the pattern goes on round the corner.
              if (d != 0.0) {
                if (s.dash) out.put(r);
                s.toGo -= static_cast<float>(d);
              }
              s.last = r;
              break;
            }
            case kPathMove:
              // A move does not reset the pattern: the next draw goes on with the element in
              // progress.
              out.put(r);
              s.last = r;
              break;
            default:
              out.put(r);
              break;
          }
          return out.ok;
        });
    // Closed before out.ok is tested, so that a failure while closing also keeps the old result.
    out.close();
    if (read && out.ok)
      RenameFileEx(kDxfPathWork, kDxfResultWork);
    else
      DeleteFileIfExists(kDxfPathWork);
  }
  DeleteFileIfExists(kDxfLineTypeWork);
}

// Joins the pieces pen by pen: moves and draws are collected up to the next pen record, joined
// through the group file and appended to the new result. A no leaves the files untouched.
void DxfJoinContours() {
  if (!AskYesNo(GetMessageText(3721, -40) + "\r\n")) return;
  // The joining's passes use the text work file as scratch.
  const bool texts = FileExistsEx(kDxfTextWork);
  if (texts) RenameFileEx(kDxfTextWork, kJoinTextKeep);
  PathList list;
  LoadPathList(kDxfResultWork, list);
  bool ok = ErrorState == 0;
  {
    Writer result(kJoinResult);
    ok = ok && result.ok;
    std::vector<PathRecord> group;
    auto finishGroup = [&] {
      if (group.empty() || !ok) return;
      Writer g(kJoinGroup);
      for (const PathRecord& r : group) g.put(r);
      g.close();
      group.clear();
      ok = g.ok;
      if (!ok) return;
      JoinPictureContours(kJoinGroup);
      ok = ReadBlocks(kJoinGroup, [&](const PathRecord& r) {
        result.put(r);
        return result.ok;
      });
    };
    for (std::int32_t i = 0; ok && i < list.count; ++i) {
      const PathRecord& r = list.records[i];
      if (r.type == kPathDraw || r.type == kPathMove || r.type == kPathDraw3D) {
        group.push_back(r);
        continue;
      }
      // The pieces belong to the pen record before them, so they go out ahead of the new one.
      if (r.type == kPathPen) finishGroup();
      result.put(r);
    }
    // The last pen's pieces have no pen record after them to set them off.
    finishGroup();
    result.close();
    ok = ok && result.ok;
  }
  FreePathList(list);
  DeleteFileIfExists(kJoinGroup);
  // The pieces as read stay unless the joined drawing is complete.
  if (ok)
    RenameFileEx(kJoinResult, kDxfResultWork);
  else
    DeleteFileIfExists(kJoinResult);
  if (texts) RenameFileEx(kJoinTextKeep, kDxfTextWork);
}

// Appends the texts behind those already stored, each as its record plus one frame block, and
// writes the header with the new count last.
void DxfAppendTexts() {
  ReadTextObjectHeader(SldHeader);
  FileRec in;
  SysAssign(in, kDxfTextWork);
  FileMode = 0;
  SysReset(in, 1);
  FileMode = 2;
  if (IOResult() != 0) return;
  FileRec out;
  SysAssign(out, kTextObjectFileName);
  SysReset(out, 1);
  if (IOResult() != 0) {
    SysClose(in);
    return;
  }
  const std::int16_t stored = SldHeader.TextCount;  // copied out of the packed header
  std::int16_t count = std::max<std::int16_t>(stored, 0);
  SysSeek(out, TextObjectOffset(count) + static_cast<std::int64_t>(sizeof(SldHeaderRecord)));
  const int layers = PenMaxIndex;
  DxfTextRecord text;
  std::uint8_t frame[kTextFrameSize];
  ClearTextCompanion(frame);
  // Texts beyond kMaxTextObjects are dropped without a message.
  while (count < kMaxTextObjects) {
    std::int64_t got = 0;
    SysBlockRead(in, &text, sizeof text, got);
    if (got != static_cast<std::int64_t>(sizeof text)) break;
    // With a single layer in use every text goes to layer 0.
    text.layer = layers > 0 ? static_cast<std::int16_t>(text.layer % layers) : 0;
    // The remainder keeps the sign of its left side: with 8 layers 10 becomes 2, but -1 stays -1
    // and is set to 0 here.
    if (text.layer < 0) text.layer = 0;
    if (text.tagV == 'V' && std::fabs(text.widthFactor) > 0.01f &&
        std::fabs(text.totalWidth) < 0.01f)
      text.totalWidth = 1.0f;
    std::int64_t written = 0, frameWritten = 0;
    SysBlockWrite(out, &text, sizeof text, written);
    SysBlockWrite(out, frame, sizeof frame, frameWritten);
    if (written != static_cast<std::int64_t>(sizeof text) ||
        frameWritten != static_cast<std::int64_t>(sizeof frame)) {
      ErrorState = kIoBlockReadWrite;
      break;
    }
    // Counted only with both parts written, so the header leaves out a text cut short by a failed
    // write.
    ++count;
  }
  SysClose(in);
  SysClose(out);
  IOResult();
  if (count > 0) {
    SldHeader.TextCount = count;
    WriteTextObjectHeader(SldHeader, 0);
  }
}

void DxfImportFile(const std::string& dxfName, bool askJoin) {
  std::uint8_t flags = 0, result = 0;
  // The copy, and without the joining question the split too, run beside
  // the reading; they are undone when the reading fails.
  DxfImportSteps steps(kDxfResultWork, !askJoin);
  ParseDxf(dxfName, kDxfPathWork, kDxfTextWork, kDxfLineTypeWork, flags, result, nullptr,
           [&](const PathRecord* r, std::size_t n) { steps.take(r, n); });
  switch (result) {
    case kDxfOk:
      break;
    case kDxfCannotRead:
      ShowErrorNo(28);
      break;
    case kDxfCannotCreate:
    case kDxfWriteError:
      ShowErrorNo(8);
      break;
    case kDxfStopped:
      ShowErrorNo(58);
      break;
    case kDxfBadGroup:
      // A group code that is no number: the file is damaged, which the
      // user learns rather than finding nothing imported.
      ShowMessageBox(DamagedFileMessage("DXF-Datei", "Gruppencode ohne Zahlenwert"));
      break;
    case kDxfNoSection:
      ShowMessageBox(DamagedFileMessage("DXF-Datei", "keine Sektion"));
      break;
    // kDxfOnlySkipped lands here: ParseDxf has already shown the skipped kinds.
    default:
      break;
  }
  // Up to here nothing is final: abandon() takes back the copy and the records added to the
  // layers.
  if (result != kDxfOk) {
    steps.abandon();
    DeleteFileIfExists(kDxfLineTypeWork);
    return;
  }
  HideCursor();
  steps.finish();
  // Dashes change the records the split took: it is done again after them.
  const bool splitDone = !askJoin && ReadLineTypes().size() < 2;
  if (!askJoin && !splitDone) steps.undoSplit();
  // Deletes the line type file, so the count behind splitDone has to be taken before this call.
  DxfApplyLineTypes();
  if (askJoin) DxfJoinContours();
  // The split beside the reading only collected the tool names; they enter the tool table here in
  // the order they were met.
  if (splitDone) {
    ToolTable table = ParGetRecord<ToolTable>(kParToolTableSection);
    LayerToolNaming naming(table);
    for (const LayerToolName& n : steps.toolNames()) naming.take(n);
    ParPutRecord(kParToolTableSection, table);
  } else {
    // Reached after the joining question, whatever its answer, and when there are line types to
    // apply.
    SplitFileIntoLayers(kDxfResultWork);
  }
  UpdateWindowTitle(7036);
  if (FileSizeByName(kDxfTextWork) >= static_cast<std::int64_t>(sizeof(DxfTextRecord)))
    DxfAppendTexts();
  LayerRecordCountsRefresh();
  ZoomToDisplayExtents("", 2);
  if (flags & kDxf3DEntities) MessageAreaShowLine(1, GetMessageText(807, -40), 261, 12);
}

void ImportDxf() {
  const std::string name = ChooseImportFile(".DXF");
  if (name.empty()) return;
  DxfImportFile(name, true);
}

}  // namespace pelo
