#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include "platform/pstring.h"
#include "platform/tool_record.h"

namespace pelo {

// Sections of the settings image that no operation reads or writes besides
// their defaults. They keep their size and defaults so that the file stays
// the same; the fields are named by kind and offset until an owner gives
// them a meaning.

#pragma pack(push, 1)
// Settings section 4, kept with its defaults.
struct ParSection4 {
  float Real0;
  char Char4;
  char Char5;
  char Char6;
  char Char7;
  std::uint8_t Byte8;
  std::uint8_t Reserved9[8];
  float Real17;
  std::uint8_t Reserved21[4];
  char Char25;
  float Real26;
  float Real30;
  std::uint8_t Reserved34[4];
  char Char38;
  float Real39;
  float Real43;
  std::uint8_t Reserved47[4];
  std::uint8_t Byte51;
  char Char52;
  float Real53;
  float Real57;
  std::uint8_t Reserved61[4];
  std::uint8_t Byte65;
  char Char66;
  float Real67;
  float Real71;
  std::uint8_t Reserved75[4];
  std::uint8_t Byte79;
  char Char80;
  std::uint8_t Reserved81[4];
  float Real85;
  std::uint8_t Reserved89[4];
  std::uint8_t Byte93;
  char Char94;
  std::uint8_t Reserved95[4];
  float Real99;
  std::uint8_t Reserved103[4];
  std::uint8_t Byte107;
  char Char108;
  float Real109;
  char Char113;
  char Char114;
  std::int32_t Long115;
  std::int32_t Long119;
  std::uint8_t Reserved123[7];
  float Real130;
  PString<12> Text134;
  float Real147;
  PString<12> Text151;
  PString<12> Text164;
  std::uint8_t Reserved177[8];
  float Real185;
  float Real189;
};
// Settings section 6, kept with its defaults.
struct ParSection6 {
  float Real0;
  float Real4;
  float Real8;
};
struct ParSection17Group {
  std::int16_t Value;
  std::uint8_t Count;
};

// Settings section 17, kept with its defaults.
struct ParSection17 {
  std::uint8_t Reserved0[18];
  std::uint8_t Byte18;
  ParSection17Group Groups[9];
  char Char46;
  char Char47;
  char Char48;
};
// Settings section 18, kept with its defaults.
struct ParSection18 {
  std::uint8_t Byte0;
  std::uint8_t Reserved1;
  std::uint8_t Byte2;
  float Real3;
  float Real7;
  float Real11;
  std::uint8_t Reserved15[41];
  std::uint8_t Byte56;
  float Real57;
  float Real61;
  float Real65;
  std::uint8_t Reserved69[41];
  std::uint8_t Byte110;
  float Real111;
  float Real115;
  float Real119;
  std::uint8_t Reserved123[4];
  float Real127;
  std::uint8_t Reserved131[33];
  std::uint8_t Byte164;
  float Real165;
  float Real169;
  float Real173;
  float Real177;
  float Real181;
  std::uint8_t Reserved185[32];
};
// Settings section 19, kept with its defaults.
struct ParSection19 {
  std::uint8_t Flags[51];
};
// Settings section 24, kept with its defaults.
struct ParSection24 {
  float Real0;
  float Real4;
  float Real8;
  float Real12;
  float Real16;
  float Real20;
  std::uint8_t Reserved24[4];
  std::uint8_t Byte28;
  std::uint8_t Reserved29[3];
  char Char32;
  std::uint8_t Byte33;
};
// Settings section 27, kept with its defaults.
struct ParSection27 {
  float Real0;
  float Real4;
  float Real8;
  std::int16_t Word12;
  std::uint8_t Reserved14[4];
  float Real18;
  float Real22;
  std::uint8_t Reserved26[258];
  float Real284;
  float Real288;
  char Char292;
  char Char293;
  std::int16_t Word294;
  std::int16_t Word296;
  std::uint8_t Reserved298[4];
  float Real302;
  std::uint8_t Reserved306[11];
  float Real317;
  float Real321;
  std::uint8_t Reserved325[2];
  float Real327;
  float Real331;
  float Real335;
  std::uint8_t Reserved339[2];
};
// Settings section 28, kept with its defaults.
struct ParSection28 {
  PString<255> Text0;
  std::uint8_t Byte256;
  std::uint8_t Byte257;
  std::uint8_t Byte258;
  float Real259;
  float Real263;
  std::uint8_t Reserved267[4];
  float Real271;
  float Real275;
  float Real279;
  float Real283;
};
// Settings section 29, kept with its defaults.
struct ParSection29 {
  char Char0;
  char Char1;
  float Real2;
  float Real6;
  char Char10;
  float Real11;
  float Real15;
  std::uint8_t Reserved19[4];
};
// Settings section 30, kept with its defaults.
struct ParSection30 {
  std::uint8_t Reserved0[2];
  std::int16_t Word2;
  std::int16_t Word4;
  std::uint8_t Reserved6[4];
  float Real10;
  float Real14;
  float Real18;
};
// Settings section 31, kept with its defaults.
struct ParSection31 {
  std::int16_t Word0;
  float Real2;
  char Char6;
};
// Settings section 32, kept with its defaults.
struct ParSection32 {
  std::uint8_t Reserved0[6];
  std::int16_t Word6;
  std::int16_t Word8;
  std::int16_t Word10;
  std::int16_t Word12;
  std::uint8_t Reserved14[4];
  float Real18;
  float Real22;
  std::int16_t Word26;
  char Char28;
  float Real29;
  std::uint8_t Reserved33[4];
  std::uint8_t Byte37;
  std::uint8_t Byte38;
  std::uint8_t Byte39;
  std::int16_t Word40;
  std::uint8_t Reserved42[4];
  char Char46;
  std::uint8_t Reserved47[17];
  std::int16_t Word64;
  float Real66;
  std::uint8_t Byte70;
};
// Settings section 33, kept with its defaults.
struct ParSection33 {
  float Real0;
  float Real4;
  std::uint8_t Reserved8;
  float Real9;
  float Real13;
  std::uint8_t Reserved17;
  float Real18;
  float Real22;
  std::int16_t Word26;
  std::uint8_t Reserved28[8];
  std::int16_t Word36;
  std::uint8_t Reserved38[6];
  float Real44;
  float Real48;
  PString<12> Text52;
  char Char65;
  float Real66;
  char Char70;
  float Real71;
  std::uint8_t Reserved75[8];
  float Real83;
  std::uint8_t Byte87;
  std::uint8_t Reserved88[8];
  char Char96;
  float Real97;
  std::uint8_t Reserved101[103];
  std::uint8_t Byte204;
  char Char205;
};
// Settings section 35, kept with its defaults.
struct ParSection35 {
  float Real0;
  float Real4;
  float Real8;
  float Real12;
  float Real16;
  std::uint8_t Reserved20[4];
  float Real24;
  std::uint8_t Reserved28[4];
  float Real32;
  std::uint8_t Byte36;
  std::int16_t Word37;
  float Real39;
  std::int16_t Word43;
  std::uint8_t Reserved45[2];
  float Real47;
  float Real51;
  float Real55;
  float Real59;
  float Real63;
};
// Settings section 36, kept with its defaults.
struct ParSection36 {
  float Real0;
  float Real4;
  std::uint8_t Byte8;
  char Char9;
  std::uint8_t Reserved10[2];
};
// Settings sections 40 and 41: zeros.
struct ParBlankSection512 {
  std::uint8_t Reserved[512];
};
// Settings section 43, kept with its defaults.
struct ParSection43 {
  std::int16_t Words[11];
  char Letters[11];
  float Angles[11];
  std::uint8_t Reserved77[4];
};
// Settings section 45, kept with its defaults.
struct ParSection45 {
  std::uint8_t Reserved0[10];
  float Real10;
  float Real14;
  float Real18;
  float Real22;
  std::uint8_t Reserved26[8];
  float Real34;
  float Real38;
  std::uint8_t Reserved42[4];
  float Real46;
  float Real50;
  float Real54;
  std::uint8_t Reserved58[4];
  float Real62;
  float Real66;
  float Real70;
  std::uint8_t Reserved74[257];
  std::uint8_t Byte331;
  float Real332;
  std::uint8_t Reserved336[4];
  float Real340;
  float Real344;
  std::uint8_t Reserved348[4];
  float Real352;
  std::uint8_t Reserved356[4];
  float Real360;
  float Real364;
  std::uint8_t Reserved368[4];
  float Real372;
  std::uint8_t Reserved376[4];
  float Real380;
  std::uint8_t Reserved384[4];
  float Real388;
  std::uint8_t Reserved392[4];
  float Real396;
  float Real400;
  std::uint8_t Reserved404[12];
  float Real416;
};
// Settings section 46: reserved, zeros.
struct ParSection46 {
  std::uint8_t Reserved[262];
};
// Settings section 47, kept with its defaults.
struct ParSection47 {
  std::uint8_t Byte0;
  std::uint8_t Byte1;
  std::uint8_t Byte2;
  std::uint8_t Byte3;
  std::uint8_t Byte4;
  std::uint8_t Byte5;
  std::uint8_t Byte6;
  std::uint8_t Byte7;
  std::uint8_t Byte8;
  std::uint8_t Byte9;
  std::uint8_t Byte10;
};
// Settings section 52, kept with its defaults.
struct ParSection52 {
  std::uint8_t Reserved0[516];
  std::uint8_t Byte516;
};
// Settings section 53, kept with its defaults.
struct ParSection53 {
  std::uint8_t Reserved0[260];
  std::uint8_t Byte260;
};
// Settings section 54, kept with its defaults.
struct ParSection54 {
  float Real0;
  std::uint8_t Reserved4[5];
  std::uint8_t Byte9;
};
// Settings section 55, kept with its defaults.
struct ParSection55 {
  std::int16_t Word0;
  std::int16_t Word2;
  float Real4;
};
// Settings section 57, kept with its defaults.
struct ParSection57 {
  std::uint8_t Byte0;
  std::uint8_t Reserved1[8];
  float Real9;
  float Real13;
  std::uint8_t Reserved17[4];
  float Real21;
  std::uint8_t Byte25;
  float Real26;
  float Real30;
  float Real34;
  float Real38;
};
// Settings section 59, kept with its defaults.
struct ParSection59 {
  float Real0;
  float Real4;
  float Real8;
  std::uint8_t Byte12;
  std::uint8_t Reserved13[12];
};
// Settings section 60, kept with its defaults.
struct ParSection60 {
  char Char0;
  float Real1;
  std::uint8_t Byte5;
  char Char6;
  std::uint8_t Byte7;
  float Real8;
  float Real12;
  std::uint8_t Reserved16[2];
};
// Settings section 62, kept with its defaults.
struct ParSection62 {
  float Real0;
  float Real4;
  std::uint8_t Reserved8[4];
  std::uint8_t Byte12;
  std::uint8_t Byte13;
  std::uint8_t Byte14;
};
// Settings section 63, kept with its defaults.
struct ParSection63 {
  std::uint8_t Reserved0[4];
  float Real4;
  float Real8;
  std::uint8_t Byte12;
  std::uint8_t Byte13;
  std::uint8_t Byte14;
  std::uint8_t Reserved15[2];
};
struct ParSection65Entry {
  std::uint8_t Reserved0[6];
  PString<4> Name;
  std::uint8_t Reserved11[36];
};

// Settings section 65, kept with its defaults.
struct ParSection65 {
  ParSection65Entry Entries[10];
};
// Settings section 66, kept with its defaults.
struct ParSection66 {
  float Real0;
  float Real4;
  float Real8;
  float Real12;
  std::uint8_t Reserved16[8];
  std::uint8_t Byte24;
  std::uint8_t Byte25;
};
// Settings section 68, kept with its defaults.
struct ParSection68 {
  float Real0;
  float Real4;
  float Real8;
  float Real12;
  float Real16;
  float Real20;
  PString<12> Text24;
  std::uint8_t Reserved37[28];
  std::int32_t Long65;
  float Real69;
  char Char73;
  std::uint8_t Reserved74[8];
  std::int32_t Long82;
  std::int32_t Long86;
  std::uint8_t Reserved90[16];
  float Real106;
  float Real110;
  float Real114;
  float Real118;
  float Real122;
  float Real126;
  float Real130;
  float Real134;
  std::uint8_t Reserved138[2];
  std::int16_t Word140;
  std::int32_t Long142;
  std::uint8_t Reserved146[8];
  std::int16_t Word154;
  std::int16_t Word156;
  std::int16_t Word158;
  std::int16_t Word160;
};
// Settings section 70, kept with its defaults: an engraving tool with its own
// cutting values.
struct ParSection70 {
  std::int16_t Word0;
  std::uint8_t Reserved2[4];
  float Real6;
  std::int16_t Word10;
  float Real12;
  std::int16_t Word16;
  char Char18;
  char Char19;
  ToolRecord Tool;
};
// Settings section 76, kept with its defaults.
struct ParSection76 {
  std::int32_t Long0;
  std::int16_t Word4;
  std::int16_t Word6;
  std::int16_t Word8;
  std::int32_t Long10;
  float Real14;
};
// Settings section 77, kept with its defaults.
struct ParSection77 {
  PString<255> Text0;
  std::uint8_t Reserved256[65];
  std::uint8_t Byte321;
  std::int32_t Long322;
  std::int32_t Long326;
  std::int32_t Long330;
  std::int32_t Long334;
  PString<3> Text338;
  std::int16_t Word342;
};
// Settings section 78, kept with its defaults.
struct ParSection78 {
  std::uint8_t Reserved0[2];
  std::int16_t Word2;
  std::int16_t Word4;
  float Real6;
};
// Settings section 79, kept with its defaults.
struct ParSection79 {
  std::uint8_t Reserved0[2];
  char Char2;
  char Char3;
  std::int16_t Word4;
  float Real6;
  std::int16_t Word10;
  std::uint8_t Reserved12[4];
  float Real16;
  char Char20;
  std::int16_t Word21;
  std::uint8_t Reserved23[8];
  float Real31;
  std::uint8_t Byte35;
  float Real36;
  std::int16_t Word40;
  std::uint8_t Reserved42[2];
  std::int16_t Word44;
  std::uint8_t Reserved46[2];
  float Real48;
  std::int16_t Word52;
  float Real54;
  float Real58;
  float Real62;
  std::int16_t Word66;
  float Reals68[17];
  float Real136;
  std::int16_t Word140;
  float Real142;
  float Real146;
};
#pragma pack(pop)

static_assert(sizeof(ParSection4) == 193);
static_assert(offsetof(ParSection4, Real0) == 0);
static_assert(offsetof(ParSection4, Char4) == 4);
static_assert(offsetof(ParSection4, Char5) == 5);
static_assert(offsetof(ParSection4, Char6) == 6);
static_assert(offsetof(ParSection4, Char7) == 7);
static_assert(offsetof(ParSection4, Byte8) == 8);
static_assert(offsetof(ParSection4, Real17) == 17);
static_assert(offsetof(ParSection4, Char25) == 25);
static_assert(offsetof(ParSection4, Real26) == 26);
static_assert(offsetof(ParSection4, Real30) == 30);
static_assert(offsetof(ParSection4, Char38) == 38);
static_assert(offsetof(ParSection4, Real39) == 39);
static_assert(offsetof(ParSection4, Real43) == 43);
static_assert(offsetof(ParSection4, Byte51) == 51);
static_assert(offsetof(ParSection4, Char52) == 52);
static_assert(offsetof(ParSection4, Real53) == 53);
static_assert(offsetof(ParSection4, Real57) == 57);
static_assert(offsetof(ParSection4, Byte65) == 65);
static_assert(offsetof(ParSection4, Char66) == 66);
static_assert(offsetof(ParSection4, Real67) == 67);
static_assert(offsetof(ParSection4, Real71) == 71);
static_assert(offsetof(ParSection4, Byte79) == 79);
static_assert(offsetof(ParSection4, Char80) == 80);
static_assert(offsetof(ParSection4, Real85) == 85);
static_assert(offsetof(ParSection4, Byte93) == 93);
static_assert(offsetof(ParSection4, Char94) == 94);
static_assert(offsetof(ParSection4, Real99) == 99);
static_assert(offsetof(ParSection4, Byte107) == 107);
static_assert(offsetof(ParSection4, Char108) == 108);
static_assert(offsetof(ParSection4, Real109) == 109);
static_assert(offsetof(ParSection4, Char113) == 113);
static_assert(offsetof(ParSection4, Char114) == 114);
static_assert(offsetof(ParSection4, Long115) == 115);
static_assert(offsetof(ParSection4, Long119) == 119);
static_assert(offsetof(ParSection4, Real130) == 130);
static_assert(offsetof(ParSection4, Text134) == 134);
static_assert(offsetof(ParSection4, Real147) == 147);
static_assert(offsetof(ParSection4, Text151) == 151);
static_assert(offsetof(ParSection4, Text164) == 164);
static_assert(offsetof(ParSection4, Real185) == 185);
static_assert(offsetof(ParSection4, Real189) == 189);
static_assert(sizeof(ParSection6) == 12);
static_assert(offsetof(ParSection6, Real0) == 0);
static_assert(offsetof(ParSection6, Real4) == 4);
static_assert(offsetof(ParSection6, Real8) == 8);
static_assert(sizeof(ParSection17) == 49);
static_assert(offsetof(ParSection17, Byte18) == 18);
static_assert(offsetof(ParSection17, Groups) == 19);
static_assert(offsetof(ParSection17, Char46) == 46);
static_assert(offsetof(ParSection17, Char47) == 47);
static_assert(offsetof(ParSection17, Char48) == 48);
static_assert(sizeof(ParSection18) == 217);
static_assert(offsetof(ParSection18, Byte0) == 0);
static_assert(offsetof(ParSection18, Byte2) == 2);
static_assert(offsetof(ParSection18, Real3) == 3);
static_assert(offsetof(ParSection18, Real7) == 7);
static_assert(offsetof(ParSection18, Real11) == 11);
static_assert(offsetof(ParSection18, Byte56) == 56);
static_assert(offsetof(ParSection18, Real57) == 57);
static_assert(offsetof(ParSection18, Real61) == 61);
static_assert(offsetof(ParSection18, Real65) == 65);
static_assert(offsetof(ParSection18, Byte110) == 110);
static_assert(offsetof(ParSection18, Real111) == 111);
static_assert(offsetof(ParSection18, Real115) == 115);
static_assert(offsetof(ParSection18, Real119) == 119);
static_assert(offsetof(ParSection18, Real127) == 127);
static_assert(offsetof(ParSection18, Byte164) == 164);
static_assert(offsetof(ParSection18, Real165) == 165);
static_assert(offsetof(ParSection18, Real169) == 169);
static_assert(offsetof(ParSection18, Real173) == 173);
static_assert(offsetof(ParSection18, Real177) == 177);
static_assert(offsetof(ParSection18, Real181) == 181);
static_assert(sizeof(ParSection19) == 51);
static_assert(offsetof(ParSection19, Flags) == 0);
static_assert(sizeof(ParSection24) == 34);
static_assert(offsetof(ParSection24, Real0) == 0);
static_assert(offsetof(ParSection24, Real4) == 4);
static_assert(offsetof(ParSection24, Real8) == 8);
static_assert(offsetof(ParSection24, Real12) == 12);
static_assert(offsetof(ParSection24, Real16) == 16);
static_assert(offsetof(ParSection24, Real20) == 20);
static_assert(offsetof(ParSection24, Byte28) == 28);
static_assert(offsetof(ParSection24, Char32) == 32);
static_assert(offsetof(ParSection24, Byte33) == 33);
static_assert(sizeof(ParSection27) == 341);
static_assert(offsetof(ParSection27, Real0) == 0);
static_assert(offsetof(ParSection27, Real4) == 4);
static_assert(offsetof(ParSection27, Real8) == 8);
static_assert(offsetof(ParSection27, Word12) == 12);
static_assert(offsetof(ParSection27, Real18) == 18);
static_assert(offsetof(ParSection27, Real22) == 22);
static_assert(offsetof(ParSection27, Real284) == 284);
static_assert(offsetof(ParSection27, Real288) == 288);
static_assert(offsetof(ParSection27, Char292) == 292);
static_assert(offsetof(ParSection27, Char293) == 293);
static_assert(offsetof(ParSection27, Word294) == 294);
static_assert(offsetof(ParSection27, Word296) == 296);
static_assert(offsetof(ParSection27, Real302) == 302);
static_assert(offsetof(ParSection27, Real317) == 317);
static_assert(offsetof(ParSection27, Real321) == 321);
static_assert(offsetof(ParSection27, Real327) == 327);
static_assert(offsetof(ParSection27, Real331) == 331);
static_assert(offsetof(ParSection27, Real335) == 335);
static_assert(sizeof(ParSection28) == 287);
static_assert(offsetof(ParSection28, Text0) == 0);
static_assert(offsetof(ParSection28, Byte256) == 256);
static_assert(offsetof(ParSection28, Byte257) == 257);
static_assert(offsetof(ParSection28, Byte258) == 258);
static_assert(offsetof(ParSection28, Real259) == 259);
static_assert(offsetof(ParSection28, Real263) == 263);
static_assert(offsetof(ParSection28, Real271) == 271);
static_assert(offsetof(ParSection28, Real275) == 275);
static_assert(offsetof(ParSection28, Real279) == 279);
static_assert(offsetof(ParSection28, Real283) == 283);
static_assert(sizeof(ParSection29) == 23);
static_assert(offsetof(ParSection29, Char0) == 0);
static_assert(offsetof(ParSection29, Char1) == 1);
static_assert(offsetof(ParSection29, Real2) == 2);
static_assert(offsetof(ParSection29, Real6) == 6);
static_assert(offsetof(ParSection29, Char10) == 10);
static_assert(offsetof(ParSection29, Real11) == 11);
static_assert(offsetof(ParSection29, Real15) == 15);
static_assert(sizeof(ParSection30) == 22);
static_assert(offsetof(ParSection30, Word2) == 2);
static_assert(offsetof(ParSection30, Word4) == 4);
static_assert(offsetof(ParSection30, Real10) == 10);
static_assert(offsetof(ParSection30, Real14) == 14);
static_assert(offsetof(ParSection30, Real18) == 18);
static_assert(sizeof(ParSection31) == 7);
static_assert(offsetof(ParSection31, Word0) == 0);
static_assert(offsetof(ParSection31, Real2) == 2);
static_assert(offsetof(ParSection31, Char6) == 6);
static_assert(sizeof(ParSection32) == 71);
static_assert(offsetof(ParSection32, Word6) == 6);
static_assert(offsetof(ParSection32, Word8) == 8);
static_assert(offsetof(ParSection32, Word10) == 10);
static_assert(offsetof(ParSection32, Word12) == 12);
static_assert(offsetof(ParSection32, Real18) == 18);
static_assert(offsetof(ParSection32, Real22) == 22);
static_assert(offsetof(ParSection32, Word26) == 26);
static_assert(offsetof(ParSection32, Char28) == 28);
static_assert(offsetof(ParSection32, Real29) == 29);
static_assert(offsetof(ParSection32, Byte37) == 37);
static_assert(offsetof(ParSection32, Byte38) == 38);
static_assert(offsetof(ParSection32, Byte39) == 39);
static_assert(offsetof(ParSection32, Word40) == 40);
static_assert(offsetof(ParSection32, Char46) == 46);
static_assert(offsetof(ParSection32, Word64) == 64);
static_assert(offsetof(ParSection32, Real66) == 66);
static_assert(offsetof(ParSection32, Byte70) == 70);
static_assert(sizeof(ParSection33) == 206);
static_assert(offsetof(ParSection33, Real0) == 0);
static_assert(offsetof(ParSection33, Real4) == 4);
static_assert(offsetof(ParSection33, Real9) == 9);
static_assert(offsetof(ParSection33, Real13) == 13);
static_assert(offsetof(ParSection33, Real18) == 18);
static_assert(offsetof(ParSection33, Real22) == 22);
static_assert(offsetof(ParSection33, Word26) == 26);
static_assert(offsetof(ParSection33, Word36) == 36);
static_assert(offsetof(ParSection33, Real44) == 44);
static_assert(offsetof(ParSection33, Real48) == 48);
static_assert(offsetof(ParSection33, Text52) == 52);
static_assert(offsetof(ParSection33, Char65) == 65);
static_assert(offsetof(ParSection33, Real66) == 66);
static_assert(offsetof(ParSection33, Char70) == 70);
static_assert(offsetof(ParSection33, Real71) == 71);
static_assert(offsetof(ParSection33, Real83) == 83);
static_assert(offsetof(ParSection33, Byte87) == 87);
static_assert(offsetof(ParSection33, Char96) == 96);
static_assert(offsetof(ParSection33, Real97) == 97);
static_assert(offsetof(ParSection33, Byte204) == 204);
static_assert(offsetof(ParSection33, Char205) == 205);
static_assert(sizeof(ParSection35) == 67);
static_assert(offsetof(ParSection35, Real0) == 0);
static_assert(offsetof(ParSection35, Real4) == 4);
static_assert(offsetof(ParSection35, Real8) == 8);
static_assert(offsetof(ParSection35, Real12) == 12);
static_assert(offsetof(ParSection35, Real16) == 16);
static_assert(offsetof(ParSection35, Real24) == 24);
static_assert(offsetof(ParSection35, Real32) == 32);
static_assert(offsetof(ParSection35, Byte36) == 36);
static_assert(offsetof(ParSection35, Word37) == 37);
static_assert(offsetof(ParSection35, Real39) == 39);
static_assert(offsetof(ParSection35, Word43) == 43);
static_assert(offsetof(ParSection35, Real47) == 47);
static_assert(offsetof(ParSection35, Real51) == 51);
static_assert(offsetof(ParSection35, Real55) == 55);
static_assert(offsetof(ParSection35, Real59) == 59);
static_assert(offsetof(ParSection35, Real63) == 63);
static_assert(sizeof(ParSection36) == 12);
static_assert(offsetof(ParSection36, Real0) == 0);
static_assert(offsetof(ParSection36, Real4) == 4);
static_assert(offsetof(ParSection36, Byte8) == 8);
static_assert(offsetof(ParSection36, Char9) == 9);
static_assert(sizeof(ParSection43) == 81);
static_assert(offsetof(ParSection43, Words) == 0);
static_assert(offsetof(ParSection43, Letters) == 22);
static_assert(offsetof(ParSection43, Angles) == 33);
static_assert(sizeof(ParSection45) == 420);
static_assert(offsetof(ParSection45, Real10) == 10);
static_assert(offsetof(ParSection45, Real14) == 14);
static_assert(offsetof(ParSection45, Real18) == 18);
static_assert(offsetof(ParSection45, Real22) == 22);
static_assert(offsetof(ParSection45, Real34) == 34);
static_assert(offsetof(ParSection45, Real38) == 38);
static_assert(offsetof(ParSection45, Real46) == 46);
static_assert(offsetof(ParSection45, Real50) == 50);
static_assert(offsetof(ParSection45, Real54) == 54);
static_assert(offsetof(ParSection45, Real62) == 62);
static_assert(offsetof(ParSection45, Real66) == 66);
static_assert(offsetof(ParSection45, Real70) == 70);
static_assert(offsetof(ParSection45, Byte331) == 331);
static_assert(offsetof(ParSection45, Real332) == 332);
static_assert(offsetof(ParSection45, Real340) == 340);
static_assert(offsetof(ParSection45, Real344) == 344);
static_assert(offsetof(ParSection45, Real352) == 352);
static_assert(offsetof(ParSection45, Real360) == 360);
static_assert(offsetof(ParSection45, Real364) == 364);
static_assert(offsetof(ParSection45, Real372) == 372);
static_assert(offsetof(ParSection45, Real380) == 380);
static_assert(offsetof(ParSection45, Real388) == 388);
static_assert(offsetof(ParSection45, Real396) == 396);
static_assert(offsetof(ParSection45, Real400) == 400);
static_assert(offsetof(ParSection45, Real416) == 416);
static_assert(sizeof(ParSection47) == 11);
static_assert(offsetof(ParSection47, Byte0) == 0);
static_assert(offsetof(ParSection47, Byte1) == 1);
static_assert(offsetof(ParSection47, Byte2) == 2);
static_assert(offsetof(ParSection47, Byte3) == 3);
static_assert(offsetof(ParSection47, Byte4) == 4);
static_assert(offsetof(ParSection47, Byte5) == 5);
static_assert(offsetof(ParSection47, Byte6) == 6);
static_assert(offsetof(ParSection47, Byte7) == 7);
static_assert(offsetof(ParSection47, Byte8) == 8);
static_assert(offsetof(ParSection47, Byte9) == 9);
static_assert(offsetof(ParSection47, Byte10) == 10);
static_assert(sizeof(ParSection52) == 517);
static_assert(offsetof(ParSection52, Byte516) == 516);
static_assert(sizeof(ParSection53) == 261);
static_assert(offsetof(ParSection53, Byte260) == 260);
static_assert(sizeof(ParSection54) == 10);
static_assert(offsetof(ParSection54, Real0) == 0);
static_assert(offsetof(ParSection54, Byte9) == 9);
static_assert(sizeof(ParSection55) == 8);
static_assert(offsetof(ParSection55, Word0) == 0);
static_assert(offsetof(ParSection55, Word2) == 2);
static_assert(offsetof(ParSection55, Real4) == 4);
static_assert(sizeof(ParSection57) == 42);
static_assert(offsetof(ParSection57, Byte0) == 0);
static_assert(offsetof(ParSection57, Real9) == 9);
static_assert(offsetof(ParSection57, Real13) == 13);
static_assert(offsetof(ParSection57, Real21) == 21);
static_assert(offsetof(ParSection57, Byte25) == 25);
static_assert(offsetof(ParSection57, Real26) == 26);
static_assert(offsetof(ParSection57, Real30) == 30);
static_assert(offsetof(ParSection57, Real34) == 34);
static_assert(offsetof(ParSection57, Real38) == 38);
static_assert(sizeof(ParSection59) == 25);
static_assert(offsetof(ParSection59, Real0) == 0);
static_assert(offsetof(ParSection59, Real4) == 4);
static_assert(offsetof(ParSection59, Real8) == 8);
static_assert(offsetof(ParSection59, Byte12) == 12);
static_assert(sizeof(ParSection60) == 18);
static_assert(offsetof(ParSection60, Char0) == 0);
static_assert(offsetof(ParSection60, Real1) == 1);
static_assert(offsetof(ParSection60, Byte5) == 5);
static_assert(offsetof(ParSection60, Char6) == 6);
static_assert(offsetof(ParSection60, Byte7) == 7);
static_assert(offsetof(ParSection60, Real8) == 8);
static_assert(offsetof(ParSection60, Real12) == 12);
static_assert(sizeof(ParSection62) == 15);
static_assert(offsetof(ParSection62, Real0) == 0);
static_assert(offsetof(ParSection62, Real4) == 4);
static_assert(offsetof(ParSection62, Byte12) == 12);
static_assert(offsetof(ParSection62, Byte13) == 13);
static_assert(offsetof(ParSection62, Byte14) == 14);
static_assert(sizeof(ParSection63) == 17);
static_assert(offsetof(ParSection63, Real4) == 4);
static_assert(offsetof(ParSection63, Real8) == 8);
static_assert(offsetof(ParSection63, Byte12) == 12);
static_assert(offsetof(ParSection63, Byte13) == 13);
static_assert(offsetof(ParSection63, Byte14) == 14);
static_assert(sizeof(ParSection65) == 470);
static_assert(offsetof(ParSection65, Entries) == 0);
static_assert(sizeof(ParSection66) == 26);
static_assert(offsetof(ParSection66, Real0) == 0);
static_assert(offsetof(ParSection66, Real4) == 4);
static_assert(offsetof(ParSection66, Real8) == 8);
static_assert(offsetof(ParSection66, Real12) == 12);
static_assert(offsetof(ParSection66, Byte24) == 24);
static_assert(offsetof(ParSection66, Byte25) == 25);
static_assert(sizeof(ParSection68) == 162);
static_assert(offsetof(ParSection68, Real0) == 0);
static_assert(offsetof(ParSection68, Real4) == 4);
static_assert(offsetof(ParSection68, Real8) == 8);
static_assert(offsetof(ParSection68, Real12) == 12);
static_assert(offsetof(ParSection68, Real16) == 16);
static_assert(offsetof(ParSection68, Real20) == 20);
static_assert(offsetof(ParSection68, Text24) == 24);
static_assert(offsetof(ParSection68, Long65) == 65);
static_assert(offsetof(ParSection68, Real69) == 69);
static_assert(offsetof(ParSection68, Char73) == 73);
static_assert(offsetof(ParSection68, Long82) == 82);
static_assert(offsetof(ParSection68, Long86) == 86);
static_assert(offsetof(ParSection68, Real106) == 106);
static_assert(offsetof(ParSection68, Real110) == 110);
static_assert(offsetof(ParSection68, Real114) == 114);
static_assert(offsetof(ParSection68, Real118) == 118);
static_assert(offsetof(ParSection68, Real122) == 122);
static_assert(offsetof(ParSection68, Real126) == 126);
static_assert(offsetof(ParSection68, Real130) == 130);
static_assert(offsetof(ParSection68, Real134) == 134);
static_assert(offsetof(ParSection68, Word140) == 140);
static_assert(offsetof(ParSection68, Long142) == 142);
static_assert(offsetof(ParSection68, Word154) == 154);
static_assert(offsetof(ParSection68, Word156) == 156);
static_assert(offsetof(ParSection68, Word158) == 158);
static_assert(offsetof(ParSection68, Word160) == 160);
static_assert(sizeof(ParSection70) == 160);
static_assert(offsetof(ParSection70, Word0) == 0);
static_assert(offsetof(ParSection70, Real6) == 6);
static_assert(offsetof(ParSection70, Word10) == 10);
static_assert(offsetof(ParSection70, Real12) == 12);
static_assert(offsetof(ParSection70, Word16) == 16);
static_assert(offsetof(ParSection70, Char18) == 18);
static_assert(offsetof(ParSection70, Char19) == 19);
static_assert(offsetof(ParSection70, Tool) == 20);
static_assert(sizeof(ParSection76) == 18);
static_assert(offsetof(ParSection76, Long0) == 0);
static_assert(offsetof(ParSection76, Word4) == 4);
static_assert(offsetof(ParSection76, Word6) == 6);
static_assert(offsetof(ParSection76, Word8) == 8);
static_assert(offsetof(ParSection76, Long10) == 10);
static_assert(offsetof(ParSection76, Real14) == 14);
static_assert(sizeof(ParSection77) == 344);
static_assert(offsetof(ParSection77, Text0) == 0);
static_assert(offsetof(ParSection77, Byte321) == 321);
static_assert(offsetof(ParSection77, Long322) == 322);
static_assert(offsetof(ParSection77, Long326) == 326);
static_assert(offsetof(ParSection77, Long330) == 330);
static_assert(offsetof(ParSection77, Long334) == 334);
static_assert(offsetof(ParSection77, Text338) == 338);
static_assert(offsetof(ParSection77, Word342) == 342);
static_assert(sizeof(ParSection78) == 10);
static_assert(offsetof(ParSection78, Word2) == 2);
static_assert(offsetof(ParSection78, Word4) == 4);
static_assert(offsetof(ParSection78, Real6) == 6);
static_assert(sizeof(ParSection79) == 150);
static_assert(offsetof(ParSection79, Char2) == 2);
static_assert(offsetof(ParSection79, Char3) == 3);
static_assert(offsetof(ParSection79, Word4) == 4);
static_assert(offsetof(ParSection79, Real6) == 6);
static_assert(offsetof(ParSection79, Word10) == 10);
static_assert(offsetof(ParSection79, Real16) == 16);
static_assert(offsetof(ParSection79, Char20) == 20);
static_assert(offsetof(ParSection79, Word21) == 21);
static_assert(offsetof(ParSection79, Real31) == 31);
static_assert(offsetof(ParSection79, Byte35) == 35);
static_assert(offsetof(ParSection79, Real36) == 36);
static_assert(offsetof(ParSection79, Word40) == 40);
static_assert(offsetof(ParSection79, Word44) == 44);
static_assert(offsetof(ParSection79, Real48) == 48);
static_assert(offsetof(ParSection79, Word52) == 52);
static_assert(offsetof(ParSection79, Real54) == 54);
static_assert(offsetof(ParSection79, Real58) == 58);
static_assert(offsetof(ParSection79, Real62) == 62);
static_assert(offsetof(ParSection79, Word66) == 66);
static_assert(offsetof(ParSection79, Reals68) == 68);
static_assert(offsetof(ParSection79, Real136) == 136);
static_assert(offsetof(ParSection79, Word140) == 140);
static_assert(offsetof(ParSection79, Real142) == 142);
static_assert(offsetof(ParSection79, Real146) == 146);
static_assert(sizeof(ParBlankSection512) == 512);
static_assert(sizeof(ParSection46) == 262);
static_assert(sizeof(ParSection17Group) == 3);
static_assert(sizeof(ParSection65Entry) == 47);
static_assert(offsetof(ParSection65Entry, Name) == 6);

// The defaults of a new settings image.
void Section4Defaults(ParSection4& s);
void Section6Defaults(ParSection6& s);
void Section17Defaults(ParSection17& s);
void Section18Defaults(ParSection18& s);
void Section19Defaults(ParSection19& s);
void Section24Defaults(ParSection24& s);
void Section27Defaults(ParSection27& s);
void Section28Defaults(ParSection28& s);
void Section29Defaults(ParSection29& s);
void Section30Defaults(ParSection30& s);
void Section31Defaults(ParSection31& s);
void Section32Defaults(ParSection32& s);
void Section33Defaults(ParSection33& s);
void Section35Defaults(ParSection35& s);
void Section36Defaults(ParSection36& s);
void Section43Defaults(ParSection43& s);
void Section45Defaults(ParSection45& s);
void Section47Defaults(ParSection47& s);
void Section52Defaults(ParSection52& s);
void Section53Defaults(ParSection53& s);
void Section54Defaults(ParSection54& s);
void Section55Defaults(ParSection55& s);
void Section57Defaults(ParSection57& s);
void Section59Defaults(ParSection59& s);
void Section60Defaults(ParSection60& s);
void Section62Defaults(ParSection62& s);
void Section63Defaults(ParSection63& s);
void Section65Defaults(ParSection65& s);
void Section66Defaults(ParSection66& s);
void Section68Defaults(ParSection68& s);
void Section70Defaults(ParSection70& s);
void Section76Defaults(ParSection76& s);
void Section77Defaults(ParSection77& s, const std::string& folder);
void Section78Defaults(ParSection78& s);
void Section79Defaults(ParSection79& s);

}  // namespace pelo
