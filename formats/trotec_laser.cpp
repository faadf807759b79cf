/*
 * Turns a path file into laser commands, sent over a serial line or collected into a job file.
 * WriteTrotecLaser shifts and mirrors the path onto the bed, optionally fits arcs, opens the
 * output, and then writes the start block, the records and the end block. A LaserJob carries the
 * output and the laser's last position, pen state and parameter set from record to record, so that
 * commands are written only on a change. Failures travel through the globals ErrorState and
 * SerialStatus, which are cleared at the start and checked between the steps.
 */
#include "formats/trotec_laser.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <numbers>
#include <string_view>

#include "formats/export_arc_fitting.h"
#include "formats/export_commands.h"
#include "formats/hpgl_job.h"
#include "formats/plotter_serial_line.h"
#include "formats/text_block_output.h"
#include "machine/serial_port.h"
#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/input.h"
#include "platform/message_area_slots.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_file_ops.h"
#include "platform/plane_geometry.h"
#include "platform/progress_bar.h"
#include "platform/settings_image.h"
#include "platform/settings_state.h"
#include "toolpath/arc_fitting.h"
#include "toolpath/path_compute_error.h"

namespace pelo {
namespace {

// TextBlockOutput casts the size of a block to 16 bits, so this must not exceed 65535.
constexpr std::size_t kBufferSize = 5000;
constexpr std::int32_t kProgressEvery = 500;

// The bed of each model in whole mm (X, Y): the placed job must lie in it.
const LaserModelInfo kModels[] = {
    {"Trotec Speedy",
     0.005,
     ',',
     200000,
     610,
     305,
     {"AX9", "AY4"},
     {"PU", "VS200000", "PA0,0", "EO3", "EO4", "EC"}},
    {"Trotec Professional",
     0.001047,
     ',',
     955000,
     1000,
     600,
     {"AX3", "AY3"},
     {"PU", "VS955000", "PA0,0", "EO3", "EO4", "EO13", "EO14", "EC"}},
};

// State of one run. out exists only for file output and refers to file, so file is declared first
// and destroyed last. currentSet counts from 1, with -1 for none chosen yet. lastX and lastY are
// in mm and hold the position as the laser was told it, not as the path had it.
struct LaserJob {
  const LaserModelInfo* info = nullptr;
  std::int16_t model = 0;
  ParPlotter settings{};
  bool serial = false;
  FileRec file;
  std::unique_ptr<TextBlockOutput> out;
  std::string outputName;
  std::int16_t currentSet = -1;
  std::uint8_t lastKind = 0;
  float lastX = 0, lastY = 0;
  PathRecord arcMark{};  // type 0: no arc pending
};

// On the serial line the text ends at the first character that finds SerialStatus set, so after a
// failure the later calls send nothing and callers need no check of their own.
void Emit(LaserJob& j, std::string_view text) {
  if (j.serial) {
    for (char c : text) {
      if (SerialStatus != 0) return;
      SerialWriteByte(static_cast<std::uint8_t>(c));
    }
    return;
  }
  j.out->add(text);
}

void Line(LaserJob& j, std::string_view text) {
  if (j.serial) {
    Emit(j, text);
    Emit(j, "\r\n");
  } else {
    j.out->addLine(text);
  }
}

void Lines(LaserJob& j, const std::vector<std::string>& lines) {
  for (const std::string& l : lines) Line(j, l);
}

std::string Number(double x) {
  return std::to_string(RoundedInt32(x));
}

std::string Point(std::int32_t x, char sep, std::int32_t y) {
  return std::to_string(x) + sep + std::to_string(y);
}

// Numbers outside the range are clamped, so 0 selects set 1. The sets count from 1 but the array
// from 0, hence n - 1. Choosing the current set again writes nothing.
void SelectParameterSet(LaserJob& j, std::int32_t n) {
  if (n < 1) n = 1;
  if (n > kLaserParameterSets) n = kLaserParameterSets;
  if (n == j.currentSet) return;
  if (j.info) Lines(j, LaserParameterSetLines(j.model, j.settings.LaserSets[n - 1]));
  j.currentSet = static_cast<std::int16_t>(n);
}

// Writes a straight step, with PD or PU only when the pen state changes. A step of the same kind
// that stays within one unit on both axes is dropped. With a unit of 0.005 mm, x 12.5 and y 5
// become "PA2500,1000". A step that is not a draw is recorded as kPathMove, so later comparisons
// see just one kind of move.
void MoveTo(LaserJob& j, std::uint8_t kind, float x, float y) {
  if (!j.info) return;
  const double res = j.info->res;
  if (kind == j.lastKind && std::fabs(double(x) - j.lastX) <= res &&
      std::fabs(double(y) - j.lastY) <= res)
    return;
  const std::int32_t px = RoundedInt32(x / res);
  const std::int32_t py = RoundedInt32(y / res);
  std::uint8_t recorded = kind;
  if (kind == kPathDraw || kind == kPathDraw3D) {
    if (j.lastKind == 0 || j.lastKind == kPathMove || j.lastKind == kPathRapid3D) Line(j, "PD");
  } else {
    if (j.lastKind == kPathDraw || j.lastKind == kPathDraw3D) Line(j, "PU");
    recorded = kPathMove;
  }
  Line(j, "PA" + Point(px, j.info->separator, py));
  j.lastKind = recorded;
  // The laser stands on its unit grid; the next skip test starts there.
  j.lastX = static_cast<float>(px * res);
  // Keeping the rounded position rather than the requested one stops small dropped steps from
  // adding up unnoticed: once their sum exceeds one unit, a PA is written.
  j.lastY = static_cast<float>(py * res);
}

// The pending arc from the last point about its centre on the unit grid,
// by the sweep in hundredths of a degree.
void Arc(LaserJob& j) {
  // The mark is copied and cleared first, so it serves a single draw.
  const PathRecord mark = j.arcMark;
  j.arcMark = PathRecord{};
  if (!j.info) return;
  const double res = j.info->res;
  if (j.lastKind == kPathMove) Line(j, "PD");
  const std::int32_t cx = RoundedInt32(mark.x / res);
  const std::int32_t cy = RoundedInt32(mark.y / res);
  // The sweep comes in radians in z: a quarter turn, about 1.5708, gives 9000.
  const std::int32_t hundredths = RoundedInt32(double(mark.z) * 18000.0 / std::numbers::pi);
  const char s = j.info->separator;
  Line(j, "AA" + Point(cx, s, cy) + s + std::to_string(hundredths));
  // The end point is worked out from the rounded centre and sweep, the values the laser received,
  // so that lastX and lastY follow the laser and not the ideal arc. With a radius of 0 the
  // position stays as it was.
  const float centreX = static_cast<float>(cx * res);
  const float centreY = static_cast<float>(cy * res);
  const float r =
      static_cast<float>(std::hypot(double(j.lastX) - centreX, double(j.lastY) - centreY));
  if (r > 0) {
    float a0 = 0;
    AngleOnCircle(a0, j.lastX, j.lastY, centreX, r, centreY);
    const auto sweep = static_cast<float>(hundredths / 18000.0 * std::numbers::pi);
    float ex = j.lastX, ey = j.lastY;
    ArcStepPoint(ex, ey, j.lastX, j.lastY, r, a0, sweep);
    j.lastX = ex;
    j.lastY = ey;
  }
  j.lastKind = kPathDraw;
}

// Set 1 is written directly and noted as current, so a first record that asks for set 1 does not
// repeat it. The pen is raised and lastKind set to match, which makes the first draw write its PD.
// An unknown model gets the message only.
void StartBlock(LaserJob& j) {
  MessageAreaShowLine(1, GetMessageText(193, -8) + " Laser " + LaserModelName(j.model), kColorWhite,
                      12);
  if (!j.info) return;
  Line(j, "IN");
  Line(j, "AP");
  Lines(j, LaserParameterSetLines(j.model, j.settings.LaserSets[0]));
  j.currentSet = 1;
  Line(j, "PU");
  j.lastKind = kPathMove;
}

void HandleRecord(LaserJob& j, const PathRecord& r) {
  switch (r.type) {
    case kPathDraw:
    case kPathDraw3D:
      // The arc goes out before its draw record and leaves lastX and lastY at its end. The MoveTo
      // that follows therefore adds a line only when the record's point is more than one unit away
      // on an axis.
      if (j.arcMark.type != 0) Arc(j);
      MoveTo(j, kPathDraw, r.x, r.y);
      break;
    case kPathMove:
      MoveTo(j, kPathMove, r.x, r.y);
      break;
    case kPathArcMark:
      j.arcMark = r;
      break;
    case kPathPen:
      // Pens count from 0 and sets from 1: pen 2 selects set 3. The tool record below already
      // holds the set number in z.
      SelectParameterSet(j, std::int32_t{RoundedInt16(r.x)} + 1);
      break;
    case kPathTool157:
      SelectParameterSet(j, RoundedInt16(r.z));
      break;
    default:
      break;
  }
}

// The records of the job; Esc or a failed serial line sets ErrorState 1
// and stops.
void Body(LaserJob& j, const std::string& pathFile) {
  PathList list;
  LoadPathList(pathFile, list);
  ProgressStart(list.count);
  for (std::int32_t i = 0; i < list.count; ++i) {
    HandleRecord(j, list.records[i]);
    if ((i + 1) % kProgressEvery == 0 || i + 1 == list.count) ProgressStep(i + 1);
    if (CheckEscAbort() || SerialStatus > 0) {
      ErrorState = 1;
      break;
    }
    // The serial layer showed and cleared its waiting note.
    if (ErrorState == -1) ErrorState = 0;
  }
  FreePathList(list);
}

// False means that the file could not be opened. A serial line that fails to open is noted in
// ErrorState and still gives true, so the caller goes on to CloseOutput, which closes the line.
bool OpenOutput(LaserJob& j) {
  if (j.serial) {
    if (!OpenPlotterSerialLine(j.settings)) ErrorState = 1;
    return true;
  }
  FileAssign(j.file, j.outputName);
  // The user's file is replaced only by a complete job file.
  FileRewriteReplacing(j.file, 1);
  if (!j.file.isOpen()) return false;
  j.out = std::make_unique<TextBlockOutput>(j.file, kBufferSize);
  return true;
}

void CloseOutput(LaserJob& j) {
  if (j.serial) {
    SerialClose();
    if (SerialStatus > 0) ShowMessageBox(GetMessageText(1612, -255));
    return;
  }
  // The last, partly filled block is written only here, so failed() has to be asked after the
  // flush. Code 102 replaces only an ErrorState up to 1; a higher code is kept.
  j.out->flush();
  if (j.out->failed()) {
    // A job with a hole in it would run on the laser: the old file stays.
    if (ErrorState <= 1) ErrorState = 102;
    SysAbandon(j.file);
  } else {
    FileClose(j.file);
  }
  ShowPathComputeError();
}

// The scratch file of the placed path: never the source itself.
std::string PlacedFileFor(const std::string& source) {
  // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is
  // taken. The folder is ignored: a source of the same name elsewhere also gets the other scratch
  // file.
  std::string name = source.substr(source.find_last_of("\\/") + 1);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name == kLaserPlacedFile ? "VekAR4.TMP" : kLaserPlacedFile;
}

}  // namespace

// Null stands for an unknown model; the callers then skip placing and write no laser commands.
const LaserModelInfo* LaserModel(std::int16_t model) {
  if (model == kLaserSpeedy) return &kModels[0];
  if (model == kLaserProfessional) return &kModels[1];
  return nullptr;
}

std::string LaserModelName(std::int16_t model) {
  const LaserModelInfo* info = LaserModel(model);
  return info ? info->name : "unbekannt";
}

std::int16_t LaserStoredModel() {
  return ParGetRecord<ParPlotter>(kParPlotterSection).LaserModel;
}

std::vector<std::string> LaserParameterSetLines(std::int16_t model,
                                                const ParLaserParameterSet& set) {
  const LaserModelInfo* info = LaserModel(model);
  if (!info) return {};
  const ParLaserParameterSet s = set;
  // Converts a fraction to units by the model's resolution and caps it at the top speed. For the
  // Speedy, 0.5 gives 0.5 / 0.005 * 1000 = 100000, while 2 would give 400000 and becomes 200000.
  const auto speed = [info](float fraction) {
    double v = double(fraction) / info->res * 1000.0;
    if (v > info->topSpeed) v = info->topSpeed;
    return Number(v);
  };
  const auto hundred = [](float v) { return Number(double(v) * 100.0); };
  // A nonzero setting gives "ED" and zero "EO", each with the output number: "ED3" or "EO3".
  const auto flag = [](std::uint8_t on, const char* output) {
    return std::string(on != 0 ? "ED" : "EO") + output;
  };
  std::vector<std::string> lines = {"VL" + speed(s.VlFraction), "VS" + speed(s.VsFraction)};
  lines.insert(lines.end(), info->setLines.begin(), info->setLines.end());
  lines.push_back("AV" + std::to_string(s.Av));
  lines.push_back("AC" + std::to_string(s.Ac));
  lines.push_back("CA" + hundred(s.Ca));
  lines.push_back(s.Cm != 0 ? "CM" : "CO");
  lines.push_back("LC" + hundred(s.Lc));
  lines.push_back("LF" + std::to_string(s.Lf));
  lines.push_back("LP" + hundred(s.Lp));
  lines.push_back("TA" + std::to_string(s.Ta));
  lines.push_back("TB" + std::to_string(s.Tb));
  lines.push_back("TC" + hundred(s.Tc));
  lines.push_back(flag(s.Ed3, "3"));
  lines.push_back(flag(s.Ed4, "4"));
  if (model == kLaserProfessional) {
    lines.push_back(flag(s.Ed13, "13"));
    lines.push_back(flag(s.Ed14, "14"));
  }
  return lines;
}

bool LaserPlaceOnBed(const std::string& pathFile, const std::string& placed, std::int16_t model) {
  const LaserModelInfo* info = LaserModel(model);
  // Nothing is written to placed in this case, although the result is true; the caller must go on
  // with its source path.
  if (!info) return true;
  const ParPlotter settings = ParGetRecord<ParPlotter>(kParPlotterSection);
  const float laserX = settings.LaserOffsetX;
  const float laserY = settings.LaserOffsetY;
  const float areaMinX = WorkArea.min.x;
  const float areaMaxY = WorkArea.max.y;
  const float offX = laserX - areaMinX;
  // X is shifted and Y mirrored. With a work area from X 10 up to Y 200 and offsets of 5 and 3,
  // offX is -5 and offY 203, so the point 15, 150 lands at 10, 53.
  const float offY = areaMaxY + laserY;

  PathList list;
  LoadPathList(pathFile, list);
  // Fewer records than the file size implies means a partial read, which must not pass as a
  // complete job.
  const bool read = list.count == FileSizeByName(pathFile) / std::int64_t(sizeof(PathRecord));
  bool inside = true;
  for (std::int32_t i = 0; i < list.count; ++i) {
    PathRecord& r = list.records[i];
    if (r.type != kPathDraw && r.type != kPathMove && r.type != kPathDraw3D &&
        r.type != kPathRapid3D)
      continue;
    const float x = r.x + offX;
    const float y = offY - r.y;
    r.x = x;
    r.y = y;
    // Written as a negated test so that a NaN coordinate also counts as outside. The bed's edges
    // themselves are allowed.
    if (!(x >= 0 && y >= 0 && x <= info->bedX && y <= info->bedY)) {
      ShowMessageBox(GetMessageText(2955, -39) + " " + GetMessageText(1170, -39));
      ErrorState = 1;
      inside = false;
      break;
    }
  }
  std::int32_t written = 0;
  // The list is saved even after a point outside the bed, with the remaining records unplaced, so
  // placed may be used only when the result is true.
  SavePathList(placed, list, written);
  const bool whole = written == list.count;
  FreePathList(list);
  return read && inside && whole;
}

void WriteTrotecLaser(const std::string& pathFileName, const std::string& outputFileName,
                      std::int16_t model) {
  SerialStatus = 0;
  ErrorState = 0;
  auto settings = ParGetRecord<ParPlotter>(kParPlotterSection);
  if (settings.LaserModel != model) {
    settings.LaserModel = model;
    ParPutRecord(kParPlotterSection, settings);
  }

  LaserJob j;
  j.info = LaserModel(model);
  j.model = model;
  j.settings = settings;
  std::string jobPath = pathFileName;
  if (j.info) {
    const std::string placed = PlacedFileFor(pathFileName);
    const bool ok = LaserPlaceOnBed(pathFileName, placed, model);
    if (!ok || ErrorState != 0) return;
    jobPath = placed;
    // Arcs are fitted after placing because LaserPlaceOnBed does not touch arc marks; a centre
    // found earlier would stay at its unplaced position.
    if (ExportArcTolerance() > 0) {
      FitArcsInPathFile(jobPath, "VekAR2.TMP", kArcFitCentreSweep, 10000.0f, ExportArcTolerance(),
                        2.0f * std::numbers::pi_v<float>);
      jobPath = "VekAR2.TMP";
    }
    if (ErrorState != 0) return;
  }

  // The printer queue's letter, left by the Roland printer export, is no
  // laser channel: it is read as the file.
  j.serial = settings.Channel != 'J' && settings.Channel != 'D';
  j.outputName = outputFileName;
  // An empty name asks the user for a file; if it is still empty, the run ends before any output
  // is opened.
  if (!j.serial && j.outputName.empty()) {
    j.outputName = ChooseExportFile("." + settings.FileExtension.str());
    if (j.outputName.empty()) return;
  }
  if (!OpenOutput(j)) {
    ShowPathComputeError();
    return;
  }
  StartBlock(j);
  Body(j, jobPath);
  // After Esc the laser gets its end block all the same, so that it does
  // not stay switched on in the middle of a job; a failed line gets nothing.
  if (!(j.serial && SerialStatus != 0) && j.info) {
    // Sending the end block can change ErrorState, so a stop noted by Body is remembered here and
    // put back afterwards.
    const std::int32_t stopped = ErrorState;
    Lines(j, j.info->endBlock);
    if (stopped == 1) ErrorState = 1;
  }
  if (ErrorState == -1) ErrorState = 0;
  CloseOutput(j);
}

}  // namespace pelo
