#pragma once
// What the text-command drivers share: integer motor steps, sending a
// command byte by byte over the serial line, and the command file that takes
// the commands one per line when the machine record names no port.
#include <cstdint>
#include <string>

#include "platform/file_io.h"

namespace pelo {

// Rounded to the nearest integer, held within 32 bits (NaN gives 0).
std::int32_t MachineRound32(double value);
// A length in mm as motor steps of `step` mm; a step of 0 gives 0.
std::int32_t MachineSteps(float mm, float step);

// Takes a non-zero SerialStatus into MachineJobState (kind 3) unless a
// failure is already noted.
void MachineNoteSerialStatus();

// Sends the text and then `lineEnd` with SerialWriteByteHandshake; nothing
// while MachineJobState is not 0. Before each byte a serial failure becomes
// MachineJobState kind 3 and the rest of the text is dropped.
void MachineSendHandshake(const std::string& text, const std::string& lineEnd = {});

// The command file in the program folder: created empty at a job's begin,
// then one line (CR LF) per command, opened and closed for each so that the
// lines written stand even when the job breaks off.
void MachineCommandFileCreate(const std::string& fileName);
void MachineCommandFileAppend(TextFile& file, const std::string& fileName, const std::string& text);

// The end of a job in file mode: clears the message area, sounds the end of
// the job, waits half a second and asks whether to open the command file;
// on yes it goes to the text editor (MachineCommandFileEditor).
void MachineOfferCommandFile(const std::string& fileName);
std::string MachineOfferCommandFileQuestion(const std::string& fileName);

}  // namespace pelo
