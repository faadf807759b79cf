/*
 * Registers a driver for the Kuhlmann type only and sends calls through the dispatcher with
 * records of various types. The driver's functions append to one shared string, so a test can
 * compare which calls arrived, in what order and with which values. Types without a driver show
 * the dispatcher's own answers. The last tests need no driver: they check how a serial status is
 * packed into the job state, and that the context store keeps one record per type.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "machine/machine_dispatcher.h"
#include "machine/machine_record.h"
#include "machine/machine_state.h"
#include "machine/serial_port.h"

namespace pelo {
namespace {

// A machine record with its defaults and the given machine type.
struct MachineRecordOfType {
  ParMachine machine{};
  explicit MachineRecordOfType(std::uint8_t type) {
    MachineRecordDefaults(machine);
    machine.MachineType = type;
  }
  const ParMachine& record() const { return machine; }
};

// Entries are appended without separators, so one comparison checks the calls and their order.
// SetUp empties it before each test of the fixture.
std::string gCalls;

// Only x reaches the log, cut to a whole number; y and z are left out.
void RecordMove(const ParMachine&, bool rapid, float x, float, float) {
  gCalls += rapid ? "rapid" : "feed";
  gCalls += std::to_string(static_cast<int>(x));
}
// The type is read back from the record passed in, so the log also shows which record reached the
// driver: tool 4 on a Kuhlmann record gives "tool4/type5".
void RecordToolChange(std::int16_t tool, const ParMachine& m) {
  gCalls += "tool" + std::to_string(tool) + "/type" + std::to_string(MachineTypeOf(m));
}
float Measure(const ParMachine&) {
  return 12.5f;
}
void FinishFlag(const ParMachine&, bool normal) {
  gCalls += normal ? "end" : "abort";
}

class MachineDispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gCalls.clear();
    MachineJobState = 0;
    // Drivers are registered globally. Clearing them first makes Kuhlmann the only type with a
    // driver, whatever ran before.
    MachineUnregisterDrivers();
    MachineDriver kuhlmann;
    kuhlmann.move = RecordMove;
    kuhlmann.toolChange = RecordToolChange;
    kuhlmann.measuringRun = Measure;
    kuhlmann.finishJob = FinishFlag;
    MachineRegisterDriver(kMachineKuhlmann, kuhlmann);
  }
  void TearDown() override { MachineUnregisterDrivers(); }
};

TEST_F(MachineDispatcherTest, TypesWithoutDriverGiveTheDefaults) {
  for (std::uint8_t type : {1, 11, 42, 255}) {
    MachineRecordOfType m(type);
    MachineMove(m.record(), true, 1, 2, 3);
    MachineToolChange(3, m.record());
    EXPECT_EQ(MachineMeasuringRun(m.record()), -1.0f);
    EXPECT_EQ(MachineProbePoint(m.record(), 1, 2, 3), 0.0f);
    EXPECT_FALSE(MachineHasCapability(m.record(), 1));
    EXPECT_FALSE(MachineHasCapability(m.record(), 2));
    // The values start at 9 so that the zeros below can only come from the call, which writes both
    // outputs even when it returns false.
    float x = 9, y = 9;
    std::int16_t failures = 0;
    EXPECT_FALSE(MachineReadPosition(m.record(), x, y, failures));
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
  }
  EXPECT_EQ(gCalls, "");
}

TEST_F(MachineDispatcherTest, RoutesByTypeWithToolNumberFirst) {
  MachineRecordOfType m(kMachineKuhlmann);
  MachineMove(m.record(), false, 7, 0, 0);
  MachineToolChange(4, m.record());
  // Ending a job reaches the same driver function as finishing one, with normal set to true; the
  // next call passes its own false. The log therefore ends in "endabort".
  MachineEndJob(m.record());
  MachineFinishJob(m.record(), false);
  EXPECT_EQ(gCalls, "feed7tool4/type5endabort");
  EXPECT_EQ(MachineMeasuringRun(m.record()), 12.5f);
}

TEST_F(MachineDispatcherTest, MeasuringAndCapabilitiesFollowTheTable) {
  struct Case {
    std::uint8_t type;
    float measured;
    bool handControl;
    bool measuring;
  } cases[] = {{kMachineMimaki, -1.0f, false, false}, {kMachineLangMcg, -1.0f, true, true},
               {kMachineDinIso, -1.0f, false, false}, {kMachineVhf, 0.0f, false, false},
               {kMachinePcNc, -1.0f, false, false},   {kMachineIselCpm, 0.0f, false, false},
               {kMachineRoland2D, 0.0f, false, false}};
  // None of these types has a driver here, so every value is the dispatcher's own. A measuring run
  // gives 0 for vhf, isel CPM and Roland 2D, and -1 for the others.
  for (const Case& c : cases) {
    MachineRecordOfType m(c.type);
    EXPECT_EQ(MachineMeasuringRun(m.record()), c.measured) << int(c.type);
    EXPECT_EQ(MachineHasCapability(m.record(), 1), c.handControl) << int(c.type);
    EXPECT_EQ(MachineHasCapability(m.record(), 2), c.measuring) << int(c.type);
    EXPECT_FALSE(MachineHasCapability(m.record(), 3));
  }
}

TEST_F(MachineDispatcherTest, BeginJobClearsTheJobState) {
  MachineJobState = MachineJobStateForSerial(5);
  MachineBeginJob(MachineRecordOfType(kMachineUndefined).record(), nullptr);
  EXPECT_EQ(MachineJobState, 0);
}

TEST(MachineJobState, SerialStatusBecomesKindThree) {
  EXPECT_EQ(MachineJobStateForSerial(1000) & 0xFF, 3);
  // The status does not fit the upper byte: 1000 - 7 * 128 leaves 104. A small one such as 5 is
  // kept whole, as the next line shows.
  EXPECT_EQ(MachineJobStateForSerial(1000) >> 8, 104);
  EXPECT_EQ(MachineJobStateForSerial(5), 5 * 256 + 3);
}

struct LangMcgRecord {
  std::uint8_t kind = 2;
  int sent = 0;
};
struct KuhlmannRecord {
  double position = 0;
};

TEST(MachineDriverContexts, EachDriverSeesOnlyItsOwnRecord) {
  MachineDriverContexts contexts;
  contexts.get<LangMcgRecord>().sent = 7;
  // A lookup with find creates nothing and gives null until get has made the record of that type.
  EXPECT_EQ(contexts.find<KuhlmannRecord>(), nullptr);
  KuhlmannRecord& k = contexts.get<KuhlmannRecord>();
  EXPECT_EQ(k.position, 0.0);
  EXPECT_EQ(contexts.get<LangMcgRecord>().sent, 7);
  contexts.release<KuhlmannRecord>();
  EXPECT_EQ(contexts.find<KuhlmannRecord>(), nullptr);
  ASSERT_NE(contexts.find<LangMcgRecord>(), nullptr);
  contexts.releaseAll();
  EXPECT_EQ(contexts.find<LangMcgRecord>(), nullptr);
}

}  // namespace
}  // namespace pelo
