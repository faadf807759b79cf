/*
 * Saves a drawing as one .SLD file and loads one back, either as the drawing or added to it.
 * WriteSldFile puts down a provisional header, appends the sections in a fixed order while noting
 * where each starts, then rewrites the header at offset 0 with the final offsets. ReadSldFile
 * turns the header's offsets into clamped byte ranges and passes them to helpers that fill the
 * layer files, stored settings, frame file and properties. Properties are read before vectors,
 * because their new numbers go into the move records. Both directions work on the global
 * SldHeader, so a call changes the state of the open drawing.
 */
#include "vector/sld_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/general_options.h"
#include "platform/guide_lines.h"
#include "platform/layer_files.h"
#include "platform/message_area_slots.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/oem_text.h"
#include "platform/path_drawing.h"
#include "platform/path_file_ops.h"
#include "platform/pen_colors.h"
#include "platform/plane_geometry.h"
#include "platform/progress_bar.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/tool_record.h"
#include "platform/view_tracking.h"
#include "vector/document_state.h"
#include "vector/drawing_view.h"
#include "vector/font_list.h"
#include "vector/hze_font.h"
#include "vector/layer_appender.h"
#include "vector/layer_sets.h"
#include "vector/property_file.h"
#include "vector/sld_header.h"
#include "vector/text_objects.h"

namespace pelo {

namespace {

// ReadVectors looks for an Esc abort only after a full block of this many records.
constexpr std::int32_t kChunkRecords = 5000;
constexpr std::int32_t kChunkBytes = kChunkRecords * 13;  // 65000
// Tools 0 to 50, the same range ReadVectors accepts for layer numbers.
constexpr int kMaxTools = 51;
constexpr int kFontSubstitutions = 100;

// The record types a drawing file keeps of a layer.
bool KeptInDrawing(std::uint8_t t) {
  // Serves both directions: a type missing here is dropped by LayerVectorWriter::Add and by
  // ReadVectors, so a new record type must be listed to survive saving and loading.
  return t == 1 || t == 5 || t == 6 || t == 7 || (t >= 9 && t <= 12) || t == 17 || t == 18 ||
         t == 27 || t == 131 || t == 132 || (t >= 150 && t <= 158);
}

// Collects the bytes of a drawing file; once a write comes up short nothing
// more is written. The drawing replaces a file of its name only when Close
// finds it complete; otherwise the old file stays.
class SldWriter {
 public:
  // A file that cannot be opened puts the writer in the failed state, so callers can go on writing
  // and ask only at Close.
  explicit SldWriter(const std::string& name) {
    FileAssign(file_, name);
    FileRewriteReplacing(file_, 1);
    failed_ = !file_.isOpen();
  }
  // Covers an exit that never reached Close.
  ~SldWriter() { SysAbandon(file_); }
  void Write(const void* data, std::int64_t size) {
    // An empty write is no failure, and the failed state is never left again.
    if (failed_ || size <= 0) return;
    std::int32_t written = 0;
    FileBlockWriteL(file_, data, static_cast<std::int32_t>(size), written);
    if (written != size) failed_ = true;
  }
  // Leaves the position just behind the rewritten bytes, where a further Write would overwrite the
  // next section. It therefore has to be the last write before Close.
  void WriteAt0(const void* data, std::int64_t size) {
    if (failed_) return;
    SysSeek(file_, 0);
    if (IOResult() != 0) failed_ = true;
    Write(data, size);
  }
  // The value goes straight into the 32-bit offsets of the header; 0 when the file is not open.
  std::int32_t position() {
    if (!file_.isOpen()) return 0;
    const std::int64_t p = SysFilePos(file_);
    IOResult();
    return static_cast<std::int32_t>(p);
  }
  bool failed() const { return failed_; }
  // For writes made through file(), whose failure the writer cannot notice itself.
  void SetFailed() { failed_ = true; }
  FileRec& file() { return file_; }
  // True only when no write failed and the closing itself succeeded.
  bool Close() {
    if (failed_) {
      SysAbandon(file_);
      return false;
    }
    return FileCloseSucceeded(file_);
  }

 private:
  FileRec file_;
  bool failed_ = false;
};

// Copies a whole file into the writer; its byte count, or -1 when it cannot
// be read.
std::int64_t CopyFileInto(SldWriter& out, const std::string& name, std::int32_t chunk) {
  FileRec f;
  FileAssign(f, name);
  FileReset(f, 1, 0);
  if (!f.isOpen()) return -1;
  std::vector<char> buffer(static_cast<std::size_t>(chunk));
  std::int64_t total = 0;
  for (;;) {
    std::int32_t got = 0;
    FileBlockReadL(f, buffer.data(), chunk, got);
    if (got <= 0) break;
    out.Write(buffer.data(), got);
    total += got;
    // A short block is the end of the source; after a failed write, reading on would be useless.
    if (got < chunk || out.failed()) break;
  }
  FileClose(f);
  return total;
}

// The layer records of a drawing: arcs and Bezier curves become the draw
// points of their curve, so that no drawn line is lost in the file.
class LayerVectorWriter {
 public:
  // Both references must outlive this object, because the destructor still flushes into out.
  LayerVectorWriter(SldWriter& out, PropertyList& properties) : out_(out), properties_(properties) {
    buffer_.reserve(kChunkRecords);
  }
  ~LayerVectorWriter() { Flush(); }

  // Records must come in file order: a curve record holds no start point of its own and begins at
  // last_, the point put out before it.
  void Add(const PathRecord& r) {
    switch (r.type) {
      case kPathArc: {
        std::vector<PathRecord> points(kMaxCurveRecords + 1);
        std::int16_t n = 0;
        ArcToPathRecords(points.data(), n, last_.x, last_.y, last_.z, r.x, r.x, r.y, r.z);
        EmitCurve(points.data(), n);
        return;
      }
      // The two control records are only held back. The curve is put out when its end record
      // arrives, from last_, c1_, c2_ and that record.
      case kPathBezier1:
        c1_ = r;
        return;
      case kPathBezier2:
        c2_ = r;
        return;
      case kPathBezierEnd: {
        std::vector<PathRecord> points(kMaxCurveRecords + 1);
        std::int16_t n = 0;
        CubicBezierToPathRecords(last_, c1_, c2_, r, CurveSegments, points.data(), n);
        EmitCurve(points.data(), n);
        return;
      }
      default:
        break;
    }
    // A dropped record does not reach last_, so a following curve still starts at the last point
    // really written.
    if (!KeptInDrawing(r.type)) return;
    // A move with z of -1000 or less carries a property number, so property 7 is z = -1007.
    // Collecting them here tells WriteReferencedProperties which properties the file needs.
    if (r.type == kPathMove && r.z <= -1000.0f) PropertyListAdd(properties_, r.z);
    Put(r);
  }
  void Pen(int layer) {
    PathRecord pen{};
    pen.type = kPathPen;
    pen.x = static_cast<float>(layer);
    Put(pen);
    // Without this reset a curve at the start of a layer would begin at the last point of the
    // layer before.
    last_ = PathRecord{};
  }
  void Flush() {
    if (buffer_.empty()) return;
    out_.Write(buffer_.data(), static_cast<std::int64_t>(buffer_.size() * sizeof(PathRecord)));
    buffer_.clear();
  }

 private:
  // The curve points inherit from the point before the curve: after a 3D draw they are 3D draws,
  // otherwise plain draws, at the same z throughout.
  void EmitCurve(PathRecord* points, int n) {
    const std::uint8_t type = last_.type == kPathDraw3D ? kPathDraw3D : kPathDraw;
    const float z = last_.z;
    for (int i = 0; i < n; ++i) {
      points[i].type = type;
      points[i].z = z;
      Put(points[i]);
    }
  }
  void Put(const PathRecord& r) {
    // Flushing before the push keeps the buffer within the 5000 records reserved for it.
    if (buffer_.size() >= static_cast<std::size_t>(kChunkRecords)) Flush();
    buffer_.push_back(r);
    // The x of a pen record is a layer number and not a position, so it must not become the start
    // of a curve.
    if (r.type != kPathPen) last_ = r;
  }

  SldWriter& out_;
  PropertyList& properties_;
  std::vector<PathRecord> buffer_;
  PathRecord last_{};
  PathRecord c1_{};
  PathRecord c2_{};
};

void WriteLayers(SldWriter& out, PropertyList& properties) {
  std::int64_t total = 0;
  for (int layer = 0; layer <= PenMaxIndex; ++layer)
    total += std::max<std::int64_t>(0, FileSizeByName(LayerFileName(layer)) / 13);
  // Fewer than two records over all layers write nothing; the vectors section is then empty and
  // GuideLinesOffset equals VectorsOffset.
  if (total < 2) return;
  ProgressStart(static_cast<std::int32_t>(std::min<std::int64_t>(total, 0x7fffffff)));
  std::int64_t done = 0;
  LayerVectorWriter writer(out, properties);
  std::vector<PathRecord> block(1000);
  for (int layer = 0; layer <= PenMaxIndex && !out.failed(); ++layer) {
    FileRec f;
    FileAssign(f, LayerFileName(layer));
    // FileMode 0 opens read-only. It is global, so it goes back to 2 at once, before another open
    // can pick it up.
    FileMode = 0;
    SysReset(f, sizeof(PathRecord));
    FileMode = 2;
    // A layer without a file is no error, and neither it nor an empty one gets a pen record.
    if (IOResult() != 0) continue;
    if (SysFileSize(f) <= 0) {
      SysClose(f);
      continue;
    }
    writer.Pen(layer);
    for (;;) {
      std::int32_t got = 0;
      FileBlockReadL(f, block.data(), static_cast<std::int32_t>(block.size()), got);
      if (got <= 0) break;
      for (std::int32_t i = 0; i < got; ++i) writer.Add(block[i]);
      done += got;
      ProgressUpdate(static_cast<std::int32_t>(std::min<std::int64_t>(done, 0x7fffffff)));
      if (got < static_cast<std::int32_t>(block.size())) break;
    }
    FileClose(f);
  }
  writer.Flush();
}

// Writes the text objects of HS01.TMP that have a text; the number written.
std::int16_t WriteTextObjects(SldWriter& out, std::int16_t count) {
  FileRec f;
  FileAssign(f, kTextObjectFileName);
  FileMode = 0;
  SysReset(f, 1);
  FileMode = 2;
  if (IOResult() != 0) return 0;
  // Object i lies at 379 + 219 * i in the work file: 160 bytes of object and 59 of frame. The
  // drawing file takes only the 160 bytes, so the frame is read merely to step over it.
  SysSeek(f, kSldHeaderSize);
  IOResult();
  std::int16_t written = 0;
  std::uint8_t object[kTextObjectSize];
  std::uint8_t frame[kTextFrameSize];
  for (int i = 0; i < count; ++i) {
    std::int64_t got = 0;
    SysBlockRead(f, object, sizeof object, got);
    if (got != static_cast<std::int64_t>(sizeof object)) break;
    std::int64_t gotFrame = 0;
    SysBlockRead(f, frame, sizeof frame, gotFrame);
    // Objects without text are left out, so the result can be lower than count; the caller stores
    // the result as the header's TextCount.
    if (ClampTextLength(object)) {
      out.Write(object, sizeof object);
      ++written;
    }
    // Tested after the object is written, so a last object whose frame is incomplete is still
    // kept.
    if (gotFrame != static_cast<std::int64_t>(sizeof frame)) break;
  }
  SysClose(f);
  IOResult();
  return written;
}

}  // namespace

// Source is used by modes 1 and 2 only. A section the mode leaves out still gets its offset, with
// length 0: mode 1 with 20 records (260 bytes) gives VectorsOffset 379 and 639 for all later
// offsets.
bool WriteSldFile(const std::string& source, const std::string& target, std::int16_t mode) {
  PropertyList properties;
  bool ok = false;
  {
    // The inner block ends the writer's life before the error message is shown.
    SldWriter out(target);
    // A reference to the global header, so the offsets and text count set below stay in it after
    // the call.
    SldHeaderRecord& h = SldHeader;
    h.WorkArea = WorkArea;
    h.MarginLeft = FrameSettings.left;
    h.MarginTop = FrameSettings.top;
    h.MarginRight = FrameSettings.right;
    h.MarginBottom = FrameSettings.bottom;
    // Three bits are in use, so 7 means all of them; a larger value such as 9 becomes 7 in the
    // global settings as well.
    if (FrameSettings.flags > 7) FrameSettings.flags = 7;
    h.FrameFlags = FrameSettings.flags;
    h.Version = kSldVersionWritten;
    // The file dialog edits the note of the drawing in the current note.
    h.Note = CurrentFileNote;
    // Reserves the first 379 bytes. The offsets in it are not valid until WriteAt0 replaces it.
    out.Write(&h, sizeof h);

    std::int16_t texts = 0;
    if (mode > 2 && h.TextCount > 0) texts = WriteTextObjects(out, h.TextCount);
    h.TextCount = texts;

    // Lies at 379 + 160 * texts, so two text objects put the vectors at 699.
    h.VectorsOffset = out.position();
    if (mode == kSldVectorsOnly || mode == kSldSourceWithSettings) {
      if (FileSizeByName(source) >= 2) CopyFileInto(out, source, 65535);
    } else {
      WriteLayers(out, properties);
    }
    h.GuideLinesOffset = out.position();
    if (mode > 1) {
      const auto guides = ParGetRecord<ParGuideLines>(kParGuideLinesSection);
      out.Write(&guides, sizeof guides);
    }
    h.ToolsOffset = out.position();
    if (mode > 1) {
      const auto table = ParGetRecord<ToolTable>(kParToolTableSection);
      // Writes only the tools up to PenMaxIndex, not the whole table; ReadTools finds their number
      // from the section length.
      out.Write(table.tools, static_cast<std::int64_t>(sizeof(ToolRecord)) * (PenMaxIndex + 1));
    }
    h.FrameOffset = out.position();
    if (mode > 1) {
      // A frame file below 40 bytes counts as no frame. The type byte set to 0 records that in the
      // header, while the global WorkArea keeps its value.
      if (FileSizeByName(kFrameFileName) >= 40)
        CopyFileInto(out, kFrameFileName, 5000 * 13);
      else
        h.WorkArea.min.type = 0;
    }
    h.PropertiesOffset = out.position();
    if (mode > 1 && !out.failed()) {
      // The properties go into the file past the writer, so a failure has to be reported to it by
      // hand or Close would accept the file.
      if (!WriteReferencedProperties(out.file(), properties)) out.SetFailed();
    }
    h.PropertiesEnd = out.position();
    for (int i = 0; i < kSldReservedOffsets; ++i) h.ReservedOffsets[i] = h.PropertiesOffset;
    // Must follow the last position() call, since only now are all offsets known.
    out.WriteAt0(&h, sizeof h);
    ok = out.Close();
  }
  if (!ok) {
    ShowErrorNo(8);
    return false;
  }
  return true;
}

namespace {

// Checks the font of each text object and remembers the user's replacements, so that a missing
// font is asked for once and not for every object that uses it.
struct FontCheck {
  std::vector<std::string> fonts;
  std::vector<std::pair<std::string, std::string>> substitutions;
  bool messageShown = false;

  // The font must be in the list and its file larger than 1661 bytes. A name without a dot is its
  // own stem.
  static bool Acceptable(const std::vector<std::string>& fonts, const std::string& name) {
    std::string stem = name.substr(0, name.find('.'));
    if (stem == " " || std::find(fonts.begin(), fonts.end(), name) == fonts.end()) return false;
    return FileSizeByName(name) > 1661;
  }

  // False when the user stops the reading.
  bool Check(std::uint8_t* object) {
    // The font name is a Pascal string of up to 12 characters at byte 8 of the object; setting it
    // changes the object in place.
    auto& font = *reinterpret_cast<PString<12>*>(object + 8);
    // Loops because a font the user has just chosen must pass the same test; if it fails, the
    // question comes again.
    for (;;) {
      const std::string name = font.str();
      if (Acceptable(fonts, name)) return true;
      for (const auto& [from, to] : substitutions) {
        if (from == name) {
          font.set(to);
          return true;
        }
      }
      // The text starts at byte 58 behind its length byte. The cap keeps the read inside the
      // 160-byte object: a stored length of 200 shows 100 characters, ending before byte 158.
      const std::uint8_t length = std::min<std::uint8_t>(object[57], 100);
      MessageAreaShowPrompt(std::string(reinterpret_cast<const char*>(object + 58), length));
      MessageAreaShowPrompt("Font \"" + name + "\" " + GetMessageText(1809, -40));
      messageShown = true;
      SignalEvent();
      const std::string chosen = ChooseFontDialog(name);
      if (chosen.empty()) {
        bool stop = false;
        AskYesNoMsg(29, stop);
        if (stop) return false;
        // Not stopped and nothing chosen: the object keeps its font rather
        // than asking again without end.
        return true;
      }
      // With 100 entries the list is full; the choice still applies to this object but is not
      // remembered.
      if (substitutions.size() < kFontSubstitutions) substitutions.emplace_back(name, chosen);
      font.set(chosen);
    }
  }
};

// The sections of a drawing file as byte ranges, each inside the file and
// after the one before.
struct SldSections {
  // Each range runs from start up to but not including end; equal values mean an empty section.
  std::int64_t vectorsStart = 0, vectorsEnd = 0;
  std::int64_t guidesStart = 0, guidesEnd = 0;
  std::int64_t toolsStart = 0, toolsEnd = 0;
  std::int64_t frameStart = 0, frameEnd = 0;
  std::int64_t propsStart = 0, propsEnd = 0;
};

// "Damaged file or too large".
constexpr int kMessageFileDamaged = 28;

// Whether the file ends before the sections its header places: a file cut
// short in copying or saving. Only the versions with stored offsets can tell.
bool SldFileCut(const SldHeaderRecord& h, std::int64_t size) {
  const std::uint8_t version = h.Version;
  // The last offset that counts depends on the version. An end equal to the file size is complete;
  // PropertiesEnd 5000 in a file of 4800 bytes is cut.
  std::int64_t end = 0;
  if (version == 4)
    end = h.ToolsOffset;
  else if (version >= 5 && version <= 7)
    end = h.PropertiesOffset;
  else if (version >= 8 && version <= 10)
    end = h.PropertiesEnd;
  else
    return false;
  const std::int64_t vectors = h.VectorsOffset;
  return end > size || vectors > size;
}

SldSections SectionsOf(SldHeaderRecord& h, std::int64_t size, std::uint8_t version) {
  // Each result is the lower limit of the next, so a section can become empty but never reversed
  // or reach past the file. With size 1000 and GuideLinesOffset 5000, the vectors end at 1000 and
  // the later sections are empty. Size must be at least kSldHeaderSize, which ReadSldFile checks
  // first.
  auto clampTo = [&](std::int64_t v, std::int64_t low) {
    return std::clamp<std::int64_t>(v, low, size);
  };
  SldSections s;
  s.vectorsStart = clampTo(h.VectorsOffset, kSldHeaderSize);
  if (version == 4) {
    s.vectorsEnd = clampTo(h.GuideLinesOffset, s.vectorsStart);
    s.guidesStart = s.vectorsEnd;
    s.guidesEnd = s.toolsStart = clampTo(h.ToolsOffset, s.guidesStart);
    // In version 4 the tools run to the end of the file, with no frame or properties after them.
    s.toolsEnd = s.frameStart = s.frameEnd = s.propsStart = s.propsEnd = size;
    h.PropertiesOffset = static_cast<std::int32_t>(size);
    h.TextWa = 1.0f;
    h.Text169 = 3.0f;
  } else if (version >= 5 && version <= 10) {
    s.vectorsEnd = clampTo(h.GuideLinesOffset, s.vectorsStart);
    s.guidesStart = s.vectorsEnd;
    s.guidesEnd = s.toolsStart = clampTo(h.ToolsOffset, s.guidesStart);
    s.toolsEnd = s.frameStart = clampTo(h.FrameOffset, s.toolsStart);
    s.frameEnd = s.propsStart = clampTo(h.PropertiesOffset, s.frameStart);
    // Before version 8 PropertiesEnd is not consulted, and the properties range stays empty.
    s.propsEnd = version >= 8 ? clampTo(h.PropertiesEnd, s.propsStart) : s.propsStart;
    if (version <= 7) h.Text169 = 3.0f;
  } else {
    // For the remaining versions everything from the vectors offset to the file end is taken as
    // vectors. Version becomes 3 in the header, so callers needing the stored number must copy it
    // beforehand.
    s.vectorsEnd = size;
    s.guidesStart = s.guidesEnd = s.toolsStart = s.toolsEnd = size;
    s.frameStart = s.frameEnd = s.propsStart = s.propsEnd = size;
    h.PropertiesOffset = static_cast<std::int32_t>(size);
    h.TextWa = 1.0f;
    h.Version = 3;
  }
  return s;
}

// A partial read counts as failure, though the buffer may already have been changed.
bool ReadAt(FileRec& f, std::int64_t at, void* buffer, std::int64_t count) {
  SysSeek(f, at);
  if (IOResult() != 0) return false;
  std::int64_t got = 0;
  SysBlockRead(f, buffer, count, got);
  IOResult();
  return got == count;
}

// The vectors section into the layer files.
void ReadVectors(FileRec& f, std::int64_t start, std::int64_t end, int firstLayer,
                 const std::map<std::int32_t, std::int32_t>& renumbered) {
  LayerAppender out;
  // Records before the first pen record go to this layer.
  out.Open(firstLayer);
  bool layerMessage = false;
  std::vector<PathRecord> chunk(kChunkRecords);
  std::int64_t at = start;
  // Whole records only: a range of 30 bytes gives 2 records and the remaining 4 bytes are ignored.
  const std::int64_t records = (end - start) / 13;
  std::int64_t left = records;
  SysSeek(f, at);
  IOResult();
  while (left > 0 && !out.failed()) {
    const auto want = static_cast<std::int32_t>(std::min<std::int64_t>(left, kChunkRecords));
    std::int64_t got = 0;
    SysBlockRead(f, chunk.data(), static_cast<std::int64_t>(want) * 13, got);
    IOResult();
    const auto n = static_cast<std::int32_t>(got / 13);
    for (std::int32_t i = 0; i < n; ++i) {
      PathRecord r = chunk[i];
      // Comes before the tests below, so records that are not stored are passed on for drawing
      // too.
      DrawPathRecord(r);
      if (r.type == kPathPen) {
        const int layer = PenRecordLayer(r.x);
        const double rounded = std::nearbyint(static_cast<double>(r.x));
        // A pen number that rounds outside 0 to 50 is ignored and the following records stay on
        // the current layer: 50.4 passes as 50, 50.6 does not.
        if (layer != out.layer() && rounded >= 0.0 && rounded <= 50.0) {
          RaiseLayerCountFor(layer, layerMessage);
          out.Open(layer);
        }
        continue;
      }
      // An unsound point is left out alone; reading goes on with the next record.
      if (r.type >= 10 && r.type <= 12 && !PathRecordSound(r)) continue;
      if (!KeptInDrawing(r.type)) continue;
      if (r.type == kPathMove && !renumbered.empty()) {
        const auto found = renumbered.find(PropertyNumberFromZ(r.z));
        // Puts the new number into the same z coding the writer collects: a property now numbered
        // 12 gives z = -1012. Without this an inserted move would point to a property of the
        // current drawing.
        if (found != renumbered.end()) r.z = -(1000.0f + static_cast<float>(found->second));
      }
      out.Add(r);
    }
    left -= n;
    if (n < want) break;
    // An abort ends only the reading; the records added so far stay in the layers.
    if (n == kChunkRecords && CheckEscAbort()) break;
  }
  out.Close();
}

void ReadTools(FileRec& f, std::int64_t start, std::int64_t end) {
  const auto general = ParGetRecord<ParGeneralOptions>(kParGeneralSection);
  const bool takeAll = general.WorkResetOptions == 1;
  // Starts from the stored table, so tools the file does not hold or leaves unused keep their
  // present values.
  auto table = ParGetRecord<ToolTable>(kParToolTableSection);
  int read = 0;
  // Takes whole 140-byte records only, so a section of 300 bytes gives 2 tools.
  for (int i = 0; i < kMaxTools && start + 140 <= end; ++i, start += 140) {
    ToolRecord tool;
    if (!ReadAt(f, start, &tool, sizeof tool)) break;
    ++read;
    const bool used = tool.Name.len != 0 || tool.PlungeDepth != 0.0f || tool.TipRadius != 0.0f ||
                      tool.FlankAngle != 0.0f || tool.BallRadius != 0.0f || tool.ChangeStation != 0;
    // An entry with no name and zeros in the tested fields does not replace the present tool
    // unless the option takes all.
    if (!takeAll && !used) continue;
    // The colour follows from the tool's place in the table, whatever the file says.
    tool.ToolColor = static_cast<std::int16_t>(PenColorIndex(i));
    UpgradeToolRecord(tool);
    ReplaceNonFiniteToolValues(tool);
    table.tools[i] = tool;
  }
  // With nothing read the stored table is not touched.
  if (read > 0) ParPutRecord(kParToolTableSection, table);
}

void CopyRangeToFile(FileRec& f, std::int64_t start, std::int64_t end, const char* target) {
  FileRec out;
  FileAssign(out, target);
  // The target is emptied before the first read, so an empty range leaves an empty file.
  FileRewrite(out, 1);
  if (!out.isOpen()) return;
  std::vector<char> chunk(kChunkBytes);
  SysSeek(f, start);
  IOResult();
  for (std::int64_t left = end - start; left > 0;) {
    const auto want = static_cast<std::int32_t>(std::min<std::int64_t>(left, kChunkBytes));
    std::int64_t got = 0;
    SysBlockRead(f, chunk.data(), want, got);
    IOResult();
    if (got <= 0) break;
    std::int32_t written = 0;
    FileBlockWriteL(out, chunk.data(), static_cast<std::int32_t>(got), written);
    left -= got;
    if (got < want || written != got) break;
  }
  FileClose(out);
}

}  // namespace

bool ReadSldFile(const std::string& name, std::uint8_t mode) {
  // Only the lowest bit of mode counts here.
  const bool insert = (mode & 1) != 0;
  FontCheck fonts;
  fonts.fonts = ReadFontListFile().names;

  // The file is checked before the current drawing is given up: one that
  // cannot be opened or has no whole header leaves the drawing as it is.
  FileRec f;
  FileAssign(f, name);
  FileReset(f, 1, 0);
  if (!f.isOpen()) return false;
  const std::int64_t size = SysFileSize(f);
  IOResult();
  SldHeaderRecord fileHeader{};
  if (size < kSldHeaderSize || !ReadAt(f, 0, &fileHeader, sizeof fileHeader)) {
    FileClose(f);
    ErrorState = kIoBlockReadWrite;
    return false;
  }
  const bool cut = SldFileCut(fileHeader, size);
  if (!insert) DeleteWorkTempFiles(0x3fff);

  // The text-object work file: kept and appended to when inserting.
  FileRec hs;
  FileAssign(hs, kTextObjectFileName);
  std::int16_t running = 0;
  // Saved before SldHeader is overwritten with the file's header; an insert puts it back after the
  // text objects.
  SldHeaderRecord kept = SldHeader;
  if (insert) {
    FileMode = 2;
    SysReset(hs, 1);
    if (IOResult() != 0 || SysFileSize(hs) < kSldHeaderSize) {
      if (hs.isOpen()) SysClose(hs);
      IOResult();
      // SldHeaderDefaults also writes the header to HS01.TMP, which gives the second SysReset a
      // file to open.
      SldHeaderDefaults(kept);
      SysReset(hs, 1);
      IOResult();
    } else {
      ReadAt(hs, 0, &kept, sizeof kept);
    }
    const std::int16_t keptCount = kept.TextCount;
    running = keptCount > 0 ? keptCount : 0;
    // Appending starts behind the objects the header counts: with 2 objects at 379 + 2 * 219 =
    // 817, or at the file end if that comes sooner.
    const std::int64_t end = std::min<std::int64_t>(
        SysFileSize(hs), kSldHeaderSize + std::int64_t{running} * kTextObjectSlotSize);
    SysSeek(hs, end);
    IOResult();
  } else {
    FileRewrite(hs, 1);
  }
  if (!hs.isOpen()) {
    FileClose(f);
    return false;
  }

  SldHeader = fileHeader;
  SldHeaderRecord& h = SldHeader;
  FixTextNumberSetting(h);
  // Copied because SectionsOf may set h.Version to 3, while the tests further down need the number
  // stored in the file.
  const std::uint8_t version = h.Version;
  // Notes of versions before 9 are converted from the OEM to the ANSI character set.
  if (version < 9)
    for (int i = 0; i < kFileNoteLines; ++i) {
      std::string line = h.Note.lines[i].str();
      PStrOemToAnsi(line);
      h.Note.lines[i].set(line);
    }
  // These versions get a message first and are then read by the last branch of SectionsOf.
  if (version >= 11 && version <= 20)
    ShowMessageBox(GetMessageText(1625, -60) + "\n" + GetMessageText(1626, -60));
  const SldSections s = SectionsOf(h, size, version);

  ClearTextCompanion();
  if (!insert) {
    std::int64_t w = 0;
    SysSeek(hs, 0);
    // Besides storing the header this moves the position to 379, where the first text object
    // belongs. The header is written again once the final count is known.
    SysBlockWrite(hs, &h, sizeof h, w);
    IOResult();
    // Versions before 5 have no frame section, so the frame mark is cleared.
    if (version < 5) h.WorkArea.min.type = 0;
    WorkArea = h.WorkArea;
    FrameSettings.left = h.MarginLeft;
    FrameSettings.top = h.MarginTop;
    FrameSettings.right = h.MarginRight;
    FrameSettings.bottom = h.MarginBottom;
    const std::uint8_t flags = h.FrameFlags;
    FrameSettings.flags = version < 7 ? 7 : (flags > 7 ? 7 : flags);
    SaveViewSettings();
  }

  // No more text objects than the bytes before the vectors hold.
  const std::int16_t fileCount = h.TextCount;
  std::int64_t texts = fileCount > 0 ? fileCount : 0;
  // Limits a wrong count: with the vectors at 699 there is room for (699 - 379) / 160 = 2 objects,
  // even if TextCount says 50.
  texts = std::min<std::int64_t>(texts, (s.vectorsStart - kSldHeaderSize) / kTextObjectSize);
  bool stopped = false;
  std::int64_t at = kSldHeaderSize;
  // Fixed before the loop because texts counts down; otherwise the last of several objects would
  // be tested as a single one.
  const bool single = texts == 1;
  for (; texts > 0; --texts, at += kTextObjectSize) {
    if (!ReadAt(f, at, CurrentTextObject, kTextObjectSize)) break;
    if (single && TextObjectUnusable(CurrentTextObject)) break;
    if (!fonts.Check(CurrentTextObject)) {
      stopped = true;
      break;
    }
    if (!TextObjectNumberAllowed(running + 1)) break;
    std::int64_t w1 = 0, w2 = 0;
    SysBlockWrite(hs, CurrentTextObject, kTextObjectSize, w1);
    // The drawing file holds no frames, but a slot of the work file is 219 bytes, so the current
    // frame is written along to keep the spacing.
    SysBlockWrite(hs, CurrentTextFrame, kTextFrameSize, w2);
    IOResult();
    ++running;
    if (w1 != kTextObjectSize || w2 != kTextFrameSize) break;
  }
  if (fonts.messageShown) MessageAreaClear();

  if (insert && !stopped) {
    // The current drawing keeps its own header.
    h = kept;
  }
  if (!insert) CurrentFileNote = h.Note;
  // Must follow the choice of header above, since the kept header still has the count from before
  // the insert.
  h.TextCount = running;
  {
    std::int64_t w = 0;
    SysSeek(hs, 0);
    IOResult();
    SysBlockWrite(hs, &h, sizeof h, w);
    IOResult();
  }
  SysClose(hs);
  IOResult();

  // When the user stops at a missing font, neither properties nor vectors, settings or frame are
  // loaded.
  if (!stopped) {
    std::map<std::int32_t, std::int32_t> renumbered;
    // Fills renumbered, which ReadVectors needs, so the two calls cannot change places.
    ExtractProperties(f, s.propsStart, s.propsEnd, insert, &renumbered);
    ReadVectors(f, s.vectorsStart, s.vectorsEnd, insert ? CurrentLayer : 0, renumbered);
    if (!insert) {
      // Guide lines are taken only when the section has exactly the size of the record; otherwise
      // the stored ones stay.
      if (s.guidesEnd - s.guidesStart == static_cast<std::int64_t>(sizeof(ParGuideLines))) {
        ParGuideLines guides;
        if (ReadAt(f, s.guidesStart, &guides, sizeof guides))
          ParPutRecord(kParGuideLinesSection, guides);
      }
      ReadTools(f, s.toolsStart, s.toolsEnd);
      if (s.frameEnd - s.frameStart >= 4) {
        CopyRangeToFile(f, s.frameStart, s.frameEnd, kFrameFileName);
      } else {
        // Without a frame section the mark is cleared in the work area and in the header, so both
        // agree that there is no frame file.
        WorkArea.min.type = 0;
        h.WorkArea.min.type = 0;
      }
    }
  }
  FileClose(f);
  // What the file held is loaded; the user learns that it was not all.
  if (cut && !stopped) {
    ShowErrorNo(kMessageFileDamaged);
    return false;
  }
  return !stopped;
}

}  // namespace pelo
