/*
 * Fills a drawing header with defaults taken from WorkArea, FrameSettings and fixed text settings,
 * and keeps the header block at the start of HS01.TMP up to date.
 */
#include "vector/sld_header.h"

#include <cstdlib>
#include <cstring>

#include "platform/file_io.h"
#include "platform/stored_settings.h"
#include "vector/document_state.h"

namespace pelo {

std::int16_t SldHeaderTextObjectCount() {
  return SldHeader.TextCount;
}

void SldHeaderDefaults(SldHeaderRecord& header) {
  std::memset(&header, 0, sizeof header);
  header.WorkArea = WorkArea;
  header.MarginLeft = FrameSettings.left;
  header.MarginTop = FrameSettings.top;
  header.MarginRight = FrameSettings.right;
  header.MarginBottom = FrameSettings.bottom;
  header.FrameFlags = 7;
  header.TextGr = 150.0f;
  header.TextKl = 75.0f;
  header.TextHo = 50.0f;
  header.TextTi = 50.0f;
  header.TextVe = 150.0f;
  header.TextNe = 10.0f;
  header.TextWa = 1.0f;
  header.Text65 = 110.0f;
  header.TextSp = 150.0f;
  header.TextSv = 10.0f;
  header.TextNr = 1;
  header.Text169 = 3.0f;
  header.Version = kSldVersionDefaults;
  WriteTextObjectHeader(header, 0);
  CurrentTextObjectNumber = 1;
}

bool WriteTextObjectHeader(const SldHeaderRecord& header, std::int16_t objectNumber) {
  // Works on a copy, so the caller's header keeps its count. The count is only raised: 5 stays 5
  // for object 3 and becomes 6 for object 6.
  SldHeaderRecord out = header;
  if (out.TextCount < objectNumber) out.TextCount = objectNumber;
  FileRec f;
  SysAssign(f, kTextObjectFileName);
  FileMode = 2;
  // Opening the existing file keeps the objects behind the header. SysRewrite would empty it, so
  // it is used only when this fails.
  SysReset(f, 1);
  if (IOResult() != 0) {
    SysRewrite(f, 1);
    if (IOResult() != 0) return false;
  }
  std::int64_t written = 0;
  SysBlockWrite(f, &out, sizeof out, written);
  SysClose(f);
  const bool ok = IOResult() == 0 && written == static_cast<std::int64_t>(sizeof out);
  return ok;
}

void FixTextNumberSetting(SldHeaderRecord& header) {
  const std::int32_t nr = header.TextNr;
  if (nr == 0 || nr > 100000 || nr < -100000) header.TextNr = 1;
}

}  // namespace pelo
