#pragma once
// The program's few sounds: WAV files in the folder HMedia of the program
// folder, played by number through the host's media commands.
#include <string>
#include <string_view>

#include "platform/session_state.h"

namespace pelo {

// 10 start, 20 and 21 information, 30 end; 0 replays the last sound, -1
// stops it. True when a media command was sent.
bool PlaySoundId(int id);
bool PlaySoundFile(std::string_view fileName, std::string_view alias);

}  // namespace pelo
