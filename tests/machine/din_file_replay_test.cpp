// The file driver's program read back by a G-code interpreter written by
// others (the npm package gcode-toolpath, through tests/node/gcode_moves.js):
// the job streamed from the NC fixture's moves must come back as exactly
// those moves, and the driver's own moves must never go sideways below the
// surface.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "machine/din_file_driver.h"
#include "machine/din_file_state.h"
#include "machine/machine_dispatcher.h"
#include "machine/machine_job.h"
#include "machine/machine_record.h"
#include "tests/machine/job_streamer.h"
#include "tests/nc/nc_path_fixtures.h"
#include "tests/support/temp_program_folder.h"

extern char** environ;

namespace pelo {
namespace {

using Move = test::StreamedMove;

// Runs the interpreter on the program; false when node or the package is
// missing. The interpreter's Z counts upward: it is negated here.
bool Interpret(const std::string& program, std::vector<Move>& moves, std::string& error) {
  const std::string in = "replay.nc", out = "replay-moves.txt";
  std::ofstream(in, std::ios::binary) << program;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> args = {"node", PELO_NODE_CHECKS "/gcode_moves.js", in};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "node", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 77) return false;
  if (WEXITSTATUS(status) != 0) error = "interpreter exit " + std::to_string(WEXITSTATUS(status));
  std::ifstream text(out);
  std::string motion;
  Move mv{};
  while (text >> motion >> mv.x0 >> mv.y0 >> mv.z0 >> mv.x1 >> mv.y1 >> mv.z1 >> mv.feed) {
    mv.rapid = motion == "G0";
    mv.z0 = -mv.z0;
    mv.z1 = -mv.z1;
    if (mv.x0 != mv.x1 || mv.y0 != mv.y1 || mv.z0 != mv.z1) moves.push_back(mv);
  }
  return true;
}

bool Near(double a, double b, double tolerance = 0.0011) {
  return std::fabs(a - b) <= tolerance;
}

bool SameEnd(const Move& a, const Move& b) {
  return a.rapid == b.rapid && Near(a.x1, b.x1) && Near(a.y1, b.y1) && Near(a.z1, b.z1) &&
         (a.rapid || Near(a.feed, b.feed, 0.01));
}

std::string Text(const Move& m) {
  std::ostringstream s;
  s << (m.rapid ? "G0 " : "G1 ") << m.x0 << ' ' << m.y0 << ' ' << m.z0 << " -> " << m.x1 << ' '
    << m.y1 << ' ' << m.z1 << " F" << m.feed;
  return s.str();
}

TEST(DinFileReplayTest, TheProgramReadsBackAsTheStreamedMoves) {
  test::TempProgramFolder folder;
  const std::optional<std::tm> savedMoment = IsoFixedMoment;
  IsoFixedMoment = std::tm{};
  MachineUnregisterDrivers();
  IsoRegisterDriver();
  ParMachine m;
  MachineRecordDefaults(m);
  m.MachineType = kMachineDinIso;
  m.ParkX = 200;
  m.ParkY = 150;
  m.ParkZ = 20;
  // Fixture B (its tool life runs out, then a second tool), then after a
  // repeat pause fixture A, whose tool header changes back to the first.
  const MachineJob job = test::JobOfPath(test::FixtureB());
  MachineBeginJob(m, &job);
  test::JobStreamer run(m);
  run.path(test::FixtureB());
  MachineRepeatPause(m);
  run.path(test::FixtureA());
  MachineEndJob(m);
  const std::string program = test::readFileBytes(folder.path() / "AUSGABE.TXT");

  std::vector<Move> read;
  std::string error;
  const bool ran = Interpret(program, read, error);
  MachineUnregisterDrivers();
  IsoFixedMoment = savedMoment;
  if (!ran) GTEST_SKIP() << "node or its package gcode-toolpath is not installed";
  ASSERT_EQ(error, "") << program;

  // Every streamed move in order; between them only the driver's own
  // rapids, none of which moves in x or y below the surface.
  std::size_t next = 0, own = 0;
  for (const Move& mv : read) {
    if (next < run.streamed.size() && SameEnd(mv, run.streamed[next])) {
      ++next;
      continue;
    }
    ++own;
    EXPECT_TRUE(mv.rapid) << "a feed move of its own: " << Text(mv);
    const bool sideways = !Near(mv.x0, mv.x1) || !Near(mv.y0, mv.y1);
    EXPECT_FALSE(sideways && (mv.z0 > 0 || mv.z1 > 0))
        << "sideways below the surface: " << Text(mv);
  }
  ASSERT_EQ(next, run.streamed.size())
      << "the program lost the streamed move " << Text(run.streamed[next]);
  // The retracts of the change to the second tool and back to the first,
  // the move across at the change height after each change (the way down
  // is the streamed move), the rise of the repeat pause, the rise at the
  // finish and the park move.
  EXPECT_EQ(own, 7u) << program;
}

}  // namespace
}  // namespace pelo
