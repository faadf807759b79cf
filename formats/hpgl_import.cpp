/*
 * Turns a plotter file into path records and appends them to a path file. ReadHpglFile keeps a
 * sliding window of the file in an HpglReader and calls token() until the window runs low, then
 * refills it. A token is an escape sequence, a coordinate pair or a two-letter mnemonic; pairs
 * pass through emit(), arcs and rectangles through put(). They share current_, the position in
 * millimetres, and pendingMove_, which tells that the output still lacks a starting move. A pen
 * selection turns the same Output to another layer file in the middle of the reading, and once
 * error is set the loop ends.
 */
#include "formats/hpgl_import.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "formats/import_commands.h"
#include "formats/import_export_state.h"
#include "formats/path_append_output.h"
#include "nc/plotter_output.h"
#include "platform/error_state.h"
#include "platform/file_io.h"
#include "platform/file_slots.h"
#include "platform/input.h"
#include "platform/layer_files.h"
#include "platform/main_window.h"
#include "platform/message_area_slots.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "platform/path_drawing.h"
#include "platform/plane_geometry.h"
#include "platform/progress_bar.h"
#include "platform/settings_image.h"
#include "platform/view_cursor.h"
#include "platform/view_tracking.h"
#include "vector/drawing_view.h"

namespace pelo {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// The file dialog's HP-GL filter.
constexpr int kHpglFileType = 19;

// There is no exponent letter in the set, so a number ends at an 'e', which is then taken as a
// letter.
bool NumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}
// Plain ASCII ranges, independent of the locale; token() steps over bytes above 127 one at a time.
bool Letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The records go to one path file at a time, appended through a block of
// 5000 and a spare for the move of a pending start; a missing file is made.
class Output : public PathAppendOutput {
 public:
  // Closes the previous file first, so one Output can go from layer to layer.
  bool open(const std::string& name) {
    close();
    if (!FileExistsEx(name)) CreateEmptyFile(name);
    return PathAppendOutput::open(name);
  }
};

// Holds the parser state across refills of the window. The caller refills data_ between tokens
// only, since a token in progress works with positions in it.
class HpglReader {
 public:
  // step is the length of one file unit in millimetres; coordinates and the circle radius are
  // multiplied by it as they are read.
  HpglReader(Output& out, float step) : out_(out), step_(step) {}

  // The window: data_[pos_..] unread; last tells that no more follows.
  std::string data_;
  std::size_t pos_ = 0;
  bool last_ = false;
  bool error = false;
  std::string skipped;

  // True once 80 bytes or fewer are unread and the file may have more, so a token is normally not
  // started at the very edge of the window: with 3000 bytes held, that is from pos_ 2920 on.
  bool wantsMore() const { return !last_ && data_.size() - pos_ <= kHpglTokenRoom; }
  bool more() const { return pos_ < data_.size(); }

  // Needs at least one unread byte. Each branch moves pos_ on or sets error, so the caller's loop
  // cannot stand still.
  void token() {
    const char c = data_[pos_];
    if (c == 27) {
      escape();
    } else if (NumberChar(c)) {
      double x = 0, y = 0;
      readPair(x, y);
      // Leaves before emit(), so a half-read pair writes no record.
      if (error) return;
      emit(PathRecord{penDown_ ? kPathDraw : kPathMove, static_cast<float>(x),
                      static_cast<float>(y), 0.0f});
      skipChar(';');
    } else if (Letter(c)) {
      const char a = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      // A letter at the end of the data is paired with a blank; the one-letter forms "A ", "D "
      // and "U " in mnemonic() match such pairs.
      char b = pos_ + 1 < data_.size() ? data_[pos_ + 1] : ' ';
      b = static_cast<char>(std::toupper(static_cast<unsigned char>(b)));
      pos_ = std::min(data_.size(), pos_ + 2);
      mnemonic(std::string{a, b});
      // At most one of each is taken, in this order, which covers the usual ";" CR LF ending.
      // Whatever is left over is stepped over by later calls.
      skipChar(';');
      skipChar('\r');
      skipChar('\n');
    } else {
      ++pos_;
    }
  }

 private:
  void skipChar(char c) {
    if (pos_ < data_.size() && data_[pos_] == c) ++pos_;
  }

  void escape() {
    // Yields a zero byte beyond the end of the data, so a cut-off sequence falls into one of the
    // short skips below.
    auto at = [&](std::size_t k) { return pos_ + k < data_.size() ? data_[pos_ + k] : '\0'; };
    const char c1 = at(1);
    if (c1 == '%') {
      pos_ += 4;
    } else if (c1 == '.') {
      const char c2 = at(2);
      if (std::string_view("()BEJKLORYZ").find(c2) != std::string_view::npos && c2) {
        pos_ += 3;
      } else if (c2 && std::string_view("@HIMN").find(c2) != std::string_view::npos) {
        // These sequences carry parameters up to a colon. Without one in the window their end is
        // unknown, and the reading stops with an error.
        const std::size_t colon = data_.find(':', pos_ + 3);
        if (colon == std::string::npos) {
          pos_ = data_.size();
          error = true;
        } else {
          pos_ = colon + 1;
        }
      } else {
        pos_ += 2;
      }
    } else if (c1 == 'E') {
      pos_ += 2;
    } else {
      pos_ += 1;
    }
    // The fixed skips above can point past the end when the data stops inside a sequence.
    pos_ = std::min(pos_, data_.size());
  }

  // Passes over up to 39 other characters, then takes up to 39 number characters. The result is
  // not yet scaled by step_.
  double readNumber() {
    int skippedChars = 0;
    while (pos_ < data_.size() && !NumberChar(data_[pos_]) && skippedChars < 39) {
      ++pos_;
      ++skippedChars;
    }
    const std::size_t start = pos_;
    while (pos_ < data_.size() && NumberChar(data_[pos_]) && pos_ - start < 39) ++pos_;
    double v = 0.0;
    const char* first = data_.data() + start;
    const char* last = data_.data() + pos_;
    // A leading '+' is a sign here; from_chars takes none.
    if (first < last && *first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, v);
    // The whole run must form one number: "12.5" passes, while "1.2.3" sets error because the
    // conversion stops at the second point. An empty run fails too.
    if (pos_ == start || ec != std::errc() || end != last || !std::isfinite(v)) {
      error = true;
      return 0.0;
    }
    return v;
  }
  void readPair(double& x, double& y) {
    x = readNumber() * step_;
    // Steps over the separator; further blanks are skipped by readNumber().
    if (pos_ < data_.size()) ++pos_;
    y = readNumber() * step_;
  }
  // True when a number follows (after blanks and separators).
  bool numberFollows() const {
    // Looks ahead with a copy, so pos_ stays where it is.
    std::size_t p = pos_;
    while (p < data_.size() && (data_[p] == ' ' || data_[p] == ',')) ++p;
    return p < data_.size() && NumberChar(data_[p]);
  }
  void skipSeparator() {
    if (pos_ < data_.size() &&
        std::string_view("\n\r ,;").find(data_[pos_]) != std::string_view::npos)
      ++pos_;
  }

  // Settles the starting move that a new output file still needs. A move record makes it
  // superfluous; before a draw, a move to current_ is written, so that the line starts where the
  // pen stands. At the start of a file a draw to 10,5 thus gives a move to 0,0 and then the draw.
  void handlePending(bool recordIsMove) {
    if (!pendingMove_) return;
    if (!recordIsMove) {
      put(PathRecord{kPathMove, current_.x, current_.y, 0.0f}, true);
    }
    pendingMove_ = false;
  }
  // Writes the record and draws it on the screen. A failed write sets error, which stays set.
  void put(const PathRecord& r, bool spare = false) {
    if (!out_.put(r, spare)) error = true;
    DrawPathRecord(r);
  }
  void emit(PathRecord r) {
    // Must come before current_ changes, because the owed move goes to the old position.
    handlePending(r.type == kPathMove);
    // In relative mode the pair is an offset: from 10,5 the pair 3,-2 leads to 13,3.
    if (!absolute_) {
      r.x += current_.x;
      r.y += current_.y;
    }
    current_ = r;
    put(r);
  }

  void skipToLetter() {
    while (pos_ < data_.size() && !Letter(data_[pos_])) ++pos_;
    // Running out of data is an error only while the file has more; at its real end there is
    // simply nothing left to skip.
    if (pos_ >= data_.size() && !last_) error = true;
  }
  // The stop character itself stays unread; token() then takes a ';' or a line end.
  void skipUntil(std::string_view stops) {
    while (pos_ < data_.size() && stops.find(data_[pos_]) == std::string_view::npos) ++pos_;
  }

  void report(const std::string& m) {
    if (skipped.empty()) MessageAreaShowLine(0, GetMessageText(284, -40), 261, 274);
    // The length is tested before adding. Each entry has three characters, so at 252 one more
    // still fits the test and the list ends at 255.
    if (skipped.size() < kHpglSkippedListLength) skipped += m + ";";
    // Reckons 8 units of width per character. With a right edge of 640 this is 80 - 3 = 77, and
    // the last 78 characters are shown, so the newest entries stay visible.
    int n = MessageAreaRight / 8 - 3;
    if (n < 1) n = 1;
    std::string shown = skipped;
    if (shown.size() > static_cast<std::size_t>(n) + 1) shown = shown.substr(shown.size() - n - 1);
    if (ShowSkippedSlot) ShowSkippedSlot(shown);
  }

 public:
  // Where the list of skipped mnemonics is shown; the import fills it.
  void (*ShowSkippedSlot)(const std::string& list) = nullptr;
  // Opens the layer of a pen; false when it cannot be opened.
  bool (*openLayer)(Output& out, int pen) = nullptr;

 private:
  // Reads the optional last parameter of an arc or circle and returns the number of chords per
  // radian. A value c gives 52 / c, so 5 gives 10.4 and then 10 if the limits allow it; zero gives
  // the upper limit, and no number gives ArcSmoothness.
  double resolution() {
    skipSeparator();
    double k = ArcSmoothness;
    if (pos_ < data_.size() && NumberChar(data_[pos_])) {
      const double c = readNumber();
      k = c != 0.0 ? 52.0 / c : ArcPointsMax;
      k = std::clamp<double>(k, ArcPointsMin, ArcPointsMax);
      k = std::round(k);
    }
    // Keeps the divisor in arcPoints() at 1 or more.
    return std::max(k, 1.0);
  }

  // Writes an arc as chords of 1/k radian; alpha and sweep are in radians, a positive sweep
  // running counter-clockwise. A quarter turn with k = 10 gives n = 15.7, so 15 points at 0.1 to
  // 1.5 and then the end point at 1.571.
  void arcPoints(double cx, double cy, double r, double alpha, double sweep, double k,
                 bool startMove) {
    handlePending(false);
    // A sweep is at most one full turn, whatever the file says.
    sweep = std::clamp(sweep, -kTwoPi, kTwoPi);
    const double n = sweep * k;
    const double stepAngle = (n < 0 ? -1.0 : 1.0) / k;
    auto point = [&](std::uint8_t type, double a) {
      const PathRecord p{type, static_cast<float>(cx + r * std::cos(a)),
                         static_cast<float>(cy + r * std::sin(a)), 0.0f};
      put(p);
      return p;
    };
    if (startMove) point(kPathMove, alpha);
    if (std::fabs(n) > 2.0) {
      const long count = std::lround(std::fabs(n)) - 1;
      for (long i = 1; i <= count && !error; ++i) point(kPathDraw, alpha + stepAngle * i);
    } else {
      // A short arc of at most two chords gets its middle point, so it does not shrink to a
      // straight line.
      point(kPathDraw, alpha + sweep / 2);
    }
    // The end is computed from the full sweep instead of from the steps, so it is exact whatever k
    // is.
    current_ = point(kPathDraw, alpha + sweep);
  }

  // The angle of a point as seen from the centre, from 0 to a full turn. acos covers only the
  // upper half, so a point below the centre is mirrored: straight below, about 90 degrees becomes
  // 270.
  static double AngleAround(double x, double y, double cx, double cy, double r) {
    double c = r > 0 ? (x - cx) / r : 1.0;
    // Rounding can push the ratio slightly over 1, where acos would give no number.
    c = std::clamp(c / 1.00001, -1.0, 1.0);
    double a = std::acos(c);
    if (y < cy) a = kTwoPi - a;
    return a;
  }

  void arcCentre(bool relative) {
    double cx = 0, cy = 0;
    readPair(cx, cy);
    if (relative) {
      cx += current_.x;
      cy += current_.y;
    }
    // The radius is not in the file; it is the distance from the current position to the centre,
    // so current_ has to be up to date here.
    const double r = std::hypot(current_.x - cx, current_.y - cy);
    const double alpha = AngleAround(current_.x, current_.y, cx, cy, r);
    if (pos_ < data_.size()) ++pos_;
    double sweep = readNumber();
    // After TA the angle counts hundredths of a degree, so 9000 means 90.
    if (hundredths_) sweep /= 100.0;
    sweep = sweep * std::numbers::pi / 180.0;
    const double k = resolution();
    if (error) return;
    arcPoints(cx, cy, r, alpha, sweep, k, false);
  }

  // An arc from the current position through the first point to the second. In the relative form
  // both points are offsets from the current position, not from each other.
  void arcThreePoint(bool relative) {
    double p1x = 0, p1y = 0, p2x = 0, p2y = 0;
    readPair(p1x, p1y);
    if (pos_ < data_.size()) ++pos_;
    readPair(p2x, p2y);
    const double k = resolution();
    if (error) return;
    double sx = current_.x, sy = current_.y;
    if (relative) {
      p1x += sx;
      p1y += sy;
      p2x += sx;
      p2y += sy;
    }
    for (int guard = 0; (p1y == sy || p2y == sy) && guard < 4; ++guard) sy += 0.001;
    const double cross = (p1x - sx) * (p2y - sy) - (p1y - sy) * (p2x - sx);
    // The divisor d below is twice this cross product, so points on one line have no centre to
    // compute.
    if (std::fabs(cross) < 1e-12) return;  // on one line
    // The meeting point of the perpendicular bisectors of S-P1 and S-P2.
    const double ax = p1x - sx, ay = p1y - sy, bx = p2x - sx, by = p2y - sy;
    const double d = 2.0 * (ax * by - ay * bx);
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by;
    const double cx = sx + (by * a2 - ay * b2) / d;
    const double cy = sy + (ax * b2 - bx * a2) / d;
    const double r = std::hypot(sx - cx, sy - cy);
    const double alpha = AngleAround(sx, sy, cx, cy, r);
    const double eps = AngleAround(p2x, p2y, cx, cy, r);
    double sweep;
    // The sign tells the turning sense: positive is counter-clockwise. With alpha 0 and eps 90
    // degrees, the first branch makes 450 and folds it to 90, the second gives -270, the other way
    // round the same circle.
    if (cross > 0) {
      sweep = eps - alpha + kTwoPi;
      if (sweep > kTwoPi) sweep -= kTwoPi;
    } else {
      sweep = eps - alpha - kTwoPi;
      if (sweep < -kTwoPi) sweep += kTwoPi;
    }
    arcPoints(cx, cy, r, alpha, sweep, k, false);
  }

  void circle() {
    const double r = readNumber() * step_;
    const double k = resolution();
    if (error) return;
    const PathRecord centre = current_;
    // The start move carries the pen from the centre to the rim at angle 0 before the full turn is
    // drawn.
    arcPoints(centre.x + 0.0, centre.y, r, 0.0, kTwoPi, k, true);
    // arcPoints() left current_ on the rim; a following relative command counts from the centre.
    current_ = centre;
  }

  void rectangle(bool relative) {
    double x = 0, y = 0;
    readPair(x, y);
    if (error) return;
    if (relative) {
      x += current_.x;
      y += current_.y;
    }
    // Tested only after the parameters are read, so they are not taken for coordinates when the
    // pen is up.
    if (!penDown_) return;
    const PathRecord s = current_;
    handlePending(false);
    put(PathRecord{kPathDraw, static_cast<float>(x), s.y, 0.0f});
    put(PathRecord{kPathDraw, static_cast<float>(x), static_cast<float>(y), 0.0f});
    put(PathRecord{kPathDraw, s.x, static_cast<float>(y), 0.0f});
    // Closes the outline at its starting corner, which matches the position kept in current_.
    put(PathRecord{kPathDraw, s.x, s.y, 0.0f});
    current_ = s;
  }

  // Pens count from 1 in the file and layers from 0, so SP3 opens layer 2. A missing number, SP0
  // and the pen already in use change nothing.
  void selectPen() {
    int a = 0;
    if (numberFollows()) {
      const double v = readNumber();
      // The value is limited before rounding because lround has no defined result for numbers a
      // long cannot hold.
      const long rounded = std::lround(std::clamp(v, -1e9, 1e9));
      // A negative pen selects nothing, like SP0.
      a = rounded > 0 ? static_cast<int>(rounded % (PenMaxIndex + 1)) : 0;
    }
    if (a == 0 || a == pen_ + 1) return;
    pen_ = a - 1;
    // Records still in the block belong to the old layer, so they must go out before the other
    // file is opened.
    if (!out_.flush()) error = true;
    if (openLayer && !openLayer(out_, pen_)) error = true;
    // The new layer file has no starting point for the next line yet.
    pendingMove_ = true;
  }

  // Carries out one upper-case pair, and the order of the branches decides its meaning. Pairs
  // without an effect on the drawing still have to consume their parameters, or token() would read
  // the numbers as coordinates.
  void mnemonic(const std::string& m) {
    static const char* const kListed[] = {"PE", "EP", "FP", "UL", "LB", "SA", "SS", "FR", "OH",
                                          "OI", "OP", "OS", "FI", "N ", "SB", "DC", "DP", "OD"};
    static const char* const kToLetter[] = {
        "EW", "PM", "WG", "AC", "FT", "LA", "LT", "PW", "RF", "WU", "IW", "PG",
        "RO", "RP", "SC", "AD", "CF", "CP", "DI", "DR", "DT", "DV", "ES", "LO",
        "SD", "SI", "SL", "SR", "TD", "BP", "CT", "DL", "EC", "MC", "MG", "MT",
        "PS", "QL", "ST", "CR", "NP", "PC", "SV", "TR", "Z0", "SF"};
    if (m == "PA" || m == "A ") {
      absolute_ = true;
    } else if (m == "PR") {
      absolute_ = false;
    } else if (m == "PD" || m == "D ") {
      // Coordinates after the mnemonic are left to token(), one record per pair: "PD0,0,10,0"
      // gives two draws.
      penDown_ = true;
    } else if (m == "PU" || m == "U ") {
      penDown_ = false;
    } else if (m == "SP") {
      selectPen();
    } else if (m == "AA" || m == "AR") {
      arcCentre(m == "AR");
    } else if (m == "AT" || m == "RT") {
      arcThreePoint(m == "RT");
    } else if (m == "CI") {
      circle();
    } else if (m == "EA" || m == "RA" || m == "ER" || m == "RR") {
      // The filled forms RA and RR are drawn as outlines like EA and ER.
      rectangle(m == "ER" || m == "RR");
    } else if (m == "IP" || m == "IR") {
      // Up to two points are read and dropped; they do not change the scale.
      for (int i = 0; i < 2 && numberFollows(); ++i) {
        double x, y;
        readPair(x, y);
        skipSeparator();
      }
    } else if (m == "SM" || m == "FN" || m == "FO") {
      // The single character after the mnemonic is an argument and must not be taken as the start
      // of a command.
      if (pos_ < data_.size()) ++pos_;
    } else if (m == "IN" || m == "VS") {
      skipToLetter();
    } else if (m == "TA") {
      skipToLetter();
      hundredths_ = true;
    } else if (m == "DF") {
    } else if (std::find(std::begin(kListed), std::end(kListed), m) != std::end(kListed)) {
      report(m);
    } else if (std::find(std::begin(kToLetter), std::end(kToLetter), m) != std::end(kToLetter)) {
      skipToLetter();
      report(m);
    } else if (m == "UP") {
      report(m);
      skipUntil(";");
    } else {
      report(m);
      // The length of an unknown command is not known, so a semicolon, blank or line end is taken
      // as its end.
      skipUntil("; \r\n");
    }
  }

  // Held by reference, so the Output must outlive the reader.
  Output& out_;
  float step_;
  bool absolute_ = true;
  bool penDown_ = false;
  PathRecord current_{kPathMove, 0, 0, 0};
  bool pendingMove_ = true;
  // Layer index of the selected pen. -1 matches no pen, so even a first SP1 opens its layer; until
  // then records go to the target.
  int pen_ = -1;
  bool hundredths_ = false;
};

bool OpenPenLayer(Output& out, int pen) {
  return out.open(LayerFileName(pen));
}

void ShowSkipped(const std::string& list) {
  TextCellOut(1, 2, list, 261, 274, false);
}

}  // namespace

// Runs one whole import: opens output and input, reads window by window, closes both and then
// refreshes counts and view. The skipped list is passed on even when the reading stopped with an
// error.
void ReadHpglFile(const std::string& target, const std::string& fileName) {
  const auto plotter = ParGetRecord<ParPlotter>(kParPlotterSection);
  const float step =
      plotter.Resolution > 0 && std::isfinite(plotter.Resolution) ? plotter.Resolution : 0.025f;
  HideCursor();
  Output out;
  if (!out.open(target)) return;
  FileRec in;
  FileAssign(in, fileName);
  FileReset(in, 1, 0);
  if (!in.isOpen()) return;
  ProgressStart(FileSizeChecked(in));
  HpglReader reader(out, step);
  reader.ShowSkippedSlot = ShowSkipped;
  reader.openLayer = OpenPenLayer;
  std::int64_t readSoFar = 0;
  std::vector<char> piece(kHpglWindow);
  while (!reader.error) {
    if (reader.wantsMore()) {
      // The consumed part is dropped and the unread rest moves to the front: with 80 bytes left,
      // 2920 are read after them.
      reader.data_.erase(0, reader.pos_);
      reader.pos_ = 0;
      const std::size_t room = kHpglWindow - std::min(kHpglWindow, reader.data_.size());
      std::uint16_t got = 0;
      if (room > 0) FileBlockRead(in, piece.data(), static_cast<std::uint16_t>(room), got);
      reader.data_.append(piece.data(), got);
      // A short read marks the end of the file. A file of exactly 3000 bytes is noticed on the
      // second read, which brings nothing.
      reader.last_ = got < room || room == 0;
      readSoFar += got;
      ProgressUpdate(static_cast<std::int32_t>(readSoFar));
    }
    if (!reader.more()) {
      // An empty window counts as the end only after the last read.
      if (reader.last_) break;
      continue;
    }
    while (!reader.error && reader.more() && !reader.wantsMore()) reader.token();
  }
  out.close();
  FileClose(in);
  ProgressClear();
  HpglImportSkipped = reader.skipped;
  if (reader.error) ShowErrorNo(58);
  WaitMouseUp();
  ClearKeyBuffer();
  LayerRecordCountsRefresh();
  ZoomToDisplayExtents("", 2);
  // Set after the refresh calls, so it replaces any value they left.
  ErrorState = reader.error ? 1 : 0;
}

void ImportHpgl(const std::string& target) {
  const std::string name = ChooseImportFile("", kHpglFileType);
  // An empty name means there is no file to read, and the target stays untouched.
  if (name.empty()) return;
  ReadHpglFile(target, name);
}

}  // namespace pelo
