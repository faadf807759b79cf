#pragma once
// The file dialog the LANG LDP commands run: the toolkit's, replaced in
// tests.
#include <cstdint>
#include <string>

namespace pelo {

struct LangLdpDialogs {
  void (*selectFileName)(const std::string& startFolder, const std::string& extension,
                         std::int16_t fileType, std::uint8_t mode, std::string& fileName);
};
LangLdpDialogs LangLdpToolkitDialogs();
inline LangLdpDialogs LangLdpUi = LangLdpToolkitDialogs();

}  // namespace pelo
