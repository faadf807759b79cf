#pragma once
// The laser export: a path file as a job in the command language of the
// Trotec lasers (models Speedy and Professional), with the sixteen laser
// parameter sets of the plotter settings chosen by the path's pens and
// tools, placed on the laser bed and sent to a file or the serial port.
#include <cstdint>
#include <string>
#include <vector>

#include "nc/plotter_output.h"

namespace pelo {

constexpr std::int16_t kLaserSpeedy = 1;
constexpr std::int16_t kLaserProfessional = 2;
constexpr int kLaserParameterSets = 16;

// The scratch file of the path placed on the bed.
constexpr const char* kLaserPlacedFile = "VekAR3.TMP";

// What a model's jobs use: the resolution (mm per laser unit), the
// separator, the top speed that VL and VS are fractions of, the bed in
// whole mm, the extra lines of every parameter set and the end block.
struct LaserModelInfo {
  const char* name;
  double res;
  char separator;
  double topSpeed;
  std::int16_t bedX, bedY;
  std::vector<std::string> setLines;
  std::vector<std::string> endBlock;
};

// Model 1 or 2; nullptr for any other number, which writes no command.
const LaserModelInfo* LaserModel(std::int16_t model);
// "Trotec Speedy", "Trotec Professional", else "unbekannt".
std::string LaserModelName(std::int16_t model);
// The model of the plotter settings (section 2).
std::int16_t LaserStoredModel();

// The lines of parameter set n (1 to 16) of the settings for the model.
std::vector<std::string> LaserParameterSetLines(std::int16_t model,
                                                const ParLaserParameterSet& set);

// Every point of the path file moved so that the laser's origin is the top
// left corner of the work area and y grows downwards, written to `placed`.
// A point outside the model's bed shows messages 2955 and 1170 and sets
// ErrorState 1; false then, or when the path was not read or written whole.
bool LaserPlaceOnBed(const std::string& pathFile, const std::string& placed, std::int16_t model);

// The job: the path file placed on the bed (arcs fitted when the export's
// tolerance is set) and written for the model to outputFileName, or, when
// that is empty, to a file asked for or the serial port as the channel of
// the plotter settings says ('J' and the printer queue's 'D' a file, any
// other letter the serial port). Results:
// the output, ErrorState and SerialStatus.
void WriteTrotecLaser(const std::string& pathFileName, const std::string& outputFileName,
                      std::int16_t model);

}  // namespace pelo
