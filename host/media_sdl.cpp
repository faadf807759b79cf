/*
 * Carries out media commands with SDL audio: a command is split into words, and OPEN, PLAY or STOP
 * acts on a table of WAV files held in memory by alias. The sounds share one output device, opened
 * at the first play and reopened when a sound has another format. Playing clears the queue first,
 * so a new sound cuts off the one before it.
 */
#include <SDL.h>
#include <strings.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "host/media.h"
#include "host/sdl_backend.h"

namespace pelo {

namespace {

struct Sound {
  SDL_AudioSpec spec{};
  std::vector<Uint8> samples;
};

// Aliases are names of the media commands, which ignore the case.
struct NoCase {
  bool operator()(const std::string& a, const std::string& b) const {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
  }
};

struct MediaState {
  std::map<std::string, Sound, NoCase> sounds;
  bool audioTried = false, audioUp = false;
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec deviceSpec{};
};

MediaState& State() {
  static MediaState s;
  return s;
}

// The words of a command; a double-quoted part is one word.
std::vector<std::string> Words(const std::string& command) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < command.size()) {
    while (i < command.size() && command[i] == ' ') ++i;
    if (i >= command.size()) break;
    if (command[i] == '"') {
      // Without a closing quote the word runs to the end of the command. The command open "a
      // b.wav" alias x gives the four words open, a b.wav, alias and x.
      const std::size_t end = command.find('"', i + 1);
      words.push_back(
          command.substr(i + 1, (end == std::string::npos ? command.size() : end) - i - 1));
      i = end == std::string::npos ? command.size() : end + 1;
    } else {
      // For the last word find returns npos, which min turns into the command's length.
      const std::size_t end = std::min(command.find(' ', i), command.size());
      words.push_back(command.substr(i, end - i));
      i = end;
    }
  }
  return words;
}

bool AudioUp() {
  MediaState& s = State();
  if (!s.audioTried) {
    // Set before the attempt, so that a failed start is not repeated at every open.
    s.audioTried = true;
    s.audioUp = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }
  return s.audioUp;
}

void Open(const std::string& file, const std::string& alias) {
  MediaState& s = State();
  if (s.sounds.count(alias) || !AudioUp()) return;
  Sound sound;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.c_str(), &sound.spec, &buffer, &length)) return;
  // The samples are copied so that SDL's buffer can be freed at once.
  sound.samples.assign(buffer, buffer + length);
  SDL_FreeWAV(buffer);
  s.sounds[alias] = std::move(sound);
}

void Play(const std::string& alias) {
  MediaState& s = State();
  auto it = s.sounds.find(alias);
  if (it == s.sounds.end()) return;
  Sound& sound = it->second;
  if (s.device &&
      (s.deviceSpec.freq != sound.spec.freq || s.deviceSpec.format != sound.spec.format ||
       s.deviceSpec.channels != sound.spec.channels)) {
    SDL_CloseAudioDevice(s.device);
    s.device = 0;
  }
  if (!s.device) {
    SDL_AudioSpec want = sound.spec;
    // Without a callback the device plays what SDL_QueueAudio hands it.
    want.callback = nullptr;
    // The last argument allows no change of format, so SDL converts where the hardware differs and
    // the samples can be queued as they were loaded.
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &s.deviceSpec, 0);
    if (!s.device) return;
    // SDL opens a device paused.
    SDL_PauseAudioDevice(s.device, 0);
  }
  SDL_ClearQueuedAudio(s.device);
  SDL_QueueAudio(s.device, sound.samples.data(), static_cast<Uint32>(sound.samples.size()));
}

void Stop(const std::string& alias) {
  MediaState& s = State();
  if (s.device && s.sounds.count(alias)) SDL_ClearQueuedAudio(s.device);
}

void SdlMediaCommand(const std::string& command) {
  const std::vector<std::string> w = Words(command);
  if (w.empty()) return;
  const auto is = [](const std::string& word, const char* name) {
    return strcasecmp(word.c_str(), name) == 0;
  };
  if (is(w[0], "OPEN") && w.size() >= 4 && is(w[2], "ALIAS")) {
    Open(w[1], w[3]);
  } else if (is(w[0], "PLAY") && w.size() >= 2) {
    Play(w[1]);
  } else if (is(w[0], "STOP") && w.size() >= 2) {
    Stop(w[1]);
  }
}

}  // namespace

void HostUseSdlAudio() {
  HostSetMediaPlayer(SdlMediaCommand);
}

}  // namespace pelo
