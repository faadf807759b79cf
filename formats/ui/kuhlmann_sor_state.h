#pragma once
// The dialogs the Kuhlmann SOR commands run: the toolkit's, replaced in
// tests.
#include <cstdint>
#include <string>

#include "dialogs/input_form.h"

namespace pelo {

struct KuhlmannSorDialogs {
  void (*selectFileName)(const std::string& startFolder, const std::string& extension,
                         std::int16_t fileType, std::uint8_t mode, std::string& fileName);
  void (*runForm)(const std::string& title, InputFormItems& items, int count);
};
KuhlmannSorDialogs KuhlmannSorToolkitDialogs();
inline KuhlmannSorDialogs KuhlmannSorUi = KuhlmannSorToolkitDialogs();

}  // namespace pelo
