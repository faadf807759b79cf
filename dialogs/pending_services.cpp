/*
 * Both repaint routines have empty bodies, so calling them changes nothing.
 */
#include "dialogs/pending_services.h"

namespace pelo {

void RepaintMessageArea(int) {}
void RepaintCoordinateField() {}

}  // namespace pelo
