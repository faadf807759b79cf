#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/dxf_model.h"

namespace pelo {

// Result codes of ParseDxf.
enum DxfResult : std::uint8_t {
  kDxfOk = 0,
  kDxfCannotRead = 1,    // not readable at the start, or a read error later
  kDxfCannotCreate = 2,  // an output file could not be created
  kDxfStopped = 3,       // stopped with Esc
  kDxfWriteError = 4,
  kDxfBadGroup = 5,     // a group code that is not a number, or a value out of range
  kDxfOnlySkipped = 6,  // nothing but entity kinds the reader does not take; shown
  kDxfNoSection = 7,    // no section at all: not a DXF drawing
};

// Flags of things met while reading.
enum DxfFlags : std::uint8_t {
  kDxfUnknownBlock = 1,
  kDxfUnknownLayer = 2,
  kDxfUnknownStyle = 4,
  kDxf3DEntities = 8,
  kDxfUnknownLineType = 16,
  kDxfInsertRefused = 32,  // a block inserting itself, or a copy or expansion limit reached
  kDxfSkippedKinds = 64,   // entities of kinds the reader does not take were passed over
};

// Where the reader's records go.
class DxfOutput {
 public:
  virtual ~DxfOutput() = default;
  virtual bool writePathRecords(const PathRecord* records, std::size_t count) = 0;
  virtual bool writeTextRecord(const DxfTextRecord& record) = 0;
};

// Entities copied into block definitions by nested inserts, over all
// blocks; past it further copies are refused.
constexpr std::size_t kDxfBlockEntityLimit = 500000;

// Records that the expansion of inserts in the ENTITIES section writes over
// the whole file, each expanded entity counting at least once: 65 MB of path
// records, many times what real drawings expand to, reached by blocks that
// insert each other twice over a few levels. Past it further inserts are
// refused.
constexpr std::uint64_t kDxfInsertRecordLimit = 5000000;
// Expanded records between two looks at the Esc check.
constexpr std::uint64_t kDxfEscPollRecords = 4096;

// An entity kind the reader does not take, and how often it was met.
struct DxfSkippedKind {
  std::string name;
  std::uint64_t count = 0;
};
// Kinds told apart by name; further ones are counted together under "...".
constexpr std::size_t kDxfSkippedKindNames = 8;

// The group state machine of the reader and the writer of finished
// entities. ParseDxf feeds it group by group from the file.
class DxfReader {
 public:
  explicit DxfReader(DxfOutput& output);

  // One group: its code and value; number is the value as a float for the
  // codes that carry one (0 otherwise).
  void group(std::int16_t code, const std::string& value, float number);
  // After the last group: writes what is still buffered.
  void finish();

  bool ended() const { return ended_ || result != kDxfOk; }

  std::uint8_t result = kDxfOk;
  std::uint8_t flags = 0;
  float lineTypeScale = 1.0f;
  std::uint8_t codePageClass = 0;
  std::vector<DxfLineType> lineTypes;
  // Kinds passed over inside the ENTITIES section and block definitions.
  std::vector<DxfSkippedKind> skippedKinds;
  // Drawing records (moves, draws, arcs, ellipses) and text records written.
  std::uint64_t geometryRecords = 0;
  int sections = 0;  // SECTION groups met: a file with none is no DXF

 private:
  friend struct DxfEmitter;

  DxfEntity* current();
  void newEntity(std::uint8_t kind);
  void finishCurrent();
  void group0(const std::string& value);
  void group2(const std::string& value);
  void entityGroup(std::int16_t code, const std::string& value, float number);
  void chainVertex();
  void endPolyline();
  void countSkipped(const std::string& kind);

  std::uint8_t layerIndex(const std::string& name);
  std::uint8_t styleIndex(const std::string& name);
  std::uint8_t lineTypeIndex(const std::string& name);
  int blockIndex(const std::string& name);

  // Entity output (the second half of the reader).
  void transformEntity(DxfEntity& e, bool write, const DxfTransform& t);
  void expandInsert(int block, std::uint8_t insertLineType, const DxfTransform& t);
  void copyBlockInto(int block, const DxfTransform& t);
  void writeBounds();
  void emitEntity(const DxfEntity& e);
  void emitText(const DxfEntity& e);
  void writeRecord(const PathRecord& r);
  void flushRecords();

  DxfOutput& out_;
  bool ended_ = false;
  int state_ = 0;
  bool entities_ = false;
  // The entity being assembled: the working record in the ENTITIES section,
  // or an entry of a block's list before it.
  DxfEntity work_;
  int curBlock_ = -1;   // block of the current entity (-1: the working record)
  int curEntity_ = -1;  // its index in the block list, -1 when none
  bool haveCurrent_ = false;
  bool finished_ = true;

  bool polyClosed_ = false;
  bool vertexFlag_ = false;
  float offX_ = 0, offY_ = 0, offZ_ = 0;
  float firstX_ = 0, firstY_ = 0;
  float lastX_ = 0, lastY_ = 0;
  float pendingBulge_ = 0;
  float extMin_[3] = {0, 0, 0};
  float extMax_[3] = {0, 0, 0};

  std::vector<DxfBlock> blocks_;
  std::vector<DxfLayer> layers_;
  std::vector<DxfStyle> styles_;
  std::size_t blockEntities_ = 0;
  bool inEntitySection_ = false;
  bool inBlock_ = false;
  std::uint64_t written_ = 0;        // path and text records written
  std::uint64_t insertRecords_ = 0;  // of them by insert expansion, see kDxfInsertRecordLimit
  std::uint64_t nextEscPoll_ = kDxfEscPollRecords;

  PathRecord last_{0, -10000.0f, -10000.0f, 0.0f};
  std::uint8_t lastLayer_ = 255;
  std::uint8_t lastLineType_ = 255;
  std::vector<PathRecord> buffer_;
};

// 1 only CR, 2 only LF, 3 both, 0 neither, in the first 255 bytes.
int DetectLineEndings(const std::string& fileName);

// The $ACADVER of a file, with what the user is shown about it.
struct DxfVersionInfo {
  bool found = false;
  std::string text;  // the version text, with the release for R13 and R14
  int version = 0;   // 1009 for AC1009
  bool showInMessageArea = false;
  bool showBox = false;  // later than AC1009: read with a warning
};
DxfVersionInfo DxfCheckVersion(const std::string& fileName, int lineEndMode);

// Shows the version of a read drawing: its text in the message area, and for
// a version after AC1009 the box that warns of what may be lost.
void DxfShowVersion(const DxfVersionInfo& info);

// Reads a DXF file into a path file, a text record file and a line type
// file (all rewritten). flags and result as above. Refused inserts and a
// drawing of nothing but skipped kinds are told in a message box; the
// skipped kinds are handed out too when asked for. `pathTap`, when given,
// sees every block of path records once it is in the path file.
using DxfPathTap = std::function<void(const PathRecord* records, std::size_t count)>;
void ParseDxf(const std::string& dxfName, const std::string& pathName, const std::string& textName,
              const std::string& lineTypeName, std::uint8_t& flags, std::uint8_t& result,
              std::vector<DxfSkippedKind>* skipped = nullptr, const DxfPathTap& pathTap = {});

// The message box text for what a reading refused or passed over; empty
// when there is nothing to tell.
std::string DxfReadingNotice(std::uint8_t flags, std::uint8_t result,
                             const std::vector<DxfSkippedKind>& skipped);

// Converts a DXF value the way the reader does: a decimal real with an
// optional exponent. False when the text is no number; a number beyond the
// float range (or not finite) sets outOfRange.
bool DxfParseReal(std::string_view text, float& value, bool& outOfRange);

}  // namespace pelo
