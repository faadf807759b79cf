#pragma once
// Sounds of the program: its beeps, one for each kind of message; the
// backends decide how a beep sounds (the headless backend counts them).
#include <functional>

namespace pelo {

enum class BeepKind { Simple, Information, Default, Warning, Error, Question };

void HostBeep(BeepKind kind);
// Where beeps go; an empty function silences them.
void HostSetBeepSink(std::function<void(BeepKind)> sink);

}  // namespace pelo
