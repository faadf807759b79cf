/*
 * Compares the text commands that the sound code sends with the expected open, play and stop
 * sequence. A sink set before each test appends every command to a list, and each test starts with
 * an empty alias and its own program folder. Sounds can be played only after CopySounds has filled
 * that folder. The last test decodes the built wave files directly and sends no commands.
 */
#include "platform/sound_output.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/media.h"
#include "platform/program_folder.h"
#include "tests/support/temp_program_folder.h"

namespace pelo {
namespace {

namespace fs = std::filesystem;

class SoundOutputTest : public testing::Test {
 protected:
  void SetUp() override {
    HostSetMediaSink([this](const std::string& c) { commands.push_back(c); });
    LastSoundAlias.clear();
    ProgramFolder = folder.dir();
  }
  // The sink holds a pointer to this fixture, so it must be replaced before the fixture is
  // destroyed.
  void TearDown() override { HostSetMediaSink({}); }
  void CopySounds() {
    fs::copy(fs::path(std::getenv("PELO_PROGRAM_DIR")) / "HMedia", folder.path() / "HMedia");
  }

  test::TempProgramFolder folder;
  std::vector<std::string> commands;
};

TEST_F(SoundOutputTest, PlaysReplaysAndStopsByNumber) {
  CopySounds();
  // Number 0 replays the sound named by LastSoundAlias and -1 stops it, so both fail until a
  // numbered sound has played.
  EXPECT_FALSE(PlaySoundId(0)) << "replay before any sound";
  EXPECT_FALSE(PlaySoundId(-1));
  EXPECT_FALSE(PlaySoundId(99));
  EXPECT_TRUE(commands.empty());

  EXPECT_TRUE(PlaySoundId(10));
  EXPECT_EQ(commands, (std::vector<std::string>{
                          "open \"" + folder.dir() + "HMedia/StartAuf.wav\" alias Mid10",
                          "play Mid10 from 0 notify"}));
  commands.clear();
  // The replay sends only a play command, without a second open for the same alias.
  EXPECT_TRUE(PlaySoundId(0));
  EXPECT_TRUE(PlaySoundId(-1));
  EXPECT_EQ(commands, (std::vector<std::string>{"play Mid10 from 0 notify", "Stop Mid10"}));
  for (int id : {20, 21, 30}) EXPECT_TRUE(PlaySoundId(id)) << id;
  EXPECT_EQ(LastSoundAlias, "Mid30");
}

TEST_F(SoundOutputTest, WithoutTheSoundFolderNothingPlays) {
  for (int id : {10, 20, 21, 30, 0, -1}) EXPECT_FALSE(PlaySoundId(id)) << id;
  EXPECT_FALSE(PlaySoundFile("StartAuf.wav", "Mid10"));
  EXPECT_TRUE(commands.empty());
}

TEST_F(SoundOutputTest, TheBuiltSoundsAreWaveFilesOfSomeLength) {
  for (const char* name : {"StartAuf.wav", "InfoSFT.wav", "InfoFanfare.wav", "EndeBYE.wav"}) {
    const std::string path = std::string(std::getenv("PELO_PROGRAM_DIR")) + "HMedia/" + name;
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(path.c_str(), &spec, &buffer, &length), nullptr) << name;
    // Halving the byte count gives 16-bit samples of one channel; at 22050 Hz, for example, more
    // than 2205 are needed.
    EXPECT_GT(length / 2, static_cast<Uint32>(spec.freq) / 10) << name << ": at least 0.1 s";
    SDL_FreeWAV(buffer);
  }
}

}  // namespace
}  // namespace pelo
