#include "platform/default_only_sections.h"

#include <algorithm>
#include <iterator>
#include "platform/pen_colors.h"

namespace pelo {

void Section4Defaults(ParSection4& s) {
  s.Real0 = 15.0f;
  s.Char4 = 'A';
  s.Char5 = 'A';
  s.Char6 = 'A';
  s.Char7 = 'M';
  s.Byte8 = 122;
  s.Real17 = 100.0f;
  s.Char25 = 'O';
  s.Real26 = 50.0f;
  s.Real30 = 180.0f;
  s.Char38 = 'A';
  s.Real39 = 10.0f;
  s.Real43 = 8.0f;
  s.Byte51 = 1;
  s.Char52 = 'J';
  s.Real53 = 5.0f;
  s.Real57 = 5.0f;
  s.Byte65 = 1;
  s.Char66 = 'N';
  s.Real67 = 1.0f;
  s.Real71 = 3.5f;
  s.Byte79 = 1;
  s.Char80 = 'N';
  s.Real85 = 3.5f;
  s.Byte93 = 1;
  s.Char94 = 'N';
  s.Real99 = 3.5f;
  s.Byte107 = 1;
  s.Char108 = 'N';
  s.Real109 = 10.0f;
  s.Char113 = 'N';
  s.Char114 = 'H';
  s.Long115 = 1;
  s.Long119 = 1;
  s.Real130 = 4.999f;
  s.Text134.set("G1500010.HZE");
  s.Real147 = 10.999f;
  s.Text151.set("G1500010.HZE");
  s.Text164.set("G1500010.HZE");
  s.Real185 = 3.25f;
  s.Real189 = 2.0f;
}

void Section6Defaults(ParSection6& s) {
  s.Real0 = 1.0f;
  s.Real4 = 1.0f;
  s.Real8 = 1.0f;
}

void Section17Defaults(ParSection17& s) {
  s.Byte18 = 51;
  for (ParSection17Group& group : s.Groups) group = {-1, 51};
  s.Char46 = 'Z';
  s.Char47 = 'S';
  s.Char48 = 'E';
}

void Section18Defaults(ParSection18& s) {
  s.Byte0 = 1;
  s.Byte2 = 2;
  s.Real3 = 1.0f;
  s.Real7 = 0.75f;
  s.Real11 = -0.25f;
  s.Byte56 = 2;
  s.Real57 = 2.0f;
  s.Real61 = 1.4f;
  s.Real65 = -0.6f;
  s.Byte110 = 4;
  s.Real111 = 1.0f;
  s.Real115 = 0.5f;
  s.Real119 = -0.25f;
  s.Real127 = -0.25f;
  s.Byte164 = 4;
  s.Real165 = 2.1f;
  s.Real169 = 1.0f;
  s.Real173 = -0.5f;
  s.Real177 = 0.1f;
  s.Real181 = -0.5f;
}

void Section19Defaults(ParSection19& s) {
  for (std::size_t i = 0; i < sizeof s.Flags / sizeof s.Flags[0]; ++i) s.Flags[i] = 1;
}

void Section24Defaults(ParSection24& s) {
  s.Real4 = 100.0f;
  s.Real8 = 100.0f;
  s.Real16 = 1.0f;
  s.Real20 = 0.5f;
  s.Byte28 = 1;
  s.Char32 = 'J';
  s.Byte33 = 4;
}

void Section27Defaults(ParSection27& s) {
  s.Real0 = 0.05f;
  s.Real4 = 45.0f;
  s.Real8 = 32.0f;
  s.Word12 = 1;
  s.Real18 = 0.5f;
  s.Real22 = 0.1f;
  s.Real284 = 1.0f;
  s.Real288 = 1.0f;
  s.Char292 = 'N';
  s.Char293 = 'N';
  s.Word294 = 1;
  s.Word296 = 1006;
  s.Real302 = 0.3f;
  s.Real317 = 150.0f;
  s.Real321 = 45.0f;
  s.Real327 = 1.0f;
  s.Real331 = 0.01f;
  s.Real335 = 1.0f;
}

void Section28Defaults(ParSection28& s) {
  s.Text0.set("#Rad003.000");
  s.Byte256 = 5;
  s.Byte257 = 1;
  s.Byte258 = 3;
  s.Real259 = 0.2f;
  s.Real263 = 10.0f;
  s.Real271 = 0.05f;
  s.Real275 = 0.0390625f;
  s.Real279 = 1.0f;
  s.Real283 = 1.0f;
}

void Section29Defaults(ParSection29& s) {
  s.Char0 = 'J';
  s.Char1 = 'J';
  s.Real2 = 100.0f;
  s.Real6 = 100.0f;
  s.Char10 = 'J';
  s.Real11 = 100.0f;
  s.Real15 = 100.0f;
}

void Section30Defaults(ParSection30& s) {
  s.Word2 = 1;
  s.Word4 = 2;
  s.Real10 = 0.5f;
  s.Real14 = 0.1f;
  s.Real18 = 0.5f;
}

void Section31Defaults(ParSection31& s) {
  s.Word0 = 4;
  s.Real2 = 360.0f;
  s.Char6 = 'N';
}

void Section32Defaults(ParSection32& s) {
  s.Word6 = 1;
  s.Word8 = 1;
  s.Word10 = 1;
  s.Word12 = 1;
  s.Real18 = 20.0f;
  s.Real22 = 20.0f;
  s.Word26 = 16;
  s.Char28 = 'N';
  s.Real29 = 50.0f;
  s.Byte37 = 1;
  s.Byte38 = 1;
  s.Byte39 = 1;
  s.Word40 = 1;
  s.Char46 = 'J';
  s.Word64 = 1;
  s.Real66 = 0.05f;
  s.Byte70 = 1;
}

void Section33Defaults(ParSection33& s) {
  s.Real0 = 25.0f;
  s.Real4 = 20.0f;
  s.Real9 = 10.0f;
  s.Real13 = 11.0f;
  s.Real18 = 10.0f;
  s.Real22 = 9.0f;
  s.Word26 = 20;
  s.Word36 = 3;
  s.Real48 = 100.0f;
  s.Text52.set("G1500010.HZE");
  s.Char65 = 'K';
  s.Real66 = 4.0f;
  s.Char70 = 'V';
  s.Real71 = 1.0f;
  s.Real83 = 2.5f;
  s.Byte87 = 154;
  s.Char96 = 'P';
  s.Real97 = 15.0f;
  s.Byte204 = 179;
  s.Char205 = '~';
}

void Section35Defaults(ParSection35& s) {
  s.Real0 = 0.5f;
  s.Real4 = 5.0f;
  s.Real8 = 90.0f;
  s.Real12 = 3.2f;
  s.Real16 = 0.5f;
  s.Real24 = 100.0f;
  s.Real32 = 20.0f;
  s.Byte36 = 1;
  s.Word37 = 1;
  s.Real39 = 100.0f;
  s.Word43 = 1;
  s.Real47 = 90.0f;
  s.Real51 = 3.0f;
  s.Real55 = 0.2f;
  s.Real59 = 1.0f;
  s.Real63 = 1.0f;
}

void Section36Defaults(ParSection36& s) {
  s.Real0 = 0.15f;
  s.Real4 = 0.1f;
  s.Byte8 = 1;
  s.Char9 = 'D';
}

void Section43Defaults(ParSection43& s) {
  // Element by element: the fields are packed, so no pointer to them may be
  // formed.
  for (std::size_t i = 0; i < sizeof s.Words / sizeof s.Words[0]; ++i) s.Words[i] = 1;
  for (std::size_t i = 0; i < sizeof s.Letters / sizeof s.Letters[0]; ++i) s.Letters[i] = 'L';
  for (std::size_t i = 0; i < sizeof s.Angles / sizeof s.Angles[0]; ++i) s.Angles[i] = 45.0f;
}

void Section45Defaults(ParSection45& s) {
  s.Real10 = 10.0f;
  s.Real14 = 3.0f;
  s.Real18 = 1.0f;
  s.Real22 = 0.1f;
  s.Real34 = 2.0f;
  s.Real38 = 0.1f;
  s.Real46 = 1.0f;
  s.Real50 = 1.0f;
  s.Real54 = 1.2f;
  s.Real62 = 10.0f;
  s.Real66 = 8.0f;
  s.Real70 = 1.0f;
  s.Byte331 = 1;
  s.Real332 = 1.0f;
  s.Real340 = 2.0f;
  s.Real344 = 90.0f;
  s.Real352 = 0.5f;
  s.Real360 = 1.5f;
  s.Real364 = -90.0f;
  s.Real372 = 1.0f;
  s.Real380 = 2.0f;
  s.Real388 = 90.0f;
  s.Real396 = 90.0f;
  s.Real400 = 1.0f;
  s.Real416 = 90.0f;
}

void Section47Defaults(ParSection47& s) {
  s.Byte0 = 1;
  s.Byte1 = 1;
  s.Byte3 = 1;
  s.Byte4 = 1;
  s.Byte5 = 1;
  s.Byte6 = 1;
  s.Byte7 = 1;
  s.Byte8 = 1;
  s.Byte9 = 1;
  s.Byte10 = 1;
}

void Section52Defaults(ParSection52& s) {
  s.Byte516 = 4;
}

void Section53Defaults(ParSection53& s) {
  s.Byte260 = 4;
}

void Section54Defaults(ParSection54& s) {
  s.Real0 = 1.0f;
  s.Byte9 = 4;
}

void Section55Defaults(ParSection55& s) {
  s.Word0 = 2;
  s.Word2 = 1;
  s.Real4 = 0.01f;
}

void Section57Defaults(ParSection57& s) {
  s.Byte0 = 1;
  s.Real9 = 50.0f;
  s.Real13 = 10.0f;
  s.Real21 = 100.0f;
  s.Byte25 = 1;
  s.Real26 = 90.0f;
  s.Real30 = 30.0f;
  s.Real34 = 105.0f;
  s.Real38 = 75.0f;
}

void Section59Defaults(ParSection59& s) {
  s.Real0 = 50.0f;
  s.Real4 = 30.0f;
  s.Real8 = 5.0f;
  s.Byte12 = 5;
}

void Section60Defaults(ParSection60& s) {
  s.Char0 = 'N';
  s.Real1 = 0.05f;
  s.Byte5 = 1;
  s.Char6 = 'N';
  s.Byte7 = 3;
  s.Real8 = 30.0f;
  s.Real12 = 0.01f;
}

void Section62Defaults(ParSection62& s) {
  s.Real0 = 1.0f;
  s.Real4 = 1.0f;
  s.Byte12 = 2;
  s.Byte13 = 1;
  s.Byte14 = 4;
}

void Section63Defaults(ParSection63& s) {
  s.Real4 = 1.0f;
  s.Real8 = 1.0f;
  s.Byte12 = 4;
  s.Byte13 = 2;
  s.Byte14 = 1;
}

void Section65Defaults(ParSection65& s) {
  for (ParSection65Entry& entry : s.Entries) entry.Name.set("leer");
}

void Section66Defaults(ParSection66& s) {
  s.Real0 = 1.0f;
  s.Real4 = 1.0f;
  s.Real8 = 1.0f;
  s.Real12 = 1.0f;
  s.Byte24 = 4;
  s.Byte25 = 1;
}

void Section68Defaults(ParSection68& s) {
  s.Real0 = 100.0f;
  s.Real4 = 100.0f;
  s.Real8 = 10.0f;
  s.Real12 = 11.0f;
  s.Real16 = 10.0f;
  s.Real20 = 9.0f;
  s.Text24.set("G1500010.HZE");
  s.Long65 = 4;
  s.Real69 = 45.0f;
  s.Char73 = 'Z';
  s.Long82 = 3;
  s.Long86 = 5;
  s.Real106 = 100.0f;
  s.Real110 = 100.0f;
  s.Real114 = 5.0f;
  s.Real118 = 5.0f;
  s.Real122 = 5.0f;
  s.Real126 = 5.0f;
  s.Real130 = 5.0f;
  s.Real134 = 5.0f;
  s.Word140 = 8;
  s.Long142 = 1;
  s.Word154 = 1;
  s.Word156 = 1;
  s.Word158 = 1;
  s.Word160 = 1;
}

void Section70Defaults(ParSection70& s) {
  s.Word0 = 16;
  s.Real6 = 20.0f;
  s.Word10 = 45;
  s.Real12 = 10.0f;
  s.Word16 = 2;
  s.Char18 = 'N';
  s.Char19 = 'N';
  InitToolRecord(s.Tool, PenColorIndex(0));
  s.Tool.PlungeDepth = 0.1f;
  s.Tool.FlyHeight = 0.5f;
  s.Tool.TipRadius = 0.05f;
  s.Tool.FlankAngle = 20.0f;
  s.Tool.FeedXY = 1.0f;
  s.Tool.PlungeFeed = 0.5f;
  s.Tool.SpindleSpeed = 30000.0f;
  s.Tool.ChangeStation = 1;
}

void Section76Defaults(ParSection76& s) {
  s.Long0 = 16911;
  s.Word4 = 2;
  s.Word6 = 1;
  s.Word8 = 1;
  s.Long10 = 10000;
  s.Real14 = 30.0f;
}

void Section77Defaults(ParSection77& s, const std::string& folder) {
  s.Text0.set(folder + "");
  s.Byte321 = 50;
  s.Long322 = 80;
  s.Long326 = 280;
  s.Long330 = 1579;
  s.Long334 = 1119;
  s.Text338.set("GIF");
  s.Word342 = 90;
}

void Section78Defaults(ParSection78& s) {
  s.Word2 = 1;
  s.Word4 = 1;
  s.Real6 = 1.0f;
}

void Section79Defaults(ParSection79& s) {
  s.Char2 = 'J';
  s.Char3 = 'N';
  s.Word4 = 16;
  s.Real6 = 25.0f;
  s.Word10 = 2;
  s.Real16 = 45.0f;
  s.Char20 = 'J';
  s.Word21 = 1;
  s.Real31 = 8.0f;
  s.Byte35 = 1;
  s.Real36 = 2.0f;
  s.Word40 = 1;
  s.Word44 = 1;
  s.Real48 = 1.0f;
  s.Word52 = 1;
  s.Real54 = 1.0f;
  s.Real58 = 1.0f;
  s.Real62 = 1.0f;
  s.Word66 = 6;
  for (std::size_t i = 0; i < sizeof s.Reals68 / sizeof s.Reals68[0]; ++i) s.Reals68[i] = 1.9f;
  s.Real136 = 3.0f;
  s.Word140 = 1;
  s.Real142 = 10.0f;
  s.Real146 = 10.0f;
}

}  // namespace pelo
