#include <cstdio>
#include <cstring>

#include "formats/dxf_reader.h"
#include "formats/text_line_reader.h"

namespace pelo {
namespace {

std::string TrimBlanks(const std::string& s) {
  std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  std::size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

bool ParseGroupCode(const std::string& text, std::int16_t& code) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size()) return false;
  long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
    if (v > 32768) return false;
  }
  if (negative) v = -v;
  if (v > 32767 || v < -32768) return false;
  code = static_cast<std::int16_t>(v);
  return true;
}

class FileOutput final : public DxfOutput {
 public:
  std::FILE* paths = nullptr;
  std::FILE* texts = nullptr;
  bool writePathRecords(const PathRecord* records, std::size_t count) override {
    return std::fwrite(records, sizeof(PathRecord), count, paths) == count;
  }
  bool writeTextRecord(const DxfTextRecord& record) override {
    return std::fwrite(&record, sizeof record, 1, texts) == 1;
  }
};

}  // namespace

int DetectLineEndings(const std::string& fileName) {
  std::FILE* f = std::fopen(fileName.c_str(), "rb");
  if (!f) return 0;
  unsigned char head[255];
  std::size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  bool cr = std::memchr(head, '\r', n) != nullptr;
  bool lf = std::memchr(head, '\n', n) != nullptr;
  return cr && lf ? 3 : cr ? 1 : lf ? 2 : 0;
}

DxfVersionInfo DxfCheckVersion(const std::string& fileName, int lineEndMode) {
  DxfVersionInfo info;
  TextLineReader in;
  if (!in.open(fileName)) return info;
  std::string line;
  for (int step = 0; step < 51; ++step) {
    if (!in.readLine(line, lineEndMode)) break;
    if (line != "$ACADVER") continue;
    if (!in.readLine(line, lineEndMode)) break;
    std::int16_t code;
    if (!ParseGroupCode(TrimBlanks(line), code) || code != 1) continue;
    if (!in.readLine(line, lineEndMode)) break;
    info.found = true;
    info.text = line;
    std::size_t digit = line.find_first_of("0123456789");
    std::string number = digit == std::string::npos ? std::string() : line.substr(digit);
    std::size_t end = number.find_first_not_of("0123456789");
    info.version = number.empty() ? 0 : std::atoi(number.substr(0, end).c_str());
    if (info.version == 1012) info.text += " Ver. 13 (R13 DXF)";
    if (info.version == 1014) info.text += " Ver. 14 (R14 DXF)";
    info.showInMessageArea = info.version != 1012 && info.version != 1014;
    info.showBox = info.version > 1009;
    break;
  }
  return info;
}

void ParseDxf(const std::string& dxfName, const std::string& pathName, const std::string& textName,
              const std::string& lineTypeName, std::uint8_t& flags, std::uint8_t& result) {
  flags = 0;
  result = kDxfOk;
  const int mode = DetectLineEndings(dxfName);
  DxfShowVersion(DxfCheckVersion(dxfName, mode));

  TextLineReader in;
  if (!in.open(dxfName)) {
    result = kDxfCannotRead;
    return;
  }
  FileOutput out;
  out.paths = std::fopen(pathName.c_str(), "wb");
  out.texts = std::fopen(textName.c_str(), "wb");
  std::FILE* lineTypes = std::fopen(lineTypeName.c_str(), "wb");
  if (!out.paths || !out.texts || !lineTypes) {
    for (std::FILE* f : {out.paths, out.texts, lineTypes})
      if (f) std::fclose(f);
    result = kDxfCannotCreate;
    return;
  }

  DxfReader reader(out);
  DxfProgressStart(100);
  std::string codeLine, valueLine;
  while (!reader.ended()) {
    if (!in.readLine(codeLine, mode)) {
      // The end of the file ends the drawing; a failed read is reported
      // rather than taken for the end.
      if (in.failed()) reader.result = kDxfCannotRead;
      break;
    }
    bool haveValue = in.readLine(valueLine, mode);
    if (in.failed()) {
      reader.result = kDxfCannotRead;
      break;
    }
    if (!haveValue) valueLine.clear();
    std::int16_t code;
    if (!ParseGroupCode(TrimBlanks(codeLine), code)) {
      reader.result = kDxfBadGroup;
      break;
    }
    std::string value = TrimBlanks(valueLine);
    float number = 0;
    if (code >= 10 && code <= 999 && code != 310) {
      bool outOfRange = false;
      DxfParseReal(value, number, outOfRange);
      if (outOfRange) {
        reader.result = kDxfBadGroup;
        break;
      }
    }
    reader.group(code, value, number);
    DxfProgressTick();
    if (DxfEscRequested()) reader.result = kDxfStopped;
  }
  reader.finish();

  bool lineTypesOk = true;
  for (std::size_t i = 0; i < reader.lineTypes.size(); ++i) {
    const DxfLineType& lt = reader.lineTypes[i];
    DxfLineTypeRecord rec;
    std::memset(&rec, 0, sizeof rec);
    rec.index = static_cast<std::uint8_t>(i);
    rec.elements = lt.elements;
    rec.patternLength = lt.patternLength * reader.lineTypeScale;
    for (std::size_t k = 0; k < lt.dashes.size() && k < 12; ++k)
      rec.dashes[k] = lt.dashes[k] * reader.lineTypeScale;
    lineTypesOk = lineTypesOk && std::fwrite(&rec, sizeof rec, 1, lineTypes) == 1;
  }
  bool closedOk = std::fclose(out.paths) == 0;
  closedOk = std::fclose(out.texts) == 0 && closedOk;
  lineTypesOk = std::fclose(lineTypes) == 0 && lineTypesOk;
  if (reader.result == kDxfOk && (!closedOk || !lineTypesOk)) reader.result = kDxfWriteError;
  if (reader.result == kDxfStopped) {
    std::remove(pathName.c_str());
    std::remove(textName.c_str());
  }
  flags = reader.flags;
  result = reader.result;
}

}  // namespace pelo

namespace pelo {
namespace {
DxfUiHooks gDxfUi;
}
void DxfSetUiHooks(DxfUiHooks hooks) {
  gDxfUi = std::move(hooks);
}
void DxfShowVersion(const DxfVersionInfo& info) {
  if (info.found && gDxfUi.showVersion) gDxfUi.showVersion(info);
}
void DxfProgressStart(int total) {
  if (gDxfUi.progressStart) gDxfUi.progressStart(total);
}
void DxfProgressTick() {
  if (gDxfUi.progressTick) gDxfUi.progressTick();
}
bool DxfEscRequested() {
  return gDxfUi.escRequested && gDxfUi.escRequested();
}
}  // namespace pelo
