#pragma once
// A milling run's surroundings for the tests: a path file of tool blocks
// written with the job a scan of it gives (built by hand here, not by the
// job builder), a machine record with plain settings, the recording driver
// for LANG MCG and the slots of the run's dialogs, all put back afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "machine/job_run_state.h"
#include "machine/job_streaming.h"
#include "machine/jog_state.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_job.h"
#include "machine/machine_record.h"
#include "machine/machine_state.h"
#include "machine/run_display_state.h"
#include "machine/tool_change_state.h"
#include "platform/error_state.h"
#include "platform/message_texts.h"
#include "platform/tool_record.h"
#include "tests/machine/recording_driver.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/path_record_files.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/tool_table.h"

namespace pelo::test {

inline constexpr const char* kJobFile = "JOB.TMP";

// A path file made of tool blocks, and its machine job.
class JobFile {
 public:
  // Starts a tool block: the 13 header records and the block's item.
  // Feeds in m/min; station is the machine tool number.
  ToolRecord& tool(std::uint16_t station, float depth, float fly, float feed = 1.2f,
                   float plunge = 0.6f) {
    ToolRecord t{};
    InitToolRecord(t, static_cast<std::int16_t>(items_.size() + 1));
    t.ChangeStation = station;
    t.PlungeDepth = depth;
    t.FlyHeight = fly;
    t.FeedXY = feed;
    t.PlungeFeed = plunge;
    t.SpindleSpeed = 12000;
    t.ToolLife = 0;
    for (std::size_t i = 0; i < std::extent_v<decltype(t.PassDepths)>; ++i)
      t.PassDepths[i] = -1;  // filled by finish unless set
    t.PassFlags = 0;
    t.JobPathLength = 100;
    items_.push_back(t);
    blocks_.push_back({static_cast<std::int32_t>(records_.size() + 4), 0, 0});
    const std::uint8_t types[13] = {1, 5, 6, 7, 150, 151, 152, 153, 154, 155, 156, 157, 9};
    for (std::uint8_t type : types) {
      PathRecord r{type, 0, 0, 0};
      if (type == 155) r.z = plunge;
      if (type == 156) r = {type, feed, depth, fly};
      if (type == 157) r = {type, 12000, 0, static_cast<float>(station)};
      records_.push_back(r);
    }
    return items_.back();
  }
  void add(std::uint8_t type, float x, float y, float z = 0) {
    records_.push_back({type, x, y, z});
    if (type == kPathDraw || type == kPathMove || type == kPathDraw3D) {
      JobToolBlock& b = blocks_.back();
      if (type == kPathMove) penUp_ = true;
      if ((type == kPathDraw || type == kPathDraw3D) && penUp_) {
        ++b.ContourCount;
        penUp_ = false;
      }
      const float depth = type == kPathDraw3D ? z : items_.back().PlungeDepth;
      if (type != kPathMove) b.MaximumDepth = std::max(b.MaximumDepth, depth);
      min_ = {std::min(min_[0], x), std::min(min_[1], y), 0.0f};
      max_ = {std::max(max_[0], x), std::max(max_[1], y),
              type == kPathMove ? max_[2] : std::max(max_[2], depth)};
    }
  }
  void records(const std::vector<PathRecord>& rs) {
    for (const PathRecord& r : rs) add(r.type, r.x, r.y, r.z);
  }
  // Writes the file and gives the job: the item's depth steps are the
  // block's maximum depth where the test set none.
  MachineJob finish(const std::string& name = kJobFile) {
    WritePathRecords(name, records_);
    MachineJob job;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      for (std::size_t d = 0; d < std::extent_v<decltype(items_[i].PassDepths)>; ++d)
        if (items_[i].PassDepths[d] < 0) items_[i].PassDepths[d] = blocks_[i].MaximumDepth;
    }
    job.Items = items_;
    job.Blocks = blocks_;
    job.ToolCount = static_cast<std::int16_t>(items_.size());
    job.BoundsMin = {kPathBoundsMin, min_[0], min_[1], min_[2]};
    job.BoundsMax = {kPathBoundsMax, max_[0], max_[1], max_[2]};
    job.PathFileName = name;
    job.ScreenPathFileName = name;
    job.StartRecord = 12;
    return job;
  }
  std::vector<PathRecord>& raw() { return records_; }

 private:
  std::vector<PathRecord> records_;
  std::vector<ToolRecord> items_;
  std::vector<JobToolBlock> blocks_;
  bool penUp_ = true;
  std::array<float, 3> min_{1e9f, 1e9f, 1e9f}, max_{-1e9f, -1e9f, -1e9f};
};

class JobRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    MachineRecordDefaults(m);
    m.MachineType = kMachineLangMcg;
    m.ZGuard = 0;
    m.TraverseSpeed = 6;  // 100 mm/s
    m.MaximumSpeed = 6;
    m.ZOffsetOn = 'N';
    m.WorkAreaCheck = 'N';
    m.WorkAreaX = 480;
    m.WorkAreaY = 300;
    m.WorkAreaZ = 60;
    m.LastPositionX = 0;
    m.LastPositionY = 0;
    m.ParkAfterJob = 'N';
    m.ParkX = 400;
    m.ParkY = 250;
    m.AxisX = 'X';
    m.AxisY = 'Y';
    m.AxisZ = 'Z';
    m.ToolMeasuringMode = 3;
    m.AutomaticToolChanger = 'N';
    m.ReferenceTool = 1;
    m.ReferenceHeight = 50;
    m.ToolLifeStep = 0;
    m.CurrentTool = 1;
    m.ChangerSafeHeight = 0;
    for (MachineToolStation& st : m.Stations) st = {};
    m.ActiveClampDevice = 1;
    for (MachineClampDevice& c : m.ClampDevices) {
      c.OriginX = c.OriginY = c.OriginZ = 0;
      c.CentreX = c.CentreY = 'N';
    }
    m.StepAndRepeat = 'N';
    m.CutMarkType = 0;
    m.PreviewDuringRun = 'N';
    m.PreviewWholeArea = 'N';
    m.SpindleSpeedControl = 'N';
    m.ToolChangeShiftX = 0;
    m.Output1DuringJob = m.Output2DuringJob = 'N';
    MachineJobState = 0;
  }
  void TearDown() override {
    RunState = savedRun;
    MachineJobState = savedJobState;
    JogWindowPanel = savedJog;
    ToolChangeDialogs = savedDialogs;
    RunDisplay = savedDisplay;
    ErrorState = savedError;
  }

  // One copy of the job, sent, from a fresh run state.
  void stream(MachineJob& job, bool park = false, bool send = true) {
    RunStateBegin(m, job, send);
    StreamJobCopy(park, true, 0, 0);
  }
  static std::string Msg(int n) { return GetMessageText(n, -39); }

  TempProgramFolder folder;
  ParMachine m{};
  RecordingDriver rec{kMachineLangMcg};
  MessageBoxCapture boxes;
  JobRunState savedRun = RunState;
  std::uint16_t savedJobState = MachineJobState;
  JogWindowSlot savedJog = JogWindowPanel;
  ToolChangeDialogSlots savedDialogs = ToolChangeDialogs;
  RunDisplaySlots savedDisplay = RunDisplay;
  std::int32_t savedError = ErrorState;
};

using Calls = std::vector<std::string>;

// The calls from the first that equals `from` on.
inline Calls From(const Calls& calls, const std::string& from) {
  auto it = std::find(calls.begin(), calls.end(), from);
  return Calls(it, calls.end());
}

}  // namespace pelo::test
