/*
 * Runs a private print scheduler for the life of one object. Start builds the folder tree, writes
 * the configuration and queues, points libcups at the new socket, launches the scheduler and polls
 * until it lists a queue. Tests then print, and use Arrived to wait for the file a queue's device
 * leaves under out(). The destructor stops the scheduler before it deletes the tree. The server
 * choice is process-wide state, so only one object should be active at a time.
 */
#pragma once
// A cupsd of the test's own: configuration, spool and queues under a
// temporary folder, a raw queue "Roland-EGX" whose device writes
// out/raw.prn, and the default queue "PDF" of the cups-pdf driver whose
// device writes out/page.out (so that no job leaves the folder). With
// Start(true) also "PDF150", the same driver at 150 instead of 300 pixels
// per inch, writing out/page150.out, and "PDFRoll", the driver at 300 with
// a roll page of 170 x 2900 mm as its default, writing out/pageroll.out.
#include <cups/cups.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

#include "host/printer.h"
#include "host/process.h"
#include "tests/support/temp_program_folder.h"

namespace pelo::test {

namespace fs = std::filesystem;

inline constexpr const char* kCupsd = "/usr/sbin/cupsd";
inline constexpr const char* kPdfPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

// The temporary stream is closed at the end of the statement, so the file is complete before the
// next step uses it.
inline void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// The device of the raw queue: writes the job to the path of its URI,
// testfile:/PATH, whole or not at all.
inline constexpr const char* kFileBackend = R"(#!/bin/sh
[ $# -eq 0 ] && { echo 'direct testfile "Unknown" "Test file"'; exit 0; }
out="${DEVICE_URI#testfile:}"
if [ -n "$6" ]; then cat "$6" > "$out.part"; else cat > "$out.part"; fi && mv "$out.part" "$out"
)";

// Call Start once per object, and don't copy the object: the destructor ends the process in pid_
// and deletes root_.
class CupsServer {
 public:
  bool Start(bool coarseQueue = false) {
    // An array and not a pointer to a literal, because mkdtemp overwrites the X characters in
    // place.
    char name[] = "/tmp/pelo-cups-XXXXXX";
    if (!mkdtemp(name)) return false;
    root_ = name;
    chmod(name, 0755);  // the scheduler's user reads its configuration here
    for (const char* d : {"spool", "cache", "log", "state", "ppd", "out", "bin/backend"})
      fs::create_directories(root_ / d);
    // The device may run as another user than the test and still has to create its files here. An
    // explicit chmod is not reduced by the umask.
    chmod((root_ / "out").c_str(), 0777);
    // The installed programs are linked one by one, with backend left out, so that bin/backend is
    // a real folder that can take the extra device without touching the system's.
    for (const auto& e : fs::directory_iterator("/usr/lib/cups")) {
      if (e.path().filename() == "backend") continue;
      fs::create_symlink(e.path(), root_ / "bin" / e.path().filename());
    }
    for (const auto& e : fs::directory_iterator("/usr/lib/cups/backend"))
      fs::create_symlink(e.path(), root_ / "bin/backend" / e.path().filename());
    WriteText(root_ / "bin/backend/testfile", kFileBackend);
    chmod((root_ / "bin/backend/testfile").c_str(), 0755);
    socket_ = (root_ / "cups.sock").string();
    WriteText(root_ / "cupsd.conf",
              "Listen " + socket_ +
                  "\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultPaperSize A4\n"
                  "DefaultAuthType None\n<Location />\nOrder allow,deny\n"
                  "Allow all\n</Location>\n");
    const std::string r = root_.string();
    std::string files = "FileDevice No\nServerRoot " + r + "\nServerBin " + r +
                        "/bin\nRequestRoot " + r + "/spool\nCacheDir " + r + "/cache\nStateDir " +
                        r + "/state\nErrorLog " + r + "/log/error_log\nAccessLog " + r +
                        "/log/access_log\nPageLog " + r + "/log/page_log\n";
    // Only a scheduler started as root can switch its filters and devices to another user.
    if (geteuid() == 0) files += "User lp\nGroup lp\n";
    WriteText(root_ / "cups-files.conf", files);
    // The scheduler finds a driver by the queue's name, ppd/NAME.ppd. The raw queue gets no such
    // file, so its jobs pass unfiltered.
    fs::copy_file(kPdfPpd, root_ / "ppd/PDF.ppd");
    std::string printers =
        "<DefaultPrinter PDF>\nInfo PDF\nDeviceURI testfile:" + r +
        "/out/page.out\nState Idle\nAccepting "
        "Yes\nOption media A4\n"
        "</DefaultPrinter>\n<Printer Roland-EGX>\nInfo Raw\nDeviceURI testfile:" +
        r + "/out/raw.prn\nState Idle\nAccepting Yes\n</Printer>\n";
    if (coarseQueue) {
      std::string ppd = readFileBytes(kPdfPpd);
      const std::string from = "*DefaultResolution: 300dpi";
      // The text must match the installed driver file exactly; otherwise Start fails here instead
      // of running a queue at the wrong resolution.
      const auto at = ppd.find(from);
      if (at == std::string::npos) return false;
      ppd.replace(at, from.size(), "*DefaultResolution: 150dpi");
      WriteText(root_ / "ppd/PDF150.ppd", ppd);
      printers += "<Printer PDF150>\nInfo PDF150\nDeviceURI testfile:" + r +
                  "/out/page150.out\nState Idle\nAccepting Yes\nOption media A4\n</Printer>\n";
      // 170 x 2900 mm in points.
      const std::string roll = "481.8898 8220.4724";
      // A point is 1/72 inch: 170 / 25.4 * 72 = 481.8898 and 2900 / 25.4 * 72 = 8220.4724.
      std::string rollPpd = readFileBytes(kPdfPpd);
      // Each pair turns an A4 default into the Roll default and adds the line that defines Roll
      // for that keyword. The replacement ends without a line break because the one after the
      // replaced text remains.
      const std::pair<std::string, std::string> defaults[] = {
          {"*DefaultPageSize: A4", "*DefaultPageSize: Roll\n*PageSize Roll/Roll: \"<</PageSize[" +
                                       roll + "]/ImagingBBox null>>setpagedevice\""},
          {"*DefaultPageRegion: A4",
           "*DefaultPageRegion: Roll\n*PageRegion Roll/Roll: "
           "\"<</PageSize[" +
               roll + "]/ImagingBBox null>>setpagedevice\""},
          {"*DefaultImageableArea: A4",
           "*DefaultImageableArea: Roll\n*ImageableArea Roll/Roll: \"0 0 " + roll + "\""},
          {"*DefaultPaperDimension: A4",
           "*DefaultPaperDimension: Roll\n*PaperDimension Roll/Roll: \"" + roll + "\""},
      };
      for (const auto& [from, to] : defaults) {
        const auto at = rollPpd.find(from);
        if (at == std::string::npos) return false;
        rollPpd.replace(at, from.size(), to);
      }
      WriteText(root_ / "ppd/PDFRoll.ppd", rollPpd);
      printers += "<Printer PDFRoll>\nInfo PDFRoll\nDeviceURI testfile:" + r +
                  "/out/pageroll.out\nState Idle\nAccepting Yes\nOption media "
                  "custom_170x2900mm_170x2900mm\n</Printer>\n";
    }
    WriteText(root_ / "printers.conf", printers);
    // An unset variable is kept as an empty string, which the destructor turns back into unset.
    previousServer_ = std::getenv("CUPS_SERVER") ? std::getenv("CUPS_SERVER") : "";
    setenv("CUPS_SERVER", socket_.c_str(), 1);
    cupsSetServer(socket_.c_str());
    // With -f the scheduler stays in the foreground, so pid_ is the scheduler itself and the
    // destructor can signal it and wait for it.
    pid_ = HostStartProcess({kCupsd, "-f", "-c", (root_ / "cupsd.conf").string(), "-s",
                             (root_ / "cups-files.conf").string()});
    if (pid_ <= 0) return false;
    // Up to 100 tries with pauses of 100 ms, about 10 seconds. After a timeout pid_ is still set,
    // so the destructor ends the process.
    for (int i = 0; i < 100; ++i) {
      if (!HostPrinterDestinations().empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  ~CupsServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int code = 0;
      HostWaitProcess(pid_, code);
    }
    if (previousServer_.empty())
      unsetenv("CUPS_SERVER");
    else
      setenv("CUPS_SERVER", previousServer_.c_str(), 1);
    cupsSetServer(nullptr);
    std::error_code ec;
    // remove_all deletes symbolic links without following them, so the installed files linked
    // under bin stay. The error_code form reports a failure without throwing out of the
    // destructor.
    if (!root_.empty()) fs::remove_all(root_, ec);
  }
  std::string Log() const { return readFileBytes(root_ / "log/error_log"); }
  fs::path out() const { return root_ / "out"; }

 private:
  fs::path root_;
  std::string socket_;
  std::string previousServer_;
  // Stays at -1 until a start; the destructor signals only a positive number, as kill with -1
  // would address every process it may signal.
  int pid_ = -1;
};

// Waits until the queue's device has written a file other than before.
inline std::string Arrived(const fs::path& file, const std::string& before) {
  // Waits about 15 seconds at most. Content equal to before counts as not arrived, so successive
  // jobs to one file must differ. The device renames its finished file into place, so no
  // half-written job is read here.
  for (int i = 0; i < 150; ++i) {
    if (fs::exists(file)) {
      std::string now = readFileBytes(file);
      if (now != before) return now;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return before;
}

}  // namespace pelo::test
