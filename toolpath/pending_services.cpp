/*
 * Returns false at once, whatever index and mode are passed.
 */
#include "toolpath/pending_services.h"

namespace pelo {

bool EditToolLibraryAt(int, int) {
  return false;
}

}  // namespace pelo
