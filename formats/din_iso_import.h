#pragma once
// Reads DIN/ISO (G-code) programs back into path records: rapid and feed
// moves, arcs by centre offsets or radius and, in 3D mode, one tool header
// block per tool call.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/path_record.h"

namespace pelo {

// The import options byte (settings section 0, offset 31). Bits 0-1 choose
// how I and J are read.
constexpr std::uint8_t kDinIsoIjMask = 3;
constexpr std::uint8_t kDinIsoIjAuto = 1;
constexpr std::uint8_t kDinIsoIjIncremental = 2;
constexpr std::uint8_t kDinIsoIjAbsolute = 3;  // 0 reads as absolute too
constexpr std::uint8_t kDinIso3D = 4;
constexpr std::uint8_t kDinIsoKeepTools = 8;
constexpr std::uint8_t kDinIsoInch = 16;

enum DinIsoStop : std::uint8_t {
  kDinIsoStopNone = 0,
  kDinIsoStopBadNumber = 1,  // message 58
  kDinIsoStopWrite = 2,      // message 8
  kDinIsoStopAtK = 3,        // the user declined the K question: silent
};

// Where the reader's records go; false when a write came short.
class DinIsoSink {
 public:
  virtual ~DinIsoSink() = default;
  virtual bool put(const PathRecord& record) = 0;
};

// The line interpreter. Coordinates are kept in the program's units and
// scaled by the unit factor only when a record is written. G90/G91 switch
// X, Y and Z between absolute and incremental values, G20/G21 the units;
// the X, Y and Z of a line with a G word that takes them as parameters
// (dwell, reference return, offsets, rotation, scaling) are no target. A
// geometry word the reader cannot follow, an arc whose centre fits no
// reading, a G18 or G19 arc (read as its projection) and a line refused for
// a word without a sound number are noted with their line in `warnings`.
class DinIsoReader {
 public:
  DinIsoReader(std::uint8_t flags, std::string toolName, DinIsoSink& sink);

  // The reading the arcs of the whole program decided (0 undecided, 1
  // absolute, 2 incremental), found by a reading before this one: a full
  // circle, which both readings fit, follows it.
  void presetDetection(int detection) { presetDetection_ = detection; }
  int detection() const { return detection_; }
  // A reading that only looks: no question is asked.
  void quiet() { kAsked_ = true; }

  // One line without its end. False when the line was skipped as a whole
  // (its first character no letter): no Esc check follows it then.
  bool line(std::string_view text);
  // Closes an open tool block (3D mode); only when no stop code is set.
  void finish();
  // The unit factor at the end (G20 and G21 change it).
  float unit() const { return unit_; }

  std::uint8_t stop = kDinIsoStopNone;
  bool drawn = false;                                  // a feed move or an arc executed
  float highestZ = 0;                                  // of the feed moves
  std::int32_t absoluteArcs = 0, incrementalArcs = 0;  // fits of the automatic I/J reading
  std::vector<std::string> warnings;                   // "Zeile 12: G68 (Drehung)"

 private:
  bool number(std::string_view text, std::size_t& pos, float& value, char letter);
  void refuseLine(char letter);
  void sampledArc(double cx, double cy, double r, double a0, double sweep, double z0, double z1);
  void arcInPlane(bool clockwise);
  void gWord(std::string_view text, std::size_t& pos, bool& dropRest);
  void setUnit(float unit);
  void warn(const std::string& what);
  void execute();
  void writeTool();
  void writePoint(std::uint8_t kind, float x, float y, float z);
  void arcByCentre(bool clockwise, double cx, double cy, bool detect);
  void arcByRadius(bool clockwise);
  void emit(const PathRecord& r);

  std::uint8_t flags_;
  std::string toolName_;
  DinIsoSink& sink_;
  float unit_;
  bool incremental_ = false;  // G91
  int ijReading_ = 0;         // set by G90.1 / G91.1 over the options
  std::uint32_t lineNumber_ = 0;
  // G words of the current line that act on the geometry (G number times 10).
  std::vector<int> lineGeometryWords_;
  float x_ = -10000, y_ = -10000, z_ = -10000;
  float i_ = 0, j_ = 0, k_ = 0, r_ = 0, f_ = 0, s_ = 0, t_ = 0;
  int plane_ = 17;        // G17, G18 or G19
  float lastZ_ = 0;       // the program's Z where the last line left it
  bool refused_ = false;  // a word of the line holds no sound number
  bool radiusForm_ = false;
  int mode_ = 2;
  // The last record written; type 0 before the first, so that a first move
  // to 0, 0, 0 is written too.
  PathRecord current_{0, 0, 0, 0};
  bool toolPending_ = false, blockOpen_ = false, kAsked_ = false, execute_ = false;
  int detection_ = 0;  // 0 undecided, 1 absolute, 2 incremental
  int presetDetection_ = 0;
};

// The 2D clean-up of the scratch file: a run of moves keeps only its last
// one, pen records go, and a first draw of zero length after a move is
// dropped.
std::vector<PathRecord> MergeDinIsoMoves(const std::vector<PathRecord>& records);

// What one reading ended with (for the callers that show nothing).
struct DinIsoImportResult {
  bool ran = false;  // the scratch file and the source could be opened
  std::uint8_t stop = kDinIsoStopNone;
  bool drawn = false;
  bool mixedArcs = false;             // messages 2694-2697 were shown
  std::vector<std::string> warnings;  // shown after the import
  bool appended = false;              // the target got the records
};

// Reads source under the options byte of the settings into VekAR2.TMP and
// appends the cleaned result to target (see the options bits above).
DinIsoImportResult ReadDinIsoProgram(const std::string& source, const std::string& target);

// Releases the import buffer when one is held (reset and shutdown).
void FreeImportBuffer();

}  // namespace pelo
