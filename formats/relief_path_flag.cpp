/*
 * Fetches the relief projection section at each call and compares its ReliefParamSet with value.
 */
#include "formats/relief_path_flag.h"

#include "platform/settings_image.h"
#include "vector/relief_projection.h"

namespace pelo {

bool SettingsRecord5FlagIs(int value) {
  return ParGetRecord<ParReliefProjection>(kParReliefProjectionSection).ReliefParamSet == value;
}

}  // namespace pelo
