#include "vector/pending_services.h"

namespace pelo {

void GlyphViewStateInit() {}
void GlyphViewRedraw() {}

}  // namespace pelo
