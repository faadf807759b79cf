#pragma once
// The reader of EPS and AI files written in the Illustrator path notation:
// numbers followed by one-letter operators, one statement a line, after
// the "%%EndProlog" comment. PDF files are recognised and refused.
#include <cstdint>
#include <string>

namespace pelo {

// Stop codes of the reader.
enum PsStop : int { kPsRunning = 0, kPsEnd = 1, kPsOperandError = 3, kPsBadNumber = 4 };

// True when the file may be read. A file that cannot be opened shows
// message 2042; one that starts with "%PDF" shows its first eight bytes and
// messages 3142 to 3144, each in its own line.
bool CheckNotPdf(const std::string& fileName);

struct PsImportResult {
  bool ran = false;  // the file and the target could be opened
  int stop = kPsRunning;
  std::int32_t written = 0;  // records appended to the targets
};

// Appends the finished paths of the file to target, points converted to
// millimetres; each layer-end comment after written paths moves the
// following ones to the next layer's file. Curves become curveSegments
// draws, or with 0 the Bezier records 14, 15 and 16. A path that no S, U,
// b, f or s finishes is not written.
PsImportResult ReadPostScriptPaths(const std::string& fileName, const std::string& target,
                                   int curveSegments);

}  // namespace pelo
