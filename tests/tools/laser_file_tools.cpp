// The Baublys and LANG LDP files of pelo_format_tool:
//   qz3-write PATHFILE OUT 2D|3D   a path file as a Baublys QZ3 file
//   qz3-read IN OUT                a QZ3 file read into an empty path file,
//                                  listed as "type x y z" lines
//   dig-write PATHFILE OUT         a path file as a Baublys DIG file
//   dig-read IN OUT                a DIG file, listed as qz3-read does
//   dot3-write PATHFILE OUT DC|SMAT
//                                  a path file as a Baublys ".3" file
//   ldp-write PATHFILE OUT         a path file as a LANG LDP project file
// The exit code is 0 when the file was written or read, 1 when not.
#include <cstdio>
#include <filesystem>
#include <string>

#include "formats/baublys_formats.h"
#include "formats/lang_ldp.h"
#include "platform/path_record.h"
#include "platform/settings_defaults.h"
#include "platform/settings_image.h"
#include "tests/tools/path_record_listing.h"

namespace pelo {

namespace {

constexpr char kTarget[] = "LASERREAD.TMP";

int ListRecords(const std::string& out) {
  const bool listed = ListPathRecordsTo(kTarget, out);
  std::remove(kTarget);
  return listed ? 0 : 2;
}

int Read(BaublysResult (*read)(const std::string&, const std::string&), const std::string& in,
         const std::string& out) {
  if (std::FILE* t = std::fopen(kTarget, "wb")) std::fclose(t);
  const BaublysResult r = read(in, kTarget);
  const int listed = ListRecords(out);
  if (listed != 0) return listed;
  return r == BaublysResult::kDone ? 0 : 1;
}

}  // namespace

int LaserFileTools(int argc, char** argv) {
  if (argc < 4) return -1;
  const std::string command = argv[1], in = argv[2], out = argv[3];
  const bool known = (argc == 5 && (command == "qz3-write" || command == "dot3-write")) ||
                     (argc == 4 && (command == "qz3-read" || command == "dig-write" ||
                                    command == "dig-read" || command == "ldp-write"));
  if (!known) return -1;
  if (!ParImageLoaded()) {
    ParImageAllocate();
    ParDefaults();
  }
  const auto done = [](BaublysResult r) { return r == BaublysResult::kDone ? 0 : 1; };
  if (command == "qz3-write") return done(WriteBaublysQz3(in, out, std::string(argv[4]) == "3D"));
  if (command == "qz3-read") return Read(ReadBaublysQz3, in, out);
  if (command == "dig-read") return Read(ReadBaublysDig, in, out);
  if (command == "dig-write") {
    bool had3D = false;
    return done(WriteBaublysDig(in, out, had3D));
  }
  if (command == "dot3-write")
    return done(WriteBaublys3(
        in, out, std::string(argv[4]) == "SMAT" ? Baublys3Dialect::kSmat : Baublys3Dialect::kDc));
  return WriteLangLdp(in, out) == LdpResult::kDone ? 0 : 1;
}

}  // namespace pelo
