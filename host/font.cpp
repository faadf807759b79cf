/*
 * Opens fonts through a replaceable backend function, converts between Windows-1252 bytes and
 * Unicode, and finds font files by name. HostOpenFont hands each request to the backend installed
 * at that moment, so HostSetFontBackend has to run first; a font opened without one stays blank
 * for its whole life. The file search keeps its results in a map guarded by a mutex.
 */
#include "host/font.h"

#include <array>
#include <filesystem>
#include <map>
#include <mutex>

#include "host/utf8.h"

namespace pelo {

namespace {

// Indexed by byte minus 0x80; 0 marks a byte without a character. Bytes outside 0x80 to 0x9F equal
// their code points and need no entry.
constexpr std::array<char32_t, 32> kAnsi80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Draws nothing and measures 0: the font of a program without a font
// backend, or of a face whose file is missing.
class NoFont final : public HostFont {
 public:
  explicit NoFont(const FontSpec& spec) : spec_(spec) {}
  const FontSpec& Spec() const override { return spec_; }
  FontMetrics Metrics() const override { return {}; }
  int TextWidth(std::string_view) const override { return 0; }
  void Render(std::string_view, int, int, const std::function<void(int, int)>&) const override {}

 private:
  FontSpec spec_;
};

HostFontBackend InstalledFontBackend = nullptr;

}  // namespace

void HostSetFontBackend(HostFontBackend backend) {
  InstalledFontBackend = backend;
}

std::shared_ptr<const HostFont> HostOpenFont(const FontSpec& spec) {
  if (InstalledFontBackend) return InstalledFontBackend(spec);
  return std::make_shared<NoFont>(spec);
}

char32_t AnsiToUnicode(std::uint8_t ch) {
  if (ch >= 0x80 && ch < 0xA0) return kAnsi80[ch - 0x80];
  return ch;
}

std::string AnsiToUtf8(const std::string& ansi) {
  std::string out;
  for (unsigned char ch : ansi) {
    const char32_t cp = AnsiToUnicode(ch);
    if (cp != 0) AppendUtf8(out, cp);
  }
  return out;
}

int UnicodeToAnsi(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  // The index found gives the byte back: 0x2022 sits at index 21, so it returns 0x95. Code points
  // 0x80 to 0x9F match no entry and end at -1.
  for (std::size_t i = 0; i < kAnsi80.size(); ++i) {
    if (kAnsi80[i] != 0 && kAnsi80[i] == cp) return static_cast<int>(0x80 + i);
  }
  return -1;
}

std::string HostFindFontFile(const std::string& fileName) {
  static std::mutex mutex;
  static std::map<std::string, std::string> found;
  std::lock_guard lock(mutex);
  if (auto it = found.find(fileName); it != found.end()) return it->second;
  namespace fs = std::filesystem;
  std::string result;
  for (const char* dir : {"/usr/share/fonts", "/usr/share/wine/fonts", "/usr/local/share/fonts"}) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) continue;
    // An error while walking ends the search of this folder only; the next folder is still tried.
    for (fs::recursive_directory_iterator
             it(dir, fs::directory_options::skip_permission_denied, ec),
         end;
         !ec && it != end; it.increment(ec)) {
      if (it->path().filename() == fileName) {
        result = it->path().string();
        break;
      }
    }
    if (!result.empty()) break;
  }
  // An empty result is stored too, so a missing file costs one walk of the folders, not one per
  // request.
  found[fileName] = result;
  return result;
}

}  // namespace pelo
