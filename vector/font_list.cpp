/*
 * Builds, writes and reads the list of engraving fonts. A rebuild collects the font files that
 * load, sorts their names, fetches a description from each font and writes both columns as
 * fixed-width length-prefixed fields. The reader takes the same layout apart, trusting neither the
 * stored count nor the length bytes. Names and descriptions belong together by index alone, so
 * their order must not change separately.
 */
#include "vector/font_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/disk_helpers.h"
#include "platform/file_io.h"
#include "platform/message_area_slots.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "vector/font_state.h"
#include "vector/hze_font.h"

namespace pelo {
namespace {

// Reads count bytes at offset; false on a short read.
bool ReadAt(FileRec& f, std::int64_t offset, void* out, std::int64_t count) {
  SysSeek(f, offset);
  std::int64_t got = 0;
  SysBlockRead(f, out, count, got);
  return IOResult() == 0 && got == count;
}

std::string ShortString(const std::uint8_t* bytes, std::size_t capacity) {
  // The length byte is capped at the field's room, so a wrong one cannot lead the read into the
  // next field.
  const std::size_t n = std::min<std::size_t>(bytes[0], capacity);
  return std::string(reinterpret_cast<const char*>(bytes + 1), n);
}

void PutShortString(std::string& out, const std::string& text, std::size_t capacity) {
  // The field has a fixed width and is padded with zeros: "ABC" with capacity 12 gives the byte 3,
  // three letters and nine zeros.
  std::string field(capacity + 1, '\0');
  const std::size_t n = std::min(text.size(), capacity);
  field[0] = static_cast<char>(n);
  std::memcpy(field.data() + 1, text.data(), n);
  out += field;
}

}  // namespace

std::string ReadFontDescription(std::string_view fileName) {
  FileRec f;
  SysAssign(f, fileName);
  const int old = FileMode;
  // The open mode is a global, so it is lowered for this one open and put back before the result
  // is looked at.
  FileMode = 0;
  SysReset(f, 1);
  FileMode = old;
  if (IOResult() != 0) return {};
  std::uint8_t bytes[33] = {};
  const bool ok = ReadAt(f, kHzeDescriptionOffset, bytes, sizeof bytes);
  SysClose(f);
  IOResult();
  return ok && bytes[0] <= 32 ? ShortString(bytes, 32) : std::string{};
}

// File layout: a 16-bit number one above the count of fonts, then all names at 13 bytes, then all
// descriptions at 33 bytes.
FontList ReadFontListFile() {
  FontList list;
  FileRec f;
  SysAssign(f, kFontListFileName);
  const int old = FileMode;
  FileMode = 0;
  SysReset(f, 1);
  FileMode = old;
  if (IOResult() != 0) return list;
  // The count is held to the list's room and to the names the file holds;
  // descriptions cut by the end of the file read empty.
  const std::int64_t size = SysFileSize(f);
  std::int16_t n = 0;
  if (ReadAt(f, 0, &n, 2) && n > 1) {
    const std::int64_t count =
        std::min<std::int64_t>({n - 1, kMaxFonts, std::max<std::int64_t>(0, (size - 2) / 13)});
    std::vector<std::uint8_t> names(13 * count);
    if (ReadAt(f, 2, names.data(), 13 * count)) {
      // Counted from the stored number, not from the names actually taken, because the
      // descriptions lie behind all declared names: for two fonts n is 3 and they start at 2 + 26
      // = 28.
      const std::int64_t descriptionsAt = 2 + 13 * std::int64_t{n - 1};
      for (std::int64_t i = 0; i < count; ++i) {
        list.names.push_back(ShortString(&names[13 * i], 12));
        // A description whose length byte is beyond its room shows empty.
        std::uint8_t d[33] = {};
        const bool read = ReadAt(f, descriptionsAt + 33 * i, d, sizeof d);
        list.descriptions.push_back(!read || d[0] > 32 ? std::string{} : ShortString(d, 32));
      }
    }
  }
  SysClose(f);
  IOResult();
  return list;
}

bool WriteFontListFile(const FontList& list) {
  const int count = std::min<int>(static_cast<int>(list.names.size()), kMaxFonts);
  std::string bytes;
  // At most 2001, so it fits the 16 bits.
  const auto n = static_cast<std::int16_t>(count + 1);
  bytes.append(reinterpret_cast<const char*>(&n), 2);
  for (int i = 0; i < count; ++i) PutShortString(bytes, list.names[i], 12);
  // Missing descriptions are written as empty fields, which keeps the block as long as the name
  // block calls for.
  for (int i = 0; i < count; ++i)
    PutShortString(bytes,
                   i < static_cast<int>(list.descriptions.size()) ? list.descriptions[i] : "", 32);
  FileRec f;
  SysAssign(f, kFontListFileName);
  // A failed write drops the new list and keeps the one that was there.
  SysRewriteReplacing(f, 1);
  if (IOResult() != 0) return false;
  std::int64_t written = 0;
  SysBlockWrite(f, bytes.data(), static_cast<std::int64_t>(bytes.size()), written);
  SysClose(f);
  // The status is taken after the close, and the length is compared as well, so a short write also
  // counts as a failure.
  return IOResult() == 0 && written == static_cast<std::int64_t>(bytes.size());
}

void BuildFontList() {
  MessageAreaShowPrompt(GetMessageText(814, -40));
  FontList list;
  SearchRec search;
  for (int rc = FileFindFirst("*.*", kAttrArchive, search);
       rc == 0 && static_cast<int>(list.names.size()) < kMaxFonts; rc = FileFindNext(search)) {
    const std::string& name = search.name;
    if (name.find(".HZE") == std::string::npos && name.find(".hze") == std::string::npos) continue;
    // Only fonts that load: no folder, no empty or cut file.
    if ((search.attr & kAttrDirectory) != 0 || !HzeFontFileLoads(name)) continue;
    // Cut to the 12 characters a name field of the list file holds.
    list.names.push_back(name.substr(0, 12));
  }
  FileFindClose(search);
  if (list.names.empty()) {
    WriteEmptyFontFile(kEmptyFontName);
    list.names.push_back(kEmptyFontName);
    ShowMessageBox(GetMessageText(5, -40) + "\n" + GetMessageText(289, -40));
  }
  // Sorting comes before the descriptions are read, so that both lists end up in the same order.
  std::stable_sort(list.names.begin(), list.names.end());
  for (const std::string& name : list.names) list.descriptions.push_back(ReadFontDescription(name));
  WriteFontListFile(list);
  MessageAreaClear();
}

void CheckFontFilesPresent() {
  SearchRec search;
  const int rc = FileFindFirst("*.HZE", kAttrArchive, search);
  FileFindClose(search);
  if (rc != 0) ShowErrorNo(289);
}

void FreeFontList() {}

std::string ChooseFontDialog(const std::string& current, const std::string& sample) {
  return ChooseFontHook ? ChooseFontHook(current, sample) : std::string{};
}

}  // namespace pelo
