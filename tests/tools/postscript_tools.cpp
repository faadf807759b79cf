// The drawing-program exchange of pelo_format_tool:
//   eps-write IN OUT STYLE CURVES  a path file as EPS (style 1 stroked, 2
//                                   filled; curves 2 fits arcs as Beziers)
//   eps-read IN OUT SEGMENTS        an EPS or AI file, curves in SEGMENTS
//                                   draws (0: Bezier records)
//   wmf-read IN OUT                 a Windows metafile
// The readers read into an empty path file in the current folder and list
// it as "type x y z" lines after a status line; a PDF is refused with the
// status line "pdf" and exit code 1.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "formats/eps_import.h"
#include "formats/eps_writer.h"
#include "formats/wmf_import.h"
#include "platform/path_record.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"

namespace pelo {

namespace {

constexpr char kTarget[] = "EXCHANGE.TMP";

bool StartTarget() {
  if (!ParImageLoaded()) {
    ParImageAllocate();
    ParDefaults();
  }
  std::FILE* f = std::fopen(kTarget, "wb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

int ListTarget(const char* out, const std::string& status) {
  std::FILE* o = std::fopen(out, "w");
  if (!o) return 2;
  std::fprintf(o, "%s\n", status.c_str());
  if (std::FILE* f = std::fopen(kTarget, "rb")) {
    PathRecord r;
    while (std::fread(&r, sizeof r, 1, f) == 1)
      std::fprintf(o, "%d %.9g %.9g %.9g\n", r.type, r.x, r.y, r.z);
    std::fclose(f);
  }
  std::fclose(o);
  return 0;
}

}  // namespace

int PostScriptTools(int argc, char** argv) {
  if (argc == 6 && std::strcmp(argv[1], "eps-write") == 0) {
    if (!ParImageLoaded()) {
      ParImageAllocate();
      ParDefaults();
    }
    const std::string source = EpsPrepareCurves(argv[2], std::atoi(argv[5]));
    return WriteEpsFile(source, argv[3], std::atoi(argv[4])) == EpsWriteResult::kWritten ? 0 : 1;
  }
  if (argc == 5 && std::strcmp(argv[1], "eps-read") == 0) {
    if (!StartTarget()) return 2;
    if (!CheckNotPdf(argv[2])) {
      const int rc = ListTarget(argv[3], "pdf");
      return rc != 0 ? rc : 1;
    }
    const PsImportResult r = ReadPostScriptPaths(argv[2], kTarget, std::atoi(argv[4]));
    if (!r.ran) return 2;
    const int rc = ListTarget(
        argv[3], "stop " + std::to_string(r.stop) + " written " + std::to_string(r.written));
    return rc != 0 ? rc : (r.stop <= kPsEnd ? 0 : 1);
  }
  if (argc == 4 && std::strcmp(argv[1], "wmf-read") == 0) {
    if (!StartTarget()) return 2;
    const WmfImportResult r = ReadWmfFile(argv[2], kTarget);
    if (!r.ran) return 2;
    const int rc = ListTarget(argv[3], std::string("damaged ") + (r.damaged ? "1" : "0"));
    return rc != 0 ? rc : (r.damaged ? 1 : 0);
  }
  return -1;
}

}  // namespace pelo
