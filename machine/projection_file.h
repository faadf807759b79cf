#pragma once
// "MaschPro.TMP", the projection file of probe and mill: the projected
// paths of the last probe run with a 104-byte text header (title, date and
// time, the insertion offset after "*"), kept between program runs so that
// a projection can be milled again without probing.
#include <cstdint>
#include <string>

namespace pelo {

struct MachineJob;

inline constexpr const char* kProjectionFileName = "MaschPro.TMP";
inline constexpr int kProjectionHeaderBytes = 104;

// The header for an insertion offset at the current date and time,
// blank-padded (or cut) to 104 single-byte characters.
std::string ProjectionHeader(float offset);
std::string ProjectionHeader(float offset, const std::string& dateTime);
// The number in the 8 characters after "*"; 0 when they are none.
float ProjectionHeaderOffset(const std::string& header);
// The header for a message line: trailing blanks trimmed, CR as " / ",
// LF dropped; with forQuestion the line breaks stay and "*" reads
// "EintOffs=".
std::string ProjectionDisplayText(const std::string& header, bool forQuestion = false);
// The header of the stored file; false without the file.
bool ProjectionReadHeader(std::string& header);

// Empty when the stored projection can be taken; otherwise the message
// why not: a header or record cut short, or a record with a coordinate that
// is no number or lies beyond any drawing.
std::string ProjectionDamage();

// At the start of the menu: with a stored projection its records become
// the job's path file (the ".BAK" name of it), its offset the insertion
// offset and its header the text of message line 1. A damaged projection
// is shown as such in a box and not loaded.
void ProjectionLoad(MachineJob& job, float& offset);
// After a probe run: stores the projection that the job's path file names,
// when a run took place and it is not the screen path file. False when
// the file could not be written.
bool ProjectionSave(const MachineJob& job, float offset, bool ran);
// A new header for the offset over the stored records.
bool ProjectionSetOffset(float offset);
// Writes the stored projection as a drawing file with description as the
// first line of its note; false when there is none, it is damaged or it
// could not be written.
bool ProjectionWriteDrawing(const std::string& fileName, const std::string& description);

}  // namespace pelo
