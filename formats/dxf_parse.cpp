/*
 * Reads a DXF file into work files for paths, texts and line types. ParseDxf first settles the
 * line-end mode, which both reading passes need, and shows the version, then opens the file anew
 * and feeds the groups from the helper thread's stream into a DxfReader. The reader writes its
 * records through FileOutput; the line types follow after finish(). ErrorState is set aside
 * meanwhile, and the outcome goes back as one result code plus flags, with a message box for
 * skipped kinds.
 */
#include <cstring>

#include "formats/dxf_group_stream.h"
#include "formats/dxf_reader.h"
#include "platform/ascii_text.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/message_area_slots.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/progress_bar.h"
#include "platform/timed_esc_check.h"

namespace pelo {
namespace {

// Holds the tap by reference, so the tap given to ParseDxf has to outlive it. Both files must be
// open before the reader's first record.
class FileOutput final : public DxfOutput {
 public:
  explicit FileOutput(const DxfPathTap& tap) : tap_(tap) {}
  FileRec paths, texts;
  bool writePathRecords(const PathRecord* records, std::size_t count) override {
    std::uint16_t written = 0;
    // The count passed on has 16 bits, so a block may hold at most 65535 records: 70000 would be
    // cut to 4464 and end in false.
    FileBlockWrite(paths, records, static_cast<std::uint16_t>(count), written);
    if (written != count) return false;
    // The tap sees only blocks that were written in full.
    if (tap_) tap_(records, count);
    return true;
  }
  bool writeTextRecord(const DxfTextRecord& record) override {
    std::uint16_t written = 0;
    FileBlockWrite(texts, &record, sizeof record, written);
    return written == sizeof record;
  }

 private:
  const DxfPathTap& tap_;
};

bool Create(FileRec& f, const std::string& name, std::uint32_t recordSize) {
  FileAssign(f, name);
  FileRewrite(f, recordSize);
  return f.isOpen();
}

void Erase(const std::string& name) {
  FileRec f;
  FileAssign(f, name);
  FileErase(f);
}

}  // namespace

// Judges by the first 255 bytes: 3 for CR and LF, 1 for CR alone, 2 for LF alone, 0 for neither or
// for a file that does not open.
int DetectLineEndings(const std::string& fileName) {
  FileRec f;
  SysAssign(f, fileName);
  SysReset(f, 1);
  IOResult();
  if (!f.isOpen()) return 0;
  char head[255];
  std::int64_t got = 0;
  SysBlockRead(f, head, sizeof head, got);
  SysClose(f);
  IOResult();
  std::size_t n = static_cast<std::size_t>(got);
  bool cr = std::memchr(head, '\r', n) != nullptr;
  bool lf = std::memchr(head, '\n', n) != nullptr;
  return cr && lf ? 3 : cr ? 1 : lf ? 2 : 0;
}

DxfVersionInfo DxfCheckVersion(const std::string& fileName, int lineEndMode) {
  DxfVersionInfo info;
  // A quiet look: a file that cannot be opened here shows nothing.
  TextFile in;
  SysAssign(in, fileName);
  SysResetText(in);
  if (IOResult() != 0) return info;
  std::string line;
  // A failed read only ends the search: the error state is put back as it was.
  auto readLine = [&] {
    if (SysEof(in)) return false;
    std::int32_t saved = ErrorState;
    FileReadLnMode(in, lineEndMode, line);
    bool ok = ErrorState == saved;
    ErrorState = saved;
    return ok;
  };
  for (int step = 0; step < 51; ++step) {
    if (!readLine()) break;
    if (line != "$ACADVER") continue;
    if (!readLine()) break;
    std::int16_t code;
    // The version counts only as the value of a code 1 right after the name; otherwise the search
    // goes on.
    if (!DxfParseGroupCode(TrimBlanks(line), code) || code != 1) continue;
    if (!readLine()) break;
    info.found = true;
    info.text = line;
    // AC1009 gives 1009: the digits from the first one up to the next other character. Without
    // digits the version is 0.
    std::size_t digit = line.find_first_of("0123456789");
    std::string number = digit == std::string::npos ? std::string() : line.substr(digit);
    std::size_t end = number.find_first_not_of("0123456789");
    info.version = number.empty() ? 0 : std::atoi(number.substr(0, end).c_str());
    if (info.version == 1012) info.text += " Ver. 13 (R13 DXF)";
    if (info.version == 1014) info.text += " Ver. 14 (R14 DXF)";
    // 1009 shows in the message area only, 1012 in the box only and 1015 in both.
    info.showInMessageArea = info.version != 1012 && info.version != 1014;
    info.showBox = info.version > 1009;
    break;
  }
  SysClose(in);
  IOResult();
  return info;
}

// skipped may be null and pathTap empty; flags and result are set on every return.
void ParseDxf(const std::string& dxfName, const std::string& pathName, const std::string& textName,
              const std::string& lineTypeName, std::uint8_t& flags, std::uint8_t& result,
              std::vector<DxfSkippedKind>* skipped, const DxfPathTap& pathTap) {
  flags = 0;
  result = kDxfOk;
  if (skipped) skipped->clear();
  const int mode = DetectLineEndings(dxfName);
  DxfShowVersion(DxfCheckVersion(dxfName, mode));

  // Failures of this reading are told apart from an older error state.
  const std::int32_t callerError = ErrorState;
  ErrorState = 0;
  TextFile in;
  FileAssign(in, dxfName);
  if (!FileResetText(in)) {
    result = kDxfCannotRead;
    return;
  }
  FileOutput out(pathTap);
  FileRec lineTypes;
  if (!Create(out.paths, pathName, sizeof(PathRecord)) || !Create(out.texts, textName, 1) ||
      !Create(lineTypes, lineTypeName, sizeof(DxfLineTypeRecord))) {
    // Some of the three may already be open when a later one fails.
    for (FileRec* f : {&out.paths, &out.texts, &lineTypes})
      if (f->isOpen()) FileClose(*f);
    FileClose(in);
    result = kDxfCannotCreate;
    return;
  }

  DxfReader reader(out);
  ProgressStart(100);
  // The groups are read and converted on a helper thread ahead of the
  // reader: a drawing has millions.
  TimedEscCheck esc(256);
  std::string value;
  {
    // The stream has a block of its own: its helper thread may read the input until the stream is
    // gone, which has to happen before FileClose(in).
    DxfGroupStream groups(in, mode);
    std::int16_t code = 0;
    std::string_view text;
    float number = 0;
    while (!reader.ended()) {
      if (!groups.next(code, text, number)) {
        switch (groups.end()) {
          case DxfGroupStream::End::kFile:
            // A failed look at the end waits to be reported, as it would.
            if (groups.ioResult() != 0 && IoResultPending == 0) IoResultPending = groups.ioResult();
            break;
          case DxfGroupStream::End::kReadError:
            // A failed read is reported rather than taken for the end.
            FileTakeFailure(groups.ioResult(), kIoEmptyNameReadLn,
                            mode == 1 || mode == 2 ? "\" -> ReadLnU()" : "\" -> ReadLn()");
            reader.result = kDxfCannotRead;
            break;
          case DxfGroupStream::End::kBadGroup:
            reader.result = kDxfBadGroup;
            break;
        }
        break;
      }
      value.assign(text);
      reader.group(code, value, number);
      ProgressTick();
      // No break here: the loop leaves through ended().
      if (esc.stopped()) reader.result = kDxfStopped;
    }
  }
  // Runs after a failure or a stop too, not only at a regular end.
  reader.finish();

  for (std::size_t i = 0; i < reader.lineTypes.size(); ++i) {
    const DxfLineType& lt = reader.lineTypes[i];
    DxfLineTypeRecord rec;
    // Dash slots that are not used are written as 0.
    std::memset(&rec, 0, sizeof rec);
    // The index equals the position in the file, by which DxfApplyLineTypes finds the type again.
    rec.index = static_cast<std::uint8_t>(i);
    rec.elements = lt.elements;
    // Pattern and dashes take the same scale: a length of 0.75 at scale 2 is stored as 1.5.
    rec.patternLength = lt.patternLength * reader.lineTypeScale;
    for (std::size_t k = 0; k < lt.dashes.size() && k < 12; ++k)
      rec.dashes[k] = lt.dashes[k] * reader.lineTypeScale;
    std::uint16_t written = 0;
    FileBlockWrite(lineTypes, &rec, 1, written);
    // An earlier failure keeps its result code.
    if (written != 1 && reader.result == kDxfOk) reader.result = kDxfWriteError;
  }
  FileClose(in);
  FileClose(out.paths);
  FileClose(out.texts);
  FileClose(lineTypes);
  // The line type file stays after a stop; DxfImportFile deletes it.
  if (reader.result == kDxfStopped) {
    Erase(pathName);
    Erase(textName);
  }
  // The caller's older error comes back only when this reading raised none of its own.
  if (ErrorState == 0) ErrorState = callerError;
  // A drawing of nothing but kinds the reader does not take is no empty
  // success: the user learns which kinds they were.
  if (reader.result == kDxfOk && reader.geometryRecords == 0 && !reader.skippedKinds.empty())
    reader.result = kDxfOnlySkipped;
  // Comes after the test for skipped kinds, which therefore wins when both apply.
  if (reader.result == kDxfOk && reader.sections == 0) reader.result = kDxfNoSection;
  flags = reader.flags;
  result = reader.result;
  if (skipped) *skipped = reader.skippedKinds;
  const std::string notice = DxfReadingNotice(flags, result, reader.skippedKinds);
  if (!notice.empty()) ShowMessageBox(notice);
}

}  // namespace pelo

namespace pelo {
void DxfShowVersion(const DxfVersionInfo& info) {
  if (!info.found) return;
  // The version at the top of the message area, and for every version
  // after AC1009 the box that warns of what may be lost.
  if (info.showInMessageArea) {
    MessageAreaClear();
    TextCellOut(1, 1, info.text, 261, 274, false);
  }
  if (info.showBox) {
    std::string text = info.text;
    for (const int n : {3154, 3155, 3156, 3157, 2486, 2487})
      text += "\r\n" + GetMessageText(n, -39);
    ShowMessageBox(text);
  }
}
}  // namespace pelo
