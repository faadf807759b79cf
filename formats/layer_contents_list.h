#pragma once
// The operator's report of a path file: program, version, date, drawing
// file, work area, the drawing's note and the cutting data of every tool
// whose header block the file holds.
#include <string>
#include <vector>

namespace pelo {

inline constexpr const char* kLayerContentsFileName = "LAYERINH.TXT";

// The report's lines (without line ends); dateTime is its third line.
std::vector<std::string> LayerContentsLines(const std::string& pathFileName,
                                            const std::string& dateTime);

// Writes the report on pathFileName to reportName with CR LF lines; the
// old report is replaced only by a complete one. False when it could not
// be written.
bool WriteLayerContentsFile(const std::string& pathFileName, const std::string& reportName,
                            const std::string& dateTime);

}  // namespace pelo
