/*
 * Writes the parts of a plotter job that differ from device to device: the opening commands,
 * speeds, tool changes and closing commands. The routines pick their text by the device number and
 * send it through HpglWriteLine or HpglEmit. They share the HpglJob, where currentTool, speedSent
 * and spindleSpeedSent record what was last set, so that unchanged values can be skipped.
 * HpglStartBlock has to come first, because for several devices it sets the currentTool that
 * HpglToolChange compares with. HpglEndBlock works from the last position and the park position in
 * the settings.
 */
#include <algorithm>
#include <cmath>

#include "formats/hpgl_device_settings.h"
#include "formats/hpgl_dialects.h"
#include "platform/number_format.h"
#include "platform/settings_image.h"

namespace pelo {
namespace {

// A value of a damaged path header (not a number, infinite) is written as 0.
std::string Decimals(float v, int decimals) {
  return RealToStr(0, decimals, std::isfinite(v) ? v : 0.0f);
}

std::string TrimmedRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// Speed d of devices 6 and 15: a tenth of the speed in m/s, 0.2 to 5.
float ZuendSpeed(float v) {
  float d = v / 0.6f;
  // The negated test also turns NaN into 0.2. A v of 1.5 gives 2.5, 0.06 gives 0.1 and is raised
  // to 0.2, and 6 gives 10 and is cut to 5.
  if (!(d >= 0.2f)) d = 0.2f;
  if (d > 5.0f) d = 5.0f;
  return d;
}

void Lift(HpglJob& j) {
  // The move repeats the last x and y, so only the height changes. While lastKind is 0 there is no
  // earlier position to lift from, and nothing is written.
  if (j.lastKind != 0) HpglMoveTo(j, kPathMove, j.lastX, j.lastY, -j.safeHeight);
}

HpglText ToolLine(std::string_view prefix, std::int16_t t, std::string_view suffix) {
  HpglText line(prefix);
  line.rounded(t).add(suffix);
  return line;
}

// Devices 8 and 16 keep the spindle between 8000 and 30000 1/min.
void RolandSpindle(HpglJob& j, std::string_view prefix) {
  // The limits are applied to the job's own speed, not to a copy. A speed of 5000 is written once
  // as 8000, and the next call finds both fields at 8000 and writes nothing unless the speed was
  // set anew.
  if (j.spindleSpeed == j.spindleSpeedSent) return;
  if (!(j.spindleSpeed >= 8000.0f)) j.spindleSpeed = 8000.0f;
  if (j.spindleSpeed > 30000.0f) j.spindleSpeed = 30000.0f;
  HpglWriteLine(j, std::string(prefix) + Decimals(j.spindleSpeed, 0));
  j.spindleSpeedSent = j.spindleSpeed;
}

// Called by HpglToolChange only when t differs from currentTool. Besides writing the change, a
// case prepares the job for what follows: firstDraw marks the next drawing move as the first one,
// and a speedSent of 0 makes the next nonzero speed be written again even if it is the same as
// before.
void ToolChangeWhenChanged(HpglJob& j, std::int16_t t) {
  const ParPlotter& s = j.settings;
  switch (j.device) {
    case -1:
      j.currentTool = t;
      HpglWriteLine(j, ToolLine("SP", t, ";"));
      break;
    case 1:
      j.currentTool = t;
      HpglMoveTo(j, kPathMove, j.lastX, j.lastY, 0);
      HpglWriteLine(j, "N;");
      j.firstDraw = true;
      j.speedSent = 0;
      break;
    case 2: {
      j.currentTool = t;
      HpglText line("PU;SW1;ZS1;");
      line.units(j.cutHeight, j.res).add(";SP1;");
      HpglWriteLine(j, line);
      // The line just written begins with PU, so the job records a move as its last kind, as the
      // start block of this device does.
      j.lastKind = kPathMove;
      break;
    }
    case 3:
      j.currentTool = t;
      Lift(j);
      HpglWriteLine(j, ToolLine("SP", t, ";"));
      j.firstDraw = true;
      j.speedSent = 0;
      break;
    case 5:
      j.currentTool = t;
      HpglEmit(j, "W0,S0,");
      HpglEmit(j, "D" + j.toolName + ",");
      HpglEmit(j, "T,");
      HpglEmit(j, "S1,");
      j.firstDraw = true;
      break;
    case 6:
      j.currentTool = t;
      if (s.ZuendMLineOption == 'J') HpglWriteLine(j, "ZT0;NR;ZT1;VF16.6;");
      j.speedSent = 0;
      break;
    case 7:
      j.currentTool = t;
      Lift(j);
      HpglWriteLine(j, ToolLine("!MC0;SP", t, ";!MC1;"));
      j.firstDraw = true;
      break;
    case 8:
      HpglWriteLine(j, "!MC 0");
      HpglWriteLine(j, "!ZM 0");
      HpglWriteLine(j, "!NR");
      HpglWriteLine(j, "!MC 1");
      j.firstDraw = true;
      j.currentTool = t;
      break;
    case 9: {
      j.currentTool = t;
      Lift(j);
      // The trimmed name goes back into the job. A name of blanks only becomes empty and is
      // written as "TCInsert Tool;".
      j.toolName = TrimmedRight(j.toolName);
      if (s.MultiCamOption == 'J') {
        HpglWriteLine(j, ToolLine("SP", t, ";"));
      } else {
        HpglWriteLine(j, "SP1;");
        HpglWriteLine(j, "TCInsert " + (j.toolName.empty() ? "Tool" : j.toolName) + ";");
      }
      HpglText line("ZO100,");
      line.rounded(j.spindleSpeed).add(';');
      HpglWriteLine(j, line);
      j.toolChangePending = true;
      j.firstDraw = true;
      break;
    }
    case 10:
      // The start block sets currentTool to -1, so the first change skips these closing commands;
      // they are written only when a numbered tool was in use.
      if (j.currentTool > 0) {
        HpglWriteLine(j, "RVS0;");
        if (s.OptionB == 'J') HpglWriteLine(j, "OS2,0;");
        HpglWriteLine(j, "OS3,0;");
      }
      j.currentTool = t;
      HpglWriteLine(j, ToolLine("T", t, ";"));
      j.toolChangePending = true;
      j.firstDraw = true;
      HpglToolCommentLine(j);
      break;
    case 11:
      j.currentTool = t;
      HpglWriteLine(j, ToolLine("SP", t, ";"));
      j.firstDraw = true;
      break;
    case 12:
      j.currentTool = t;
      HpglWriteLine(j, ToolLine("SP", t, ";"));
      // This line already carries the feed as VS, so speedSent is set to feedXY below and
      // HpglSetSpeed does not repeat it. The plunge depth goes out times 100: 1.5 is passed on as
      // 150.
      HpglWriteLine(j, "VS" + Decimals(SpeedMmPerSecond(j.feedXY), 0) + ";!VZ" +
                           Decimals(SpeedMmPerSecond(j.plungeFeed), 0) + ";!PZ" +
                           FormatTrimmedReal(double(j.plungeDepth) * 100.0) + ";");
      j.speedSent = j.feedXY;
      break;
    case 13:
      // Unlike devices 10, 15 and 17, tool number 0 also counts as a tool in use here; only the -1
      // of the start block skips the two lines.
      if (j.currentTool >= 0) {
        HpglWriteLine(j, "! 0");
        HpglWriteLine(j, "!NR");
      }
      j.currentTool = t;
      HpglWriteLine(j, ToolLine("! ", t, ""));
      j.speedSent = j.feedXY;
      break;
    case 14:
      // The flag, not the tool number, tells whether a tool came before, so the first change
      // writes no NR.
      if (j.notFirstTool) HpglWriteLine(j, "NR;");
      j.notFirstTool = true;
      j.currentTool = t;
      j.speedSent = j.feedXY;
      break;
    case 15: {
      if (j.currentTool > 0) HpglWriteLine(j, "ZT0;");
      j.currentTool = t;
      HpglWriteLine(j, ToolLine("SP", t, ";"));
      HpglWriteLine(j, "ZT1;");
      j.speedSent = 0;
      HpglWriteLine(j, ToolLine("SD", s.ValueD, ";"));
      break;
    }
    case 16:
      HpglWriteLine(j, "!MC 0");
      HpglWriteLine(j, "^PU");
      HpglWriteLine(j, "!NR");
      HpglWriteLine(j, "!MC 1");
      j.firstDraw = true;
      j.currentTool = t;
      break;
    case 17:
      if (j.currentTool > 0) {
        HpglWriteLine(j, "RVS0;");
        HpglWriteLine(j, "OS2,0;");
      }
      j.currentTool = t;
      HpglWriteLine(j, ToolLine("T", t, ";"));
      j.toolChangePending = true;
      j.firstDraw = true;
      HpglToolCommentLine(j);
      HpglWriteLine(j, "GA0,0;");
      break;
    default:
      break;
  }
}

void PortatecToolChange(HpglJob& j, std::int16_t t) {
  // The spindle speed is part of the RS command, so a new speed with the same tool has to write
  // the whole change again. This is why device 4 does not go through the plain comparison of tool
  // numbers.
  if (t == j.currentTool && j.spindleSpeed == j.spindleSpeedSent) return;
  // A ToolChangeMode other than 1 or 2 writes no BT command.
  if (j.settings.ToolChangeMode == 1) HpglWriteLine(j, ToolLine("BT", t, ",1,0;"));
  if (j.settings.ToolChangeMode == 2) HpglWriteLine(j, ToolLine("BT", t, ",5,0;"));
  j.currentTool = t;
  Lift(j);
  HpglText line("E3;RS");
  line.rounded(t).add(j.sep).add(Decimals(j.spindleSpeed, 0)).add(";I3;");
  HpglWriteLine(j, line);
  j.spindleSpeedSent = j.spindleSpeed;
  j.firstDraw = true;
}

}  // namespace

void HpglStartBlock(HpglJob& j) {
  const ParPlotter& s = j.settings;
  switch (j.device) {
    case -1:
      HpglWriteLine(j, "IN;PA;");
      break;
    case 0:
      HpglWriteLine(j, ";IN;MC1;");
      break;
    case 1:
    case 3:
      HpglWriteLine(j, "PA;");
      break;
    case 2:
      HpglWriteLine(j, "IN;PU;MC1;");
      j.lastKind = kPathMove;
      break;
    case 4: {
      std::string needle;
      // Choices 1 to 10 stand for n - 2: 1 gives NS-1, 3 gives NS1 and 10 gives NS8. Choice 11
      // gives NS100, and a value outside 1 to 11 leaves the command out.
      const int n = s.NeedleChoice;
      if (n == 1) needle = "NS-1;";
      if (n == 2) needle = "NS0;";
      if (n >= 3 && n <= 10) needle = "NS" + std::to_string(n - 2) + ";";
      if (n == 11) needle = "NS100;";
      std::string bits;
      // OptionA counts 1 and OptionB 2, so the value lies between 0 and 3; with both set to 'J' it
      // is 3.
      NibbleToBinaryText(
          static_cast<std::uint8_t>((s.OptionA == 'J' ? 1 : 0) + (s.OptionB == 'J' ? 2 : 0)), bits);
      HpglWriteLine(j, "IN5000;KO2;" + needle + "@E;I3;SM0010;SS" + bits + ";");
      break;
    }
    case 5: {
      HpglText line(":P");
      line.units(j.flyHeight, j.res).add(',').units(j.plungeDepth, j.res).add(',');
      // Speeds are written times 100, so 20 mm/s becomes 2000. The plunge feed and the feed have
      // separate fields here, while HpglSetSpeed puts one speed into both.
      line.rounded(100.0 * SpeedMmPerSecond(j.plungeFeed)).add(",0,");
      line.rounded(100.0 * SpeedMmPerSecond(j.feedXY)).add(',');
      HpglEmit(j, line.view());
      j.lastKind = kPathMove;
      break;
    }
    case 6:
      HpglWriteLine(j, "PA;SP1;ZT1;VF16.6;");
      // The line above already selects tool 1 with SP1. Recording it keeps HpglToolChange from
      // writing a change when the job begins with tool 1.
      j.currentTool = 1;
      break;
    case 7:
      HpglWriteLine(j, "DF;IN;ZP0;IP;SC;IW;RO;VS;!MC1;");
      break;
    case 8:
      HpglWriteLine(j, "!MC 1");
      HpglWriteLine(j, "!RC 20000");
      j.currentTool = 1;
      break;
    case 9:
      HpglWriteLine(j, ";IN;ZZ1;PA;");
      break;
    case 10:
      // No tool has the number -1, so a first tool numbered 0 or 1 still counts as a change, while
      // the tests for a tool in use fail.
      j.currentTool = -1;
      break;
    case 11:
      for (const char* line : {"IN;", "PU;", "!MC1;", "!PZ0,100;", "!VZ5;"}) HpglWriteLine(j, line);
      j.lastKind = kPathMove;
      break;
    case 12:
      for (const char* line : {"IN;PA;", "!MC1;", "!DR 0;", "PU 0,0;", "VS0;"})
        HpglWriteLine(j, line);
      break;
    case 13:
      HpglWriteLine(j, "^DF");
      j.currentTool = -1;
      break;
    case 14:
      for (const char* line : {"IN;", "ZD0;", "PA;"}) HpglWriteLine(j, line);
      j.currentTool = -1;
      break;
    case 15: {
      HpglWriteLine(j, "DS1;");
      HpglWriteLine(j, "PA;PU;");
      HpglWriteLine(j, s.OptionC == 'J' ? "PB2,1;" : "PB2,0;");
      HpglWriteLine(j, s.OptionA == 'J' ? "PB4,1;" : "PB4,0;");
      HpglText line("AS");
      // The two decimal digits of ValueE are written as separate parameters: 23 gives "AS2,3;" and
      // 7 gives "AS0,7;".
      line.rounded(s.ValueE / 10).add(',').rounded(s.ValueE % 10).add(';');
      HpglWriteLine(j, line);
      break;
    }
    case 16:
      HpglWriteLine(j, "^IN;+^CS0;^CA0;^IW0,0,61000,40700;^PA;^PU;");
      HpglWriteLine(j, "!RC20000;!MC1;");
      HpglWriteLine(j, "!PZ0,4250;");
      // A job that begins with tool 1 writes no change block, but HpglToolChange still writes its
      // spindle speed, since that is compared separately.
      j.currentTool = 1;
      break;
    case 17:
      HpglWriteLine(j, "/" + HpglJobCommentText(1) + "\\;");
      HpglWriteLine(j, "/" + HpglJobCommentText(2) + "\\;");
      HpglWriteLine(j, "T10;");
      HpglWriteLine(j, "OS4,1;");
      j.currentTool = -1;
      break;
    default:
      break;
  }
}

void HpglSetSpeed(HpglJob& j, float v) {
  if (v == j.speedSent) return;
  // Recorded before the switch, so also for devices that have no speed command. The value kept is
  // the one passed in, before any limit or conversion, because the next call compares with that.
  j.speedSent = v;
  const float m = SpeedMmPerSecond(v);
  switch (j.device) {
    case -1:
      HpglWriteLine(j, "VS" + Decimals(v, 0) + ";");
      break;
    case 1:
    case 3:
      // The limits apply after the scaling: 2.5 gives 250, 20 would give 2000 and is cut to 1000,
      // and 0 is raised to 1.
      HpglWriteLine(j, "VS" + Decimals(std::clamp(100.0f * v, 1.0f, 1000.0f), 0) + ";");
      break;
    case 4:
      HpglWriteLine(j, "VS" + Decimals(m, 0) + ";");
      j.speedChanged = true;
      break;
    case 5: {
      HpglText line("P");
      line.units(j.flyHeight, j.res).add(',').units(j.plungeDepth, j.res).add(',');
      line.rounded(100.0 * m).add(",0,").rounded(100.0 * m).add(',');
      HpglEmit(j, line.view());
      break;
    }
    case 6:
      HpglWriteLine(j, "VW" + Decimals(ZuendSpeed(v), 1) + ";");
      break;
    case 7:
      HpglWriteLine(j, "VS" + Decimals(m, 3) + ";");
      HpglWriteLine(j, "!VZ" + Decimals(m, 3) + ";");
      break;
    case 8: {
      HpglText speed("V ");
      HpglWriteLine(j, speed.rounded(m));
      HpglText feed("F ");
      HpglWriteLine(j, feed.rounded(m));
      break;
    }
    case 9: {
      HpglText line("SF");
      HpglWriteLine(j, line.rounded(m).add(';'));
      break;
    }
    case 10:
    case 17: {
      HpglText line("VS");
      // Written in thousandths of a mm/s: 20 mm/s becomes 20000.
      HpglWriteLine(j, line.rounded(1000.0 * m).add(';'));
      break;
    }
    case 11:
      HpglWriteLine(j, "VS" + Decimals(m, 0));
      break;
    case 12:
      HpglWriteLine(j, "VS" + Decimals(m, 0) + ";");
      break;
    case 13:
      HpglWriteLine(j, "V " + Decimals(m, 0));
      break;
    case 14: {
      const std::string vision = Decimals(VisionSpeedValue(v), 0);
      HpglWriteLine(j, "VS" + vision);
      HpglWriteLine(j, "VZ" + vision);
      break;
    }
    case 15:
      HpglWriteLine(j, "VS" + Decimals(ZuendSpeed(v), 1) + ";");
      break;
    case 16: {
      HpglText speed("^VS");
      HpglWriteLine(j, speed.rounded(m));
      HpglText plunge("!VZ");
      HpglWriteLine(j, plunge.rounded(m));
      break;
    }
    default:
      break;
  }
}

// Device 4 has its own routine and leaves at once. For the others the change block depends on the
// tool number, but the lines after it are checked on every call, so a new spindle speed or depth
// reaches the file even when the tool stays the same.
void HpglToolChange(HpglJob& j, std::int16_t t) {
  if (j.device == 4) {
    PortatecToolChange(j, t);
    return;
  }
  if (t != j.currentTool) ToolChangeWhenChanged(j, t);
  if (j.device == 8) RolandSpindle(j, "!RC ");
  if (j.device == 16) RolandSpindle(j, "!RC");
  if (j.device == 15) {
    // Written on every call without a comparison, so the heights of a new path with the same tool
    // take effect.
    HpglText line("ZP");
    line.units(j.flyHeight, j.res).add(',').units(j.plungeDepth, j.res).add(';');
    HpglWriteLine(j, line);
  }
}

// Devices 10 and 17 call this right after their T command. The trimmed name is also stored back
// into the job's tool record.
void HpglToolCommentLine(HpglJob& j) {
  ToolRecord& t = j.tool;
  const std::string name = TrimmedRight(t.Name.str());
  t.Name.set(name);
  std::string line = "/T" + std::to_string(t.ChangeStation) + " FrS=" + Decimals(t.TipRadius, 3);
  // FrK is left out when the ball radius is 0 or less. The two feeds further on are multiplied by
  // 1000, so 1.2 appears as 1200.
  if (t.BallRadius > 0) line += " FrK=" + Decimals(t.BallRadius, 3);
  line += " FWi=" + Decimals(t.FlankAngle, 3) + " SnR=" + Decimals(t.ShankRadius, 3) +
          " FEt=" + Decimals(t.PlungeDepth, 3) +
          " VXY=" + FormatRoundedInt(double(t.FeedXY) * 1000.0) +
          " VEZ=" + FormatRoundedInt(double(t.PlungeFeed) * 1000.0) +
          " Spd=" + FormatRoundedInt(t.SpindleSpeed) + "  " + name + "\\;";
  HpglWriteLine(j, line);
}

// Works in two passes: the first switch writes the last moves, the second the closing commands, so
// most devices park before they are shut down. Devices 4, 5 and 8 appear only in the second, and
// devices 10 and 17 finish completely in the first.
void HpglEndBlock(HpglJob& j) {
  const ParPlotter& s = j.settings;
  switch (j.device) {
    case -1:
    case 0:
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
    case 9:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
      HpglParkMoves(j);
      break;
    case 10:
      // The tool rises at its last position before the commands that end the tool, and only then
      // travels to the park position at the same height.
      HpglMoveTo(j, kPathMove, j.lastX, j.lastY, -j.safeHeight);
      HpglWriteLine(j, "RVS0;");
      if (s.OptionB == 'J') HpglWriteLine(j, "OS2,0;");
      HpglWriteLine(j, "OS3,0;");
      HpglWriteLine(j, "T0;");
      HpglMoveTo(j, kPathMove, s.ParkX, s.ParkY, -j.safeHeight);
      break;
    case 11:
      HpglWriteLine(j, "!PZ0,1000;");
      break;
    case 17:
      for (const char* line : {"GV,,0;", "RVS0;", "OS2,0;", "T0;", "OS4,0;", "T20;"})
        HpglWriteLine(j, line);
      break;
    default:
      break;
  }
  switch (j.device) {
    case -1:
    case 9:
    case 12:
      HpglWriteLine(j, "SP0;");
      break;
    case 0:
    case 2:
      HpglWriteLine(j, "MC0");
      break;
    case 1:
    case 3:
    case 11:
      HpglWriteLine(j, "SP;");
      break;
    case 4: {
      HpglText line("E3;EJ");
      line.units(s.ParkX, j.res).add(j.sep).units(s.ParkY, j.res).add(';');
      HpglWriteLine(j, line);
      break;
    }
    case 5:
      // The literal is split after \x03 because a hex escape takes in every hex digit that
      // follows; joined, the D1 would become part of the character.
      HpglEmit(j,
               "\x03"
               "D1,1,0,P300,100,1500,0,800,B0,300,50,1500,0,800,100,O1,F0,0,X0,1,0,0,0,0,0,"
               "S10000,10000,;;;;;;;;;;;;;");
      break;
    case 6:
      HpglWriteLine(j, "ZT0;");
      break;
    case 7:
      HpglWriteLine(j, "!MC0;");
      break;
    case 8: {
      // Nothing is written if 6 is already the current speed. The Z lines below then carry x, y
      // and height: first up at the last position, then across to the park position. The height is
      // positive here, whereas HpglMoveTo is given -safeHeight.
      HpglSetSpeed(j, 6.0f);
      HpglText here("Z ");
      here.units(j.lastX, j.res).add(j.sep).units(j.lastY, j.res).add(j.sep);
      HpglWriteLine(j, here.units(j.safeHeight, j.res));
      HpglWriteLine(j, "!MC 0");
      HpglText park("Z ");
      park.units(s.ParkX, j.res).add(j.sep).units(s.ParkY, j.res).add(j.sep);
      HpglWriteLine(j, park.units(j.safeHeight, j.res));
      HpglWriteLine(j, "!ZM 0");
      HpglWriteLine(j, "!ZM 0");
      break;
    }
    case 13:
      HpglWriteLine(j, "! 0");
      HpglWriteLine(j, "H");
      break;
    case 14:
      HpglWriteLine(j, "XP;");
      break;
    case 15:
      HpglWriteLine(j, "ZT0;");
      // Both switches are turned off whatever OptionA and OptionC chose in the start block.
      HpglWriteLine(j, "PB2,0;PB4,0;");
      HpglWriteLine(j, "SD0;");
      break;
    case 16:
      HpglWriteLine(j, "^PU;!MC0;");
      HpglWriteLine(j, "!PZ0,4250;^PU;");
      break;
    default:
      break;
  }
}

// Any value of which other than 1 gives the file name. Folder and last extension are cut off, so
// D:\Work\Plate.v2.drw gives "Plate.v2", and an empty path gives an empty text.
std::string HpglJobCommentText(int which) {
  const auto device = ParGetRecord<ParHpglDevice>(kParHpglDeviceSection);
  if (which == 1) return "Blank# " + std::to_string(device.DeviceNumber);
  std::string name = device.Paths[4].str();
  // The folder has to go first: otherwise a dot in a folder name could be taken for the start of
  // the extension when the file has none.
  const std::size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.resize(dot);
  return name;
}

}  // namespace pelo
