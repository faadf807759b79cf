#pragma once
// Encapsulated PostScript in the path notation of Illustrator files: the
// operators m, L, c and the stroke and fill operators, coordinates in
// points (millimetres times 72 / 25.4), lines ending with CR LF.
#include <string>

namespace pelo {

// The two closing conventions of the paths (settings section 0, byte 146).
enum EpsPathStyle : int { kEpsStroked = 1, kEpsFilledStroked = 2 };
// Whether arcs are fitted and written as Bezier curves (byte 147).
enum EpsCurveMode : int { kEpsStraight = 1, kEpsCurves = 2 };

// A length in millimetres as points, limited to -32768 .. 32767, three
// decimals: 25.4 gives "72.000".
std::string EpsFormatNumber(double mm);
// The line width of a width in millimetres, at least 0.215 points: "0.215 w".
std::string EpsLineWidth(double mm);

// With curve mode 2 and an arc tolerance above 0 the arcs of pathFile are
// fitted and turned into Bezier records in VekAR2.TMP; returns the file to
// write.
std::string EpsPrepareCurves(const std::string& pathFile, int curveMode);

enum class EpsWriteResult { kWritten, kEmpty, kFailed };

// Writes the paths of pathFile as an EPS file (nothing for an empty path
// file). A write error shows message 8 and keeps a file that was there; Esc
// between blocks ends the file after the paths written so far.
EpsWriteResult WriteEpsFile(const std::string& pathFile, const std::string& epsFile, int pathStyle);

}  // namespace pelo
