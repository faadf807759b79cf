#include "formats/hpgl_writer.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <numbers>

#include "formats/export_arc_fitting.h"
#include "formats/export_commands.h"
#include "formats/hpgl_dialects.h"
#include "formats/hpgl_state.h"
#include "formats/plotter_serial_line.h"
#include "formats/raw_spool.h"
#include "machine/serial_port.h"
#include "platform/cancel.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/file_slots.h"
#include "platform/input.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_file_ops.h"
#include "platform/plane_geometry.h"
#include "platform/program_folder.h"
#include "platform/progress_bar.h"
#include "platform/settings_image.h"
#include "platform/world_view.h"
#include "toolpath/arc_fitting.h"
#include "toolpath/path_compute_error.h"
#include "toolpath/tool_header_records.h"

namespace pelo {
namespace {

constexpr ColorCode kPathColour = 13;

bool SurfaceOrigin(std::int16_t device) {
  switch (device) {
    case 5:
    case 6:
    case 8:
    case 9:
    case 10:
    case 11:
    case 13:
    case 14:
    case 16:
    case 17:
      return true;
    default:
      return false;
  }
}

// Lines of a user block file, each sent with CR LF. A missing file sends
// nothing; an empty one one empty line.
void InsertUserBlock(HpglJob& job, const char* name) {
  if (!FileExistsEx(name)) return;
  TextFile f;
  FileAssign(f, name);
  if (!FileResetText(f)) return;
  std::string line;
  do {
    FileReadLn(f, line, 255);
    HpglWriteLine(job, line);
  } while (!SysEof(f) && f.isOpen());
  FileClose(f);
}

// A pen record of x 0 and y 1 or 2 inserts the user's start or end block.
bool UserBlockRecord(HpglJob& job, const PathRecord& r) {
  if (RoundedInt32(r.x) != 0) return false;
  const std::int32_t y = RoundedInt32(r.y);
  if (y == 1)
    InsertUserBlock(job, "ErgaenzStart.plt");
  else if (y == 2)
    InsertUserBlock(job, "ErgaenzEnde.plt");
  else
    return false;
  return true;
}

void ArcMarkAndMarker(HpglJob& job, float x, float y) {
  HpglArc(job);
  DrawSquareMarker(1, x, y);
  WorldMoveTo(x, y);
}

// A record of the tool's header: the common reading, and the values the
// plotter's moves and its tool change use.
void TakeToolRecord(HpglJob& job, const PathRecord& r) {
  HeaderRecordToTool(r, job.tool);
  const ToolRecord& t = job.tool;
  if (r.type == kPathToolName1 || r.type == kPathToolName2) {
    job.toolName = t.Name.str();
  } else if (r.type == kPathTool155) {
    job.plungeFeed = t.PlungeFeed;
  } else if (r.type == kPathTool156) {
    job.feedXY = t.FeedXY;
    job.plungeDepth = t.PlungeDepth;
    job.flyHeight = t.FlyHeight;
    job.cutHeight = t.PlungeDepth + t.FlyHeight;
  } else if (r.type == kPathTool157) {
    job.spindleSpeed = t.SpindleSpeed;
    job.requestedTool = RoundedInt16(r.z);
  }
}

void HandleRecord(HpglJob& job, const PathRecord& r) {
  if (IsToolHeaderRecord(r.type)) {
    TakeToolRecord(job, r);
    return;
  }
  const float cutZ = job.surface ? job.plungeDepth : job.cutHeight;
  const float travelZ = job.surface ? -job.flyHeight : 0.0f;
  switch (r.type) {
    case kPathDraw:
      if (job.firstDraw) {
        job.firstDraw = false;
        if (job.device != 12) {
          HpglSetSpeed(job, job.plungeFeed);
          HpglMoveTo(job, kPathDraw, job.lastX, job.lastY, cutZ);
        }
      }
      HpglSetSpeed(job, job.feedXY);
      if (job.arcMark.type != 0) ArcMarkAndMarker(job, r.x, r.y);
      WorldLineTo(r.x, r.y);
      HpglMoveTo(job, kPathDraw, r.x, r.y, cutZ);
      break;
    case kPathMove:
      if (!job.firstDraw && job.device != 14)
        HpglMoveTo(job, kPathMove, job.lastX, job.lastY, travelZ);
      WorldMoveTo(r.x, r.y);
      HpglToolChange(job, job.requestedTool);
      if (job.firstMove) {
        if (job.device == 9) job.toolChangePending = false;
        HpglMoveTo(job, kPathMove, r.x, r.y, -job.safeHeight);
        if (job.device == 9) job.toolChangePending = true;
        job.firstMove = false;
      }
      HpglMoveTo(job, kPathMove, r.x, r.y, travelZ);
      if (job.device != -1) job.firstDraw = true;
      break;
    case kPathDraw3D: {
      const float z = job.surface ? r.z : r.z + job.flyHeight;
      if (job.arcMark.type != 0) {
        if (job.firstDraw) {
          HpglSetSpeed(job, job.plungeFeed);
          HpglMoveTo(job, kPathDraw3D, job.lastX, job.lastY, z);
        }
        HpglSetSpeed(job, job.feedXY);
        ArcMarkAndMarker(job, r.x, r.y);
      }
      job.firstDraw = false;
      WorldLineTo(r.x, r.y);
      const PathRecord previous{kPathDraw3D, job.lastX, job.lastY, job.lastZ};
      const PathRecord target{kPathDraw3D, r.x, r.y, z};
      HpglSetSpeed(job, IsSteepRiseMove(target, previous) ? job.plungeFeed : job.feedXY);
      HpglMoveTo(job, kPathDraw, r.x, r.y, z);
      break;
    }
    case kPathArcMark:
      job.arcMark = r;
      break;
    case kPathRapid3D:
      WorldMoveTo(r.x, r.y);
      HpglToolChange(job, job.requestedTool);
      HpglMoveTo(job, kPathRapid3D, r.x, r.y, r.z);
      break;
    case kPathPen:
      if (r.x >= 0) {
        if (!UserBlockRecord(job, r)) job.requestedTool = RoundedInt16(double(r.x) + 1.0);
      } else {
        HpglFourthAxis(job, r.y);
      }
      break;
    default:
      break;
  }
}

// The scratch file of the mirrored path: never the source itself.
std::string MirrorFileFor(const std::string& source) {
  std::string name = source.substr(source.find_last_of("\\/") + 1);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name == kHpglMirrorFile ? "VekAR4.TMP" : kHpglMirrorFile;
}

// Device 17 works on a mirrored copy; the caller's path file is left alone.
bool MirrorPathFile(const std::string& source, const std::string& target) {
  PathList list;
  LoadPathList(source, list);
  for (std::int32_t i = 0; i < list.count; ++i) {
    PathRecord& r = list.records[i];
    if (r.type == kPathDraw || r.type == kPathMove || r.type == kPathDraw3D ||
        r.type == kPathRapid3D) {
      r.x = -r.x;
      r.y = -r.y;
    }
  }
  std::int32_t written = 0;
  SavePathList(target, list, written);
  const bool whole = written == list.count &&
                     list.count == FileSizeByName(source) / std::int64_t(sizeof(PathRecord));
  FreePathList(list);
  return whole;
}

// The walk over the path records; Esc or a serial fault sets the aborted
// flag and stops it.
void WalkPath(HpglJob& job, const std::string& pathFile) {
  if (DatRecordCount(pathFile) <= 1) return;
  DatBuffers(kDatPathOpen, true);
  std::int16_t slot = 0;
  DatOpen(pathFile, kDatPathOpen, slot);
  if (slot != 0) {
    ProgressStart(DatRecordCount(pathFile));
    std::int32_t readSoFar = 0;
    std::int32_t got = 0;
    // Its own loop: Esc and the serial line are asked after every record,
    // and the bar steps before the block is written.
    do {
      DatRead(slot, kDatBlockRecords, got);
      readSoFar += got;
      ProgressStep(readSoFar);
      SetDrawMode(kRopCopyPen, kPathColour);
      for (std::int32_t i = 0; i < got; ++i) {
        HandleRecord(job, PathBlockBuffer[i]);
        if (CheckEscAbort() || SerialStatus > 0) {
          job.aborted = true;
          break;
        }
        if (ErrorState == -1) {
          // The serial layer showed and cleared its waiting note.
          SetDrawMode(kRopCopyPen, kPathColour);
          WorldMoveTo(job.lastX, job.lastY);
          ErrorState = 0;
        }
      }
    } while (got == kDatBlockRecords && !job.aborted);
    DatClose(slot);
  }
  DatBuffers(kDatPathOpen, false);
}

bool OpenOutput(HpglJob& job) {
  if (job.channel == HpglChannel::Serial) {
    if (!OpenPlotterSerialLine(job.settings)) job.aborted = true;
    return true;
  }
  job.fill = 0;
  FileAssign(job.file, job.outputName);
  // A plot file replaces one of its name only when it is complete; the spool
  // file is the program's own.
  if (job.channel == HpglChannel::File)
    FileRewriteReplacing(job.file, 1);
  else
    FileRewrite(job.file, 1);
  return job.file.isOpen();
}

void CloseOutput(HpglJob& job) {
  switch (job.channel) {
    case HpglChannel::File:
      if (job.fill != 0) HpglFlushBuffer(job);
      FileClose(job.file);
      ShowPathComputeError();
      break;
    case HpglChannel::Printer: {
      HpglFlushBuffer(job);
      FileClose(job.file);
      // The spool file goes, never a file the caller named.
      const std::string spool = ProgramFolder + kHpglSpoolFile;
      // A stopped job is not printed: half a plot is worse than none.
      if (!job.aborted) RawSpoolFile(spool);
      DeleteFileIfExists(spool);
      ShowPathComputeError();
      break;
    }
    case HpglChannel::Serial:
      if (job.device == 5 || job.device == 11) SerialRestoreState();
      SerialClose();
      break;
  }
}

bool ChooseOutput(HpglJob& job, const std::string& given) {
  if (!given.empty()) {
    job.outputName = given;
    return true;
  }
  if (job.channel == HpglChannel::File) {
    job.outputName = ChooseExportFile("." + job.settings.FileExtension.str());
    return !job.outputName.empty();
  }
  if (job.channel == HpglChannel::Printer) job.outputName = ProgramFolder + kHpglSpoolFile;
  return true;
}

}  // namespace

bool HpglDeviceHasOptionForm(std::int16_t device) {
  return device == 4 || device == 6 || device == 9 || device == 10 || device == 15;
}

void WriteHpglFamily(const std::string& pathFileName, const std::string& outputFileName,
                     std::int16_t device) {
  SerialStatus = 0;
  ErrorState = 0;
  auto settings = ParGetRecord<ParPlotter>(kParPlotterSection);
  if (settings.Device != device) {
    settings.Device = device;
    ParPutRecord(kParPlotterSection, settings);
  }

  std::string pathFile = pathFileName;
  if (device == 4) {
    const float res = settings.Resolution;
    if (!(std::fabs(res - 0.0025f) <= 0.0005f)) {
      ShowMessageBox(GetMessageText(1611, -255));
      settings.Resolution = 0.0025f;
      ParPutRecord(kParPlotterSection, settings);
    }
  }
  if (HpglDeviceHasOptionForm(device)) {
    if (!HpglOptionFormSlot || !HpglOptionFormSlot(device)) return;
    settings = ParGetRecord<ParPlotter>(kParPlotterSection);
  }
  if (device == 4 || device == 9 || device == 14) {
    if (ExportArcTolerance() > 0) {
      FitArcsInPathFile(pathFile, "VekAR2.TMP", kArcFitCentreSweep, 10000.0f, ExportArcTolerance(),
                        2.0f * std::numbers::pi_v<float>);
      pathFile = "VekAR2.TMP";
    }
  }
  if (device == 17) {
    const std::string mirrored = MirrorFileFor(pathFile);
    if (!MirrorPathFile(pathFile, mirrored)) {
      ShowPathComputeError();
      return;
    }
    pathFile = mirrored;
  }

  auto job = std::make_unique<HpglJob>();
  job->device = device;
  job->settings = settings;
  job->res = settings.Resolution;
  // A resolution of 0 or less would make every coordinate infinite.
  if (!(job->res > 0)) job->res = 0.025f;
  job->sep = static_cast<char>(settings.Separator);
  const float safeHeight = settings.SafeHeight;
  job->safeHeight = safeHeight >= 0.5f ? safeHeight : 0.5f;
  job->surface = SurfaceOrigin(device);
  if (device == 4) job->lastKind = 0;
  job->channel = settings.Channel == 'D'   ? HpglChannel::Printer
                 : settings.Channel == 'N' ? HpglChannel::Serial
                                           : HpglChannel::File;

  if (!ChooseOutput(*job, outputFileName)) return;
  if (!OpenOutput(*job)) {
    ShowPathComputeError();
    return;
  }
  HpglStartBlock(*job);
  WalkPath(*job, pathFile);
  // The end block parks the head and switches the motor off, also after
  // Esc and for a path of one record or none, as long as the channel still
  // carries bytes.
  if (!(job->channel == HpglChannel::Serial && SerialStatus != 0)) {
    const std::int32_t stopped = ErrorState;
    HpglEndBlock(*job);
    if (stopped == 1) ErrorState = 1;
  }
  // The waiting note of the serial layer is over with the job.
  if (ErrorState == -1) ErrorState = 0;
  CloseOutput(*job);
  if (SerialStatus > 0) ShowMessageBox(GetMessageText(1612, -255));
}

}  // namespace pelo
