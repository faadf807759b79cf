#include <SDL.h>

#include <algorithm>
#include <cctype>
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

struct MediaState {
  std::map<std::string, Sound> sounds;  // by upper-cased alias
  bool audioTried = false, audioUp = false;
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec deviceSpec{};
};

MediaState& State() {
  static MediaState s;
  return s;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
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
      const std::size_t end = command.find('"', i + 1);
      words.push_back(
          command.substr(i + 1, (end == std::string::npos ? command.size() : end) - i - 1));
      i = end == std::string::npos ? command.size() : end + 1;
    } else {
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
    s.audioTried = true;
    s.audioUp = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  }
  return s.audioUp;
}

void Open(const std::string& file, const std::string& alias) {
  MediaState& s = State();
  const std::string key = Upper(alias);
  if (s.sounds.count(key) || !AudioUp()) return;
  Sound sound;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.c_str(), &sound.spec, &buffer, &length)) return;
  sound.samples.assign(buffer, buffer + length);
  SDL_FreeWAV(buffer);
  s.sounds[key] = std::move(sound);
}

void Play(const std::string& alias) {
  MediaState& s = State();
  auto it = s.sounds.find(Upper(alias));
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
    want.callback = nullptr;
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &s.deviceSpec, 0);
    if (!s.device) return;
    SDL_PauseAudioDevice(s.device, 0);
  }
  SDL_ClearQueuedAudio(s.device);
  SDL_QueueAudio(s.device, sound.samples.data(), static_cast<Uint32>(sound.samples.size()));
}

void Stop(const std::string& alias) {
  MediaState& s = State();
  if (s.device && s.sounds.count(Upper(alias))) SDL_ClearQueuedAudio(s.device);
}

void SdlMediaCommand(const std::string& command) {
  const std::vector<std::string> w = Words(command);
  if (w.empty()) return;
  const std::string verb = Upper(w[0]);
  if (verb == "OPEN" && w.size() >= 4 && Upper(w[2]) == "ALIAS") {
    Open(w[1], w[3]);
  } else if (verb == "PLAY" && w.size() >= 2) {
    Play(w[1]);
  } else if (verb == "STOP" && w.size() >= 2) {
    Stop(w[1]);
  }
}

}  // namespace

void HostUseSdlAudio() {
  HostSetMediaPlayer(SdlMediaCommand);
}

}  // namespace pelo
