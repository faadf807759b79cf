#include "dialogs/pending_services.h"

namespace pelo {

void RepaintMessageArea(int) {}
void RepaintCoordinateField() {}
void ShowHelpIfRequested(int) {}
void ShowHelpForCurrentCommand() {}
void EditTextFileIfExists(const std::string&) {}
void ShowHelpTopic(int topic) {
  LastHelpTopic = topic;
}

}  // namespace pelo
