#pragma once
// Short sounds by media command strings, as the program sends them:
//   open "<file>" alias <name>      loads a WAV file under the alias
//   play <name> from 0 notify       plays it from its start
//   stop <name>                     stops it
// Commands return at once and report nothing; a second open of an alias
// fails quietly and the device already open stays in use. The sounds play
// through the installed player (SDL2 audio in the program) while the program
// goes on; without one they are dropped.
#include <functional>
#include <string>

namespace pelo {

void HostMediaCommand(const std::string& command);

// Tests watch the commands here; while a sink is set nothing is played.
void HostSetMediaSink(std::function<void(const std::string&)> sink);
void HostSetMediaPlayer(void (*player)(const std::string& command));

}  // namespace pelo
