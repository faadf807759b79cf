#pragma once
// The HP-GL family writer: a path file as the command stream of one of the
// nineteen plotter, cutter and engraver dialects, sent to a file, to the
// printer queue or byte by byte to the serial port, as the plotter settings
// (section 2) say.
#include <cstdint>
#include <string>

namespace pelo {

// The scratch file that receives the mirrored path of device 17.
constexpr const char* kHpglMirrorFile = "VekAR3.TMP";
// The file the printer-queue channel writes and spools, in the program folder.
constexpr const char* kHpglSpoolFile = "PlthDat.prn";

// Device -1 plain HP-GL, 0 to 17 the dialects; a stored number of 18 to 100
// opens the output and writes no command. An empty output name asks for
// one on the file channel. Results: the output, ErrorState and SerialStatus.
void WriteHpglFamily(const std::string& pathFileName, const std::string& outputFileName,
                     std::int16_t device);

// True for the devices that ask for their option form before a job.
bool HpglDeviceHasOptionForm(std::int16_t device);

}  // namespace pelo
