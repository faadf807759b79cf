#pragma once
// DATRON macro programs (*.MCR): macro calls such as "Axyz", "Vorschub",
// "Werkzeug" and "Kreis", with the material surface as Z zero.
#include <string>

namespace pelo {

// Writes the path file as a macro program (replacing output only when
// complete): the head with one comment per tool and the workpiece, then the
// paths with their feeds, spindle speeds and tool changes from the tool
// header records. toolNumbers false names tool 0 in every tool change. Arcs
// are fitted first when the export arc tolerance is set. Esc between blocks
// ends the paths without the final retract and end line. False when the
// output could not be written.
bool WriteDatronMcr(const std::string& source, const std::string& output, bool toolNumbers);

}  // namespace pelo
