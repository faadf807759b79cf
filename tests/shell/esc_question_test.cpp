// Esc pressed in the long operations of every layer, from the path drawing
// to a serial wait: each asks through the one routine under the Esc checks
// and ends with its own result code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/esc_check.h"
#include "host/clock.h"
#include "machine/serial_port.h"
#include "machine/serial_state.h"
#include "nc/module_init.h"
#include "nc/nc_program_writer.h"
#include "nc/nc_ui_hooks.h"
#include "platform/drawing.h"
#include "platform/error_state.h"
#include "platform/event_log.h"
#include "platform/input.h"
#include "platform/message_texts.h"
#include "platform/path_drawing.h"
#include "platform/path_record.h"
#include "platform/session_state.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "platform/stored_settings.h"
#include "platform/world_view.h"
#include "relief/relief_filters.h"
#include "relief/relief_header.h"
#include "relief/relief_io.h"
#include "relief/relief_parallel.h"
#include "relief/relief_raster.h"
#include "relief/relief_slot_state.h"
#include "reliefmill/relief_tool_compensation.h"
#include "tests/nc/nc_test_support.h"
#include "tests/support/headless_screen.h"
#include "tests/support/machine_simulator.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/temp_program_folder.h"
#include "toolpath/hatch_area.h"
#include "toolpath/offset_passes.h"
#include "toolpath/offset_work_files.h"

namespace pelo {
namespace {

// What an engine left: its own result code, and whether its output is the
// whole result of a run to the end.
struct Outcome {
  int code = -1;
  bool whole = false;
};

// Each run writes its input into the current folder and is sized so that
// the engine polls for Esc at least once: the key put in before the run is
// read by the first poll.
Outcome RunOffset() {
  const std::vector<PathRecord> square = {{kPathMove, 0, 0, 0},
                                          {kPathDraw, 10, 0, 0},
                                          {kPathDraw, 10, 10, 0},
                                          {kPathDraw, 0, 10, 0},
                                          {kPathDraw, 0, 0, 0}};
  EXPECT_TRUE(OffsetWriteRecords(kClearingSourceFile, square));
  OffsetDeleteFile("RESULT.TMP");
  ClearingParameters clearing{};
  clearing.A2 = 25;
  clearing.PN = 1;
  // Three inward rings of step 1; the engine polls once per contour while
  // it prepares and once per segment while it traces the cells.
  OffsetContourOnce("RESULT.TMP", 3, 12, 1.0f, clearing);
  return {ErrorState, OffsetFileRecords("RESULT.TMP", sizeof(PathRecord)) > 0};
}

Outcome RunHatch() {
  const std::vector<PathRecord2D> square = {{kPathMove, 0, 0},
                                            {kPathDraw, 10, 0},
                                            {kPathDraw, 10, 10},
                                            {kPathDraw, 0, 10},
                                            {kPathDraw, 0, 0}};
  std::string bytes(square.size() * sizeof(PathRecord2D), '\0');
  std::memcpy(bytes.data(), square.data(), bytes.size());
  test::writeFileBytes("SRC.H2R", bytes);
  HatchParameters p{};
  p.spacing = 1;
  p.margin = 0.5f;
  p.boundsFromFile = 1;
  std::uint8_t error = 99;
  // Ten scan lines, each followed by a poll.
  HatchArea("SRC.H2R", "OUT.H2R", -1, error, p);
  const std::size_t records = test::readFileBytes("OUT.H2R").size() / sizeof(PathRecord2D);
  return {error, records >= 16};
}

Outcome RunReliefSmooth() {
  // More rows than one band of the smoothing, so that it polls between bands.
  ReliefRaster r;
  ReliefHeaderInit(r.header, 300, 8, 0, 1000, 0.1f, 0.1f, 0.001f, 0, 0, 0, "Test");
  EXPECT_TRUE(AllocReliefRows(r));
  for (auto& row : r.rows) {
    std::fill(row.begin(), row.end(), 0);
    row[4] = 1000;
  }
  ReliefSmoothMemory(r, 5);
  return {OperationState, r.rows[290][4] != 1000};
}

Outcome RunToolCentreSweep() {
  ReliefRaster r;
  ReliefHeaderInit(r.header, 200, 200, 0, 3000, 0.1f, 0.1f, 0.001f, 0, 0, 0, "Test");
  EXPECT_TRUE(AllocReliefRows(r));
  for (auto& row : r.rows) std::fill(row.begin(), row.end(), 0);
  r.rows[100][100] = 3000;
  SaveRelief16(r, "SPITZE.HRL", false);
  EXPECT_EQ(OperationState, 0);
  // A ball of 1 mm gives a kernel of 21 x 21 cells, which polls every
  // 24793 cells: once, after row 124. Only the calling thread polls, so the
  // sweep runs on it alone to be sure it gets there.
  const unsigned threads = ReliefWorkerThreads;
  ReliefWorkerThreads = 1;
  ReliefToolCompensation("SPITZE.HRL", "WZ.HRL", 2, 0, 0, 1.0f, 1.0f);
  ReliefWorkerThreads = threads;
  return {OperationState, ReliefFileExists("WZ.HRL")};
}

Outcome RunNcWriter() {
  InitNcModule();
  ParImageAllocate();
  ParDefaults();
  test::SetArcTolerance(0);  // the arc fitting would take the key first
  ManualClock clock;         // the writer's pauses pass at once
  HostSetClock(&clock);
  // More moves than one block, so that the writer asks after the first.
  std::vector<PathRecord> job = {test::Rec(kPathTool156, 1, 1, 5),
                                 test::Rec(kPathTool157, 1000, 0, 1)};
  for (int i = 0; i < 11998; ++i) job.push_back(test::Rec(kPathDraw, float(i), 0, 0));
  test::WritePathFile("job.tmp", job);
  WriteNcProgram("job.tmp", "job.nc", "job", 1, 0);
  HostSetClock(nullptr);
  ParImageFree();
  return {ErrorState, test::readFileBytes("job.nc").find("G1 X11997 ") != std::string::npos};
}

// The machine at the far end sends its byte only while the port waits, so
// that the wait polls for Esc first.
class AnsweringClock final : public SerialClock {
 public:
  explicit AnsweringClock(test::MachineSimulator& machine) : machine_(&machine) {}
  std::uint32_t nowMs() override { return now_; }
  void sleepMs(int ms) override { now_ += static_cast<std::uint32_t>(ms); }
  void idle(host::SerialDevice& device, int ms) override {
    now_ += static_cast<std::uint32_t>(ms);
    if (machine_) machine_->send("A");
    machine_ = nullptr;
    device.waitReadable(2000);
  }

 private:
  test::MachineSimulator* machine_;
  std::uint32_t now_ = 0;
};

Outcome RunSerialWait() {
  test::MachineSimulator machine;
  EXPECT_TRUE(machine.ok());
  AnsweringClock clock(machine);
  SerialSetClock(&clock);
  SerialSetDevicePath(1, machine.devicePath());
  SerialOpen(1, 9600, 'N', 1, 8, 255, 0);
  EXPECT_EQ(SerialStatus, 0);
  const std::uint8_t byte = SerialReadByteUntilEsc();
  const int status = SerialStatus;
  SerialClose();
  SerialSetDevicePath(1, "");
  SerialSetClock(nullptr);
  return {status, byte == 'A'};
}

struct EscCase {
  const char* name;
  Outcome (*run)();
  int stopped;   // the engine's result code when the question is answered yes
  int finished;  // its result code when it is answered no
};

const EscCase kCases[] = {
    {"tool-radius offset", RunOffset, 1, 0},
    {"hatch path filter", RunHatch, kHatchAborted, kHatchOk},
    {"relief smoothing", RunReliefSmooth, 1, 0},
    {"tool-centre sweep", RunToolCentreSweep, 1, 0},
    {"NC writer", RunNcWriter, 1, 0},
    {"serial wait", RunSerialWait, 9, 0},
};

class EscQuestion : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.copyFromProgramDir("PELO.TX0"));
    OpenMessageTextFile();
    CommandNumber = 4711;
  }
  void TearDown() override {
    CommandNumber = 0;
    ErrorState = 0;
    OperationState = 0;
    ClearKeyBuffer();
    CloseMessageTextFile();
  }
  std::string log() const { return test::readFileBytes(folder.path() / kEventLogName); }

  test::TempProgramFolder folder;
  ScopedEscAbortCheck esc{AskEscAbort};
};

TEST_F(EscQuestion, EveryEngineAsksTheOneQuestionAndKeepsItsOwnResult) {
  const std::string question = GetMessageText(29, -39);
  ASSERT_FALSE(question.empty());
  for (const EscCase& c : kCases) {
    for (const bool yes : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (yes ? ", answered yes" : ", answered no"));
      test::writeFileBytes(folder.path() / kEventLogName, "");
      ErrorState = 0;
      OperationState = 0;
      ClearKeyBuffer();
      test::MessageBoxCapture boxes(false);
      boxes.answers = {yes};
      KeyBufferPut(27);

      const Outcome outcome = c.run();

      EXPECT_FALSE(KeyPressed());  // the engine read the key
      EXPECT_EQ(boxes.boxes.size(), 1u);
      for (const MessageBoxRequest& box : boxes.boxes) {
        EXPECT_EQ(box.buttons, MessageBoxRequest::Buttons::YesNo);
        EXPECT_EQ(box.text, question);
      }
      const std::string line = log();
      if (yes) {
        EXPECT_EQ(outcome.code, c.stopped);
        EXPECT_EQ(ErrorState, 1);
        EXPECT_FALSE(outcome.whole);
        EXPECT_EQ(line.rfind("#4711 : ", 0), 0u) << line;
        EXPECT_NE(line.find(" Abbruch mit Esc-Taste\r\n"), std::string::npos) << line;
        EXPECT_EQ(line.find("Abbruch", line.find("Abbruch") + 1), std::string::npos) << line;
      } else {
        EXPECT_EQ(outcome.code, c.finished);
        EXPECT_EQ(ErrorState, 0);
        EXPECT_TRUE(outcome.whole);
        EXPECT_EQ(line, "");
      }
    }
  }
}

// The path drawing asks its own exit box instead of message 29, through the
// same routine: a waiting key other than Esc stays for the caller, Esc is
// read and the box (its one button) stops the drawing with ErrorState 1.
TEST_F(EscQuestion, ThePathDrawingAsksItsExitBoxAndLeavesOtherKeys) {
  test::HeadlessScreen screen;
  ViewRect = {0, 21, 51, 464, 479};
  WorkArea = {{0, 0, 0}, {0, 40, 30}};
  SetWorldWindow(PathBounds2D{{0, 5, 5}, {0, 5, 5}});
  ViewState = 1;  // the fast drawing looks for Esc only during a redraw
  std::vector<PathRecord> records{test::Rec(kPathMove, 0, 1, 0)};
  for (int i = 1; i < 5000; ++i) records.push_back(test::Rec(kPathDraw, 10, 1, 0));
  records.push_back(test::Rec(kPathMove, 0, 20, 0));
  records.push_back(test::Rec(kPathDraw, 30, 20, 0));
  test::WritePathFile("P.TMP", records);
  for (const int key : {int{'a'}, 27}) {
    SCOPED_TRACE(key);
    test::writeFileBytes(folder.path() / kEventLogName, "");
    ErrorState = 0;
    ClearKeyBuffer();
    test::MessageBoxCapture boxes;
    KeyBufferPut(static_cast<std::uint8_t>(key));
    DrawPathFile("P.TMP", kRopCopyPen, 12, 0);
    if (key == 27) {
      EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Exit J/N?"});
      EXPECT_FALSE(KeyPressed());
      EXPECT_EQ(ErrorState, 1);
    } else {
      EXPECT_TRUE(boxes.texts().empty());
      EXPECT_TRUE(KeyPressed());  // left for the caller
      EXPECT_EQ(ErrorState, 0);
    }
    EXPECT_EQ(log(), "");  // the exit box logs no stop
  }
  ViewState = 0;
}

}  // namespace
}  // namespace pelo
