// The programs the DIN/ISO file driver writes in each of its fifteen
// dialects for the machine-run fixtures, compared byte for byte with the
// corpus under tests/data/din_golden/. The comment's moment is fixed. With
// PELO_UPDATE_DIN_GOLDEN=1 in the environment the test writes the corpus
// instead, only after a change of output that was meant.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "machine/din_file_driver.h"
#include "machine/din_file_state.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_job.h"
#include "machine/machine_record.h"
#include "tests/machine/job_streamer.h"
#include "tests/nc/nc_path_fixtures.h"
#include "tests/support/golden_bytes.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

constexpr int kDialects = 15;

struct Case {
  const char* name;
  std::function<void(ParMachine&)> setUp;
  // Fixture B, then after a repeat pause fixture A, whose header changes
  // back to the first tool; otherwise fixture A alone.
  bool twoTools;
};

std::vector<Case> Cases() {
  return {
      {"straight cuts, an arc and a 3D ramp", [](ParMachine&) {}, false},
      {"two tools, a tool life and a repeat pause", [](ParMachine&) {}, true},
      {"rotary axis", [](ParMachine& m) { m.RotaryRadius = 20; }, false},
      {"coolant, spindle speeds and a tool changer",
       [](ParMachine& m) {
         m.Output1DuringJob = 'J';
         m.SpindleSpeedControl = 'J';
         m.AutomaticToolChanger = 'J';
       },
       true},
  };
}

std::string ProgramOf(const Case& c, int dialect) {
  ParMachine m;
  MachineRecordDefaults(m);
  m.MachineType = kMachineDinIso;
  m.DinIsoDialect = static_cast<std::uint16_t>(dialect);
  m.ParkX = 200;
  m.ParkY = 150;
  m.ParkZ = 20;
  c.setUp(m);
  std::filesystem::remove("AUSGABE.TXT");
  const std::vector<PathRecord> first = c.twoTools ? test::FixtureB() : test::FixtureA();
  const MachineJob job = test::JobOfPath(first);
  MachineBeginJob(m, &job);
  test::JobStreamer run(m);
  run.path(first);
  if (c.twoTools) {
    MachineRepeatPause(m);
    run.path(test::FixtureA());
  }
  MachineEndJob(m);
  return test::readFileBytes("AUSGABE.TXT");
}

std::string GoldenFile(int dialect) {
  char name[16];
  std::snprintf(name, sizeof name, "d%02d.txt", dialect);
  return std::string(PELO_TEST_DATA_DIR) + "din_golden/" + name;
}

TEST(DinFileCorpus, EveryDialectWritesTheCorpusByteForByte) {
  test::TempProgramFolder folder;
  const std::optional<std::tm> savedMoment = IsoFixedMoment;
  IsoFixedMoment = std::tm{};
  MachineUnregisterDrivers();
  IsoRegisterDriver();
  const char* update = std::getenv("PELO_UPDATE_DIN_GOLDEN");
  const bool write = update != nullptr && std::string(update) == "1";
  for (int d = 0; d < kDialects; ++d) {
    std::string text;
    for (const Case& c : Cases())
      text += std::string("==== ") + c.name + " ====\n" + ProgramOf(c, d);
    if (write) {
      std::filesystem::create_directories(std::filesystem::path(GoldenFile(d)).parent_path());
      test::writeFileBytes(GoldenFile(d), text);
      continue;
    }
    ASSERT_TRUE(std::filesystem::exists(GoldenFile(d))) << GoldenFile(d);
    test::ExpectSameAsGolden("dialect " + std::to_string(d), text,
                             test::readFileBytes(GoldenFile(d)));
  }
  MachineUnregisterDrivers();
  IsoFixedMoment = savedMoment;
}

}  // namespace
}  // namespace pelo
