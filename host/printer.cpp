/*
 * Sends text, pages and raw files to print queues, or into a file when the printer name starts
 * with kPrintToFilePrefix. Text reaches a queue through the lp command; pages become a one-page
 * PDF and, like raw files, are submitted as jobs through a libcups loaded on demand. Functions
 * installed in PrinterBackend take the place of the CUPS ones for destinations, page geometry and
 * file printing, but text printing does not consult them. Temporary files are removed whether or
 * not printing succeeded.
 */
#include "host/printer.h"

#include <cups/cups.h>
#include <cups/pwg.h>
#include <dlfcn.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "host/printer_state.h"
#include "host/process.h"

namespace pelo {

namespace {

bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes the stream, so an error that shows up only then is still caught by the test of
  // fail.
  out.close();
  return !out.fail();
}

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool IsFileTarget(const std::string& printer) {
  const std::string prefix = kPrintToFilePrefix;
  return printer.compare(0, prefix.size(), prefix) == 0;
}

// Creates an empty file under a unique name and returns the name; the caller fills and removes the
// file. An unset or empty TMPDIR means /tmp, and an empty result means that no file could be
// created.
std::string TempName() {
  const char* tmp = std::getenv("TMPDIR");
  std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/pelo-print-XXXXXX";
  // mkstemp replaces the X's in place, so it needs a writable copy with a terminating null.
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  const int fd = mkstemp(buffer.data());
  if (fd < 0) return {};
  close(fd);
  return buffer.data();
}

// libcups is opened on the first use of a print queue, so that a program
// that never prints (the format tool, a batch run) neither loads it nor the
// dozen libraries it pulls in. Null when the library or one of its entries
// is missing: there are no queues then.
struct CupsApi {
  decltype(&::cupsGetDests2) cupsGetDests2;
  decltype(&::cupsFreeDests) cupsFreeDests;
  decltype(&::cupsGetOption) cupsGetOption;
  decltype(&::pwgMediaForPWG) pwgMediaForPWG;
  decltype(&::cupsGetDestMediaCount) cupsGetDestMediaCount;
  decltype(&::cupsGetDestMediaByIndex) cupsGetDestMediaByIndex;
  decltype(&::cupsGetNamedDest) cupsGetNamedDest;
  decltype(&::cupsCopyDestInfo) cupsCopyDestInfo;
  decltype(&::cupsGetDestMediaDefault) cupsGetDestMediaDefault;
  decltype(&::cupsFindDestDefault) cupsFindDestDefault;
  decltype(&::ippGetResolution) ippGetResolution;
  decltype(&::cupsFreeDestInfo) cupsFreeDestInfo;
  decltype(&::cupsCreateJob) cupsCreateJob;
  decltype(&::cupsStartDocument) cupsStartDocument;
  decltype(&::cupsWriteRequestData) cupsWriteRequestData;
  decltype(&::cupsFinishDocument) cupsFinishDocument;
  decltype(&::cupsCancelJob2) cupsCancelJob2;
};

// The entry's type comes from the field it fills, and CupsApi takes those types from the CUPS
// headers, so calls through the table are checked like direct calls.
template <class Fn>
bool Bind(void* handle, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(::dlsym(handle, name));
  return fn != nullptr;
}

const CupsApi* Cups() {
  // The lambda runs once, at the first call, and its result is kept even when it is null, so a
  // failed load is not tried again. The library stays open because the table's pointers lead into
  // it.
  static const CupsApi* const loaded = []() -> const CupsApi* {
    void* handle = ::dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    static CupsApi api{};
    bool ok = true;
    ok = Bind(handle, "cupsGetDests2", api.cupsGetDests2) && ok;
    ok = Bind(handle, "cupsFreeDests", api.cupsFreeDests) && ok;
    ok = Bind(handle, "cupsGetOption", api.cupsGetOption) && ok;
    ok = Bind(handle, "pwgMediaForPWG", api.pwgMediaForPWG) && ok;
    ok = Bind(handle, "cupsGetDestMediaCount", api.cupsGetDestMediaCount) && ok;
    ok = Bind(handle, "cupsGetDestMediaByIndex", api.cupsGetDestMediaByIndex) && ok;
    ok = Bind(handle, "cupsGetNamedDest", api.cupsGetNamedDest) && ok;
    ok = Bind(handle, "cupsCopyDestInfo", api.cupsCopyDestInfo) && ok;
    ok = Bind(handle, "cupsGetDestMediaDefault", api.cupsGetDestMediaDefault) && ok;
    ok = Bind(handle, "cupsFindDestDefault", api.cupsFindDestDefault) && ok;
    ok = Bind(handle, "ippGetResolution", api.ippGetResolution) && ok;
    ok = Bind(handle, "cupsFreeDestInfo", api.cupsFreeDestInfo) && ok;
    ok = Bind(handle, "cupsCreateJob", api.cupsCreateJob) && ok;
    ok = Bind(handle, "cupsStartDocument", api.cupsStartDocument) && ok;
    ok = Bind(handle, "cupsWriteRequestData", api.cupsWriteRequestData) && ok;
    ok = Bind(handle, "cupsFinishDocument", api.cupsFinishDocument) && ok;
    ok = Bind(handle, "cupsCancelJob2", api.cupsCancelJob2) && ok;
    return ok ? &api : nullptr;
  }();
  return loaded;
}

std::vector<HostPrinterDestination> CupsDestinations() {
  const CupsApi* c = Cups();
  if (!c) return {};
  cups_dest_t* dests = nullptr;
  const int n = c->cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  std::vector<HostPrinterDestination> out;
  for (int i = 0; i < n; ++i) {
    if (dests[i].instance) continue;  // instances are option sets of a queue
    out.push_back({dests[i].name, dests[i].is_default != 0});
  }
  c->cupsFreeDests(n, dests);
  return out;
}

// The queue's default media, found among its sizes by the size its name
// gives. libcups's own lookups pick the "closest" size, and for a long
// custom size (a roll of 170 x 2900 mm) that comes out as a tabloid sheet.
bool QueueMedia(const CupsApi* c, cups_dest_t* dest, cups_dinfo_t* info, cups_size_t& size) {
  const char* media = c->cupsGetOption("media", dest->num_options, dest->options);
  const pwg_media_t* named = media ? c->pwgMediaForPWG(media) : nullptr;
  // No media option, or a name that libcups does not know how to read, leaves nothing to compare.
  // size is written only on success, so the caller can go on to another lookup.
  if (!named) return false;
  const int width = named->width, length = named->length;
  const int count = c->cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, dest, info, 0);
  // Sizes come in hundredths of a millimetre; a name rounds them.
  constexpr int kSlack = 100;
  // The first size that agrees within 1 mm on both sides wins: for a roll of 170 x 2900 mm, 17000
  // x 290000 here, an entry of 16950 x 290040 matches.
  for (int i = 0; i < count; ++i) {
    cups_size_t s{};
    if (c->cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, dest, info, i, 0, &s) &&
        std::abs(s.width - width) <= kSlack && std::abs(s.length - length) <= kSlack) {
      size = s;
      return true;
    }
  }
  return false;
}

// page is cleared first and stays so when the result is false. An empty printer name asks for the
// default queue. The sheet comes from QueueMedia, or from CUPS's own default when that finds none,
// and the pixel size follows from the sheet and the resolution.
bool CupsPageGeometry(const std::string& printer, HostPageGeometry& page) {
  page = {};
  if (IsFileTarget(printer)) {
    // An A4 sheet at 150 dpi: 210 / 25.4 * 150 gives 1240 pixels across, and 297 mm gives 1754
    // down.
    page = {1240, 1754, 150, 150, 210, 297};
    return true;
  }
  const CupsApi* c = Cups();
  if (!c) return false;
  cups_dest_t* dest =
      c->cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.empty() ? nullptr : printer.c_str(), nullptr);
  if (!dest) return false;
  bool ok = false;
  if (cups_dinfo_t* info = c->cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
    cups_size_t size{};
    if (QueueMedia(c, dest, info, size) ||
        c->cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size)) {
      // These values stand when the queue has no default resolution.
      int xres = 300, yres = 300;
      if (ipp_attribute_t* r =
              c->cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution")) {
        ipp_res_t units = IPP_RES_PER_INCH;
        int y = 0;
        const int x = c->ippGetResolution(r, 0, &y, &units);
        if (units == IPP_RES_PER_CM) {
          // 118 dots per cm make 299.72 per inch, which rounds to 300.
          xres = static_cast<int>(x * 2.54 + 0.5);
          yres = static_cast<int>(y * 2.54 + 0.5);
        } else {
          xres = x;
          yres = y;
        }
      }
      // Media sizes come in hundredths of a millimetre.
      page.widthMm = (size.width + 50) / 100;
      // Adding half of the divisor rounds to the nearest millimetre: 27940 gives 279.
      page.heightMm = (size.length + 50) / 100;
      page.dpiX = xres;
      page.dpiY = yres;
      // An inch has 2540 hundredths of a millimetre, so a width of 21000 at 300 dpi is 2480.3,
      // rounded to 2480 pixels.
      page.widthPx = static_cast<int>(size.width / 2540.0 * xres + 0.5);
      page.heightPx = static_cast<int>(size.length / 2540.0 * yres + 0.5);
      ok = true;
    }
    c->cupsFreeDestInfo(info);
  }
  c->cupsFreeDests(1, dest);
  return ok;
}

// Submits the file as a job with a single document, declared as raw data or as PDF according to
// raw. For a file target the bytes are just copied to the path after the prefix, and title and raw
// play no part.
bool CupsPrintFile(const std::string& printer, const std::string& title, const std::string& path,
                   bool raw) {
  std::string data;
  // The whole file is read before the queue is contacted, so an unreadable file leaves no job
  // behind.
  if (!ReadFile(path, data)) return false;
  if (IsFileTarget(printer))
    return WriteFile(printer.substr(std::string(kPrintToFilePrefix).size()), data);
  const CupsApi* c = Cups();
  if (!c) return false;
  cups_dest_t* dest =
      c->cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.empty() ? nullptr : printer.c_str(), nullptr);
  if (!dest) return false;
  // The name belongs to dest, so it is copied before dest is freed. When printer is empty this is
  // the name of the default queue, which the job calls below need.
  const std::string name = dest->name;
  c->cupsFreeDests(1, dest);
  const int job = c->cupsCreateJob(CUPS_HTTP_DEFAULT, name.c_str(), title.c_str(), 0, nullptr);
  if (job <= 0) return false;
  const char* format = raw ? CUPS_FORMAT_RAW : CUPS_FORMAT_PDF;
  bool ok = c->cupsStartDocument(CUPS_HTTP_DEFAULT, name.c_str(), job, title.c_str(), format, 1) ==
            HTTP_STATUS_CONTINUE;
  ok = ok &&
       c->cupsWriteRequestData(CUPS_HTTP_DEFAULT, data.data(), data.size()) == HTTP_STATUS_CONTINUE;
  // Called even when an earlier step failed, since it ends the request and collects the server's
  // answer; it cannot turn a failure into a success.
  const ipp_status_t finished = c->cupsFinishDocument(CUPS_HTTP_DEFAULT, name.c_str());
  // The successful IPP codes are the lowest ones, so this also accepts answers such as attributes
  // having been ignored or substituted.
  ok = ok && finished <= IPP_STATUS_OK_EVENTS_COMPLETE;
  // The job exists from cupsCreateJob on, so without this a failed document would leave it in the
  // queue.
  if (!ok) c->cupsCancelJob2(CUPS_HTTP_DEFAULT, name.c_str(), job, 0);
  return ok;
}

}  // namespace

bool HostPrintText(const std::string& printer, const std::string& title, const std::string& text) {
  if (IsFileTarget(printer))
    return WriteFile(printer.substr(std::string(kPrintToFilePrefix).size()), text);
  std::string name = TempName();
  if (name.empty()) return false;
  bool ok = WriteFile(name, text);
  if (ok) {
    std::vector<std::string> argv = {"lp", "-t", title};
    // Without -d, lp chooses the default destination itself.
    if (!printer.empty()) argv.insert(argv.end(), {"-d", printer});
    // The -- ends the options, so the name after it is taken as a file whatever it begins with.
    argv.insert(argv.end(), {"--", name});
    const int pid = HostStartProcess(argv);
    int exitCode = -1;
    // Waiting matters for more than the exit code: the temporary file is removed just below, so lp
    // must be done with it.
    ok = pid > 0 && HostWaitProcess(pid, exitCode) && exitCode == 0;
  }
  std::remove(name.c_str());
  return ok;
}

std::vector<HostPrinterDestination> HostPrinterDestinations() {
  return PrinterBackend.destinations ? PrinterBackend.destinations() : CupsDestinations();
}

// An empty result means that no destination is marked as default; CupsPageGeometry and
// CupsPrintFile take an empty name as a request for CUPS's own default.
std::string HostDefaultPrinter() {
  for (const HostPrinterDestination& d : HostPrinterDestinations())
    if (d.isDefault) return d.name;
  return {};
}

bool HostPrinterPageGeometry(const std::string& printer, HostPageGeometry& page) {
  return PrinterBackend.pageGeometry ? PrinterBackend.pageGeometry(printer, page)
                                     : CupsPageGeometry(printer, page);
}

bool HostPrintRawFile(const std::string& printer, const std::string& title,
                      const std::string& path) {
  return PrinterBackend.printFile ? PrinterBackend.printFile(printer, title, path, true)
                                  : CupsPrintFile(printer, title, path, true);
}

// Writes five numbered objects (catalog, page list, page, drawing commands, image) and then a
// table of their byte offsets. The objects refer to each other by numbers fixed in the text, such
// as 5 0 R for the image, so they must be appended in exactly this order.
std::string HostPagePdf(const Framebuffer& page, int dpiX, int dpiY) {
  const int w = page.Width(), h = page.Height();
  // The page in points (1/72 inch).
  const double wPt = dpiX > 0 ? w * 72.0 / dpiX : w;
  // 3508 pixels at 300 dpi make 841.92 points. With a dpi of 0 or less, a pixel counts as one
  // point.
  const double hPt = dpiY > 0 ? h * 72.0 / dpiY : h;
  // The picture row by row through Flate: a page is mostly white, so an
  // A4 page at 300 dpi shrinks from 26 MB to a few hundred kilobytes.
  std::string image;
  {
    z_stream z{};
    deflateInit(&z, 6);
    std::vector<unsigned char> row(static_cast<std::size_t>(w) * 3);
    std::vector<unsigned char> out(1 << 16);
    // There is one turn more than there are rows: the last one adds no input and only finishes the
    // stream, so even a page without rows gets a complete stream.
    for (int y = 0; y <= h; ++y) {
      const bool last = y == h;
      if (!last) {
        const std::uint32_t* pixels = page.Row(y);
        for (int x = 0; x < w; ++x) {
          // DeviceRGB takes its bytes red first, and red is the high byte of a 0x00RRGGBB pixel.
          row[3 * x] = static_cast<unsigned char>((pixels[x] >> 16) & 0xFF);
          row[3 * x + 1] = static_cast<unsigned char>((pixels[x] >> 8) & 0xFF);
          row[3 * x + 2] = static_cast<unsigned char>(pixels[x] & 0xFF);
        }
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
      }
      int status = Z_OK;
      // A full output buffer may mean that more is waiting, so deflate is called again until it
      // leaves room; the last turn goes on until the stream's end is reported. This also uses up
      // the row's input before the row buffer is overwritten.
      do {
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        status = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
        image.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
      } while (z.avail_out == 0 || (last && status != Z_STREAM_END));
    }
    deflateEnd(&z);
  }
  char buf[256];
  // A PDF image fills a square of 1 x 1 units, so the matrix scales it to the page's size in
  // points.
  std::snprintf(buf, sizeof buf, "q %.4f 0 0 %.4f 0 0 cm /Im0 Do Q\n", wPt, hPt);
  const std::string content = buf;
  std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  // Notes the start of the object before appending it. Its number is the count of offsets so far,
  // so offsets[0] belongs to object 1.
  auto object = [&](const std::string& body) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  object("<< /Type /Catalog /Pages 2 0 R >>");
  object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  std::snprintf(buf, sizeof buf,
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %.4f %.4f] /Contents 4 0 R "
                "/Resources << /XObject << /Im0 5 0 R >> >> >>",
                wPt, hPt);
  object(buf);
  object("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
  std::snprintf(buf, sizeof buf,
                "<< /Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceRGB "
                "/BitsPerComponent 8 /Filter /FlateDecode /Length %zu >>\nstream\n",
                w, h, image.size());
  // The compressed picture may contain zero bytes, so it is joined as a string with its own length
  // and kept out of snprintf.
  object(buf + image + "\nendstream");
  const std::size_t xref = pdf.size();
  // Entry 0 is the head of the list of free objects and has no object here, so five objects give a
  // table of 6 entries.
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t o : offsets) {
    // Each entry must be 20 bytes long, counting the blank before the newline, because readers
    // compute an entry's place from its number. Object 1 starts after 15 bytes of header and is
    // listed as 0000000015.
    std::snprintf(buf, sizeof buf, "%010zu 00000 n \n", o);
    pdf += buf;
  }
  pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

// A page for a file target takes the temporary file too: unless a backend function is installed,
// CupsPrintFile reads the PDF back and writes it to the target path.
bool HostPrintPage(const std::string& printer, const std::string& title, const Framebuffer& page,
                   int dpiX, int dpiY) {
  const std::string name = TempName();
  if (name.empty()) return false;
  bool ok = WriteFile(name, HostPagePdf(page, dpiX, dpiY));
  if (ok)
    ok = PrinterBackend.printFile ? PrinterBackend.printFile(printer, title, name, false)
                                  : CupsPrintFile(printer, title, name, false);
  std::remove(name.c_str());
  return ok;
}

}  // namespace pelo
