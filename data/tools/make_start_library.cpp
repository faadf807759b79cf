// Writes the start tool library: a 204-byte file note and 200 tool records,
// from the table given as the first argument into the file named second.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pstring.h"
#include "platform/tool_record.h"

namespace {

using pelo::PString;
using pelo::ToolRecord;

bool fail(int line, const std::string& why) {
  std::cerr << "start_tools.txt:" << line << ": " << why << "\n";
  return false;
}

// UTF-8 to the DOS code page for the letters a tool name or note may hold.
bool ToDosCodePage(const std::string& in, std::string& out) {
  static const struct {
    const char* utf8;
    char dos;
  } kMap[] = {
      {"ä", '\x84'}, {"ö", '\x94'}, {"ü", '\x81'}, {"Ä", '\x8E'}, {"Ö", '\x99'},
      {"Ü", '\x9A'}, {"ß", '\xE1'}, {"°", '\xF8'}, {"±", '\xF1'}, {"²", '\xFD'},
  };
  // ASCII passes unchanged and a listed letter shrinks from two bytes to one: "45°" has four bytes
  // going in and three coming out. Any other sequence fails the whole text, and out then holds the
  // part converted so far.
  out.clear();
  for (std::size_t i = 0; i < in.size();) {
    unsigned char c = static_cast<unsigned char>(in[i]);
    if (c < 0x80) {
      out += in[i++];
      continue;
    }
    bool found = false;
    for (const auto& m : kMap) {
      std::size_t n = std::strlen(m.utf8);
      if (in.compare(i, n, m.utf8) == 0) {
        out += m.dos;
        i += n;
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

// Carriage returns count as blanks here, so that a table with Windows line ends gives the same
// names and notes.
std::string Trim(const std::string& s) {
  std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  std::size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Stops at the first bad line. note must come in empty, and may already hold lines when the result
// is false; tools is written after the whole table has been read, so that the order of pens and
// tool lines does not matter.
bool ReadTable(const char* path, std::vector<PString<50>>& note, ToolRecord* tools) {
  std::ifstream in(path);
  if (!in) return fail(0, "cannot open");
  std::vector<int> pens;
  std::vector<bool> listed(pelo::kToolCount, false);
  std::vector<ToolRecord> given(pelo::kToolCount);
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    if (text.empty() || text[0] == '#') continue;
    if (text.rfind("note:", 0) == 0) {
      std::string dos;
      if (!ToDosCodePage(Trim(text.substr(5)), dos))
        return fail(line, "letter outside the DOS code page");
      // The length is taken after conversion, since it is the DOS bytes that must fit the PString.
      if (dos.size() > 50) return fail(line, "note line longer than 50 characters");
      if (note.size() == 4) return fail(line, "more than four note lines");
      PString<50> p;
      p.set(dos);
      note.push_back(p);
    } else if (text.rfind("pens:", 0) == 0) {
      std::istringstream s(text.substr(5));
      int v;
      while (s >> v) pens.push_back(v);
      // pens keeps growing across lines and is checked at each of them, so all 27 numbers have to
      // stand on one line.
      if (pens.size() != 27) return fail(line, "pens needs 27 colour indexes");
    } else if (text.rfind("tool", 0) == 0) {
      std::istringstream s(text.substr(4));
      int nr, station, colour;
      float depth, fly, tip, flank, ball, shank, feed, plunge, rpm, step;
      if (!(s >> nr >> station >> colour >> depth >> fly >> tip >> flank >> ball >> shank >> feed >>
            plunge >> rpm >> step))
        return fail(line, "a tool line needs 13 numbers and a name");
      // The range tests come first because listed[nr] may be read only with a valid index.
      if (nr < 0 || nr >= pelo::kToolCount || listed[nr])
        return fail(line, "bad or repeated tool number");
      std::string rest;
      // What remains after the 13 numbers is the name, so it may contain blanks.
      std::getline(s, rest);
      std::string name;
      if (!ToDosCodePage(Trim(rest), name)) return fail(line, "letter outside the DOS code page");
      if (name.empty() || name.size() > 40)
        return fail(line, "name empty or longer than 40 characters");
      ToolRecord& t = given[nr];
      // The order matters: zero bytes first, so that no stray memory reaches the file, then the
      // defaults, then the table's values over them.
      std::memset(&t, 0, sizeof t);
      pelo::InitToolRecord(t, static_cast<std::int16_t>(colour));
      t.Name.set(name);
      t.ChangeStation = static_cast<std::uint16_t>(station);
      t.PlungeDepth = depth;
      t.FlyHeight = fly;
      t.TipRadius = tip;
      t.FlankAngle = flank;
      t.BallRadius = ball;
      t.ShankRadius = shank;
      t.FeedXY = feed;
      t.PlungeFeed = plunge;
      t.SpindleSpeed = rpm;
      t.StepDepth = step;
      listed[nr] = true;
    } else {
      return fail(line, "unknown line");
    }
  }
  if (pens.size() != 27) return fail(line, "no pens line");
  for (int n = 0; n < pelo::kToolCount; ++n) {
    if (listed[n]) {
      tools[n] = given[n];
    } else {
      std::memset(&tools[n], 0, sizeof tools[n]);
      // Tools missing from the table take their colour by position within a block of 50, wrapped
      // at 27: tool 130 gives 30, then pens[3].
      pelo::InitToolRecord(tools[n], static_cast<std::int16_t>(pens[(n % 50) % 27]));
    }
  }
  // Tested after the filling, so a table that leaves out tool 8 is judged by its default record.
  if (!pelo::ToolValuesComplete(tools[8])) return fail(line, "tool 8 must be a complete cutter");
  while (note.size() < 4) note.push_back(PString<50>{});
  return true;
}

}  // namespace

// Returns 2 for wrong usage, 1 for a bad table or a failed write and 0 on success.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_start_library table output\n";
    return 2;
  }
  std::vector<PString<50>> note;
  static ToolRecord tools[pelo::kToolCount];
  if (!ReadTable(argv[1], note, tools)) return 1;
  for (auto& line : note) {
    std::string s = line.str();
    line.set(s);  // zero the bytes past the text
  }
  std::string bytes;
  for (const auto& line : note) bytes.append(reinterpret_cast<const char*>(&line), sizeof line);
  bytes.append(reinterpret_cast<const char*>(tools), sizeof tools);
  // The records are copied raw, so a changed struct size would shift the file. Four notes of 51
  // bytes make 204, and 200 tools of 140 bytes bring it to 28,204.
  if (bytes.size() != 204 + 140 * pelo::kToolCount) {
    std::cerr << "wrong library size " << bytes.size() << "\n";
    return 1;
  }
  // The old output is truncated only here, after the table and the size have passed.
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::cerr << "cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
