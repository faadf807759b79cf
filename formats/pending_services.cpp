#include "formats/pending_services.h"

#include <cstdint>
#include <vector>

#include "platform/settings_image.h"
#include "vector/relief_projection.h"

namespace pelo {

void FreeImportBuffer() {}

bool SettingsRecord5FlagIs(int value) {
  return ParGetRecord<ParReliefProjection>(kParReliefProjectionSection).ReliefParamSet == value;
}

bool ExportCurrentPaths() {
  return false;
}

}  // namespace pelo
