/*
 * Turns the error code left by a path computation into what the user sees. A lookup without side
 * effects maps the code to a kind of box plus a text or a message number, and a second step reads
 * the shared ErrorState, shows that box and updates the log or the state where needed. Keeping the
 * two apart lets the mapping be used without opening a box.
 */
#include "toolpath/path_compute_error.h"

#include "platform/cancel.h"
#include "platform/error_state.h"
#include "platform/event_log.h"
#include "platform/message_boxes.h"
#include "platform/message_texts.h"
#include "toolpath/path_error_state.h"

namespace pelo {

namespace {

// Texts in the DOS code page; literals are split after each escape so that
// the next letter is not read as a hex digit.
constexpr char kTooManyControlVectors[] =
    "HRKORRD : zuviele Kontrollvektoren!\r\n"
    "Reduzieren Sie die Datenmenge und/oder\r\n"
    "erh\x94"
    "hen Sie den Abrundungswinkel!";
constexpr char kTooManyPoints[] =
    "HRKORRD Zu viele Punkte.\r\n"
    "Reduzieren Sie die Datenmenge und/oder\r\n"
    "erh\x94"
    "hen Sie den Abrundungswinkel!";
constexpr char kCrossing[] =
    "HRKORRD : \x9A"
    "berschneidung in Bahn(en)?";
constexpr char kNoTracing[] =
    "KONTBILD : Bahnerzeugung unm\x94"
    "glich";

}  // namespace

// The returned text points to constant strings, so it stays valid and must not be freed. A null
// text with a number means that the wording comes from the message table or the numbered error.
PathErrorReaction PathComputeErrorReaction(std::int32_t code) {
  using B = PathErrorBox;
  // Zero and negative codes count as no error and show nothing.
  if (code <= 0) return {B::kNone, nullptr, 0};
  // File errors are moved into their own number range: 1008 becomes 11008, which still fits 16
  // bits.
  if (code >= 1000 && code <= 1100)
    return {B::kIo, nullptr, static_cast<std::uint16_t>(code + 10000)};
  switch (code) {
    case 1:
      return {B::kAborted, nullptr, 0};
    case 2:
      return {B::kError, "HRKORRD : zuviele Vektoren pro Bahn", 0};
    case 3:
      return {B::kError, "HRKORRD : zuviele Konturen (>20000)", 0};
    case 4:
      return {B::kError, "HRKORRD : Disketten/Plattenfehler", 0};
    case 6:
    case 8:
    case 11:
      return {B::kError, kCrossing, 0};
    case 7:
      return {B::kMessage, kTooManyControlVectors, 0};
    case 9:
      return {B::kError,
              "HRKORRD : Rechentiefe \x81"
              "berschritten",
              0};
    case 10:
      return {B::kError, "HRKORRD :\r\nZu viele 3D-Vektoren aus einem Konturvektor!", 0};
    case 12:
      return {B::kMessage, kTooManyPoints, 0};
    case 13:
      return {B::kError, "HRKORRD : Fehler in der Kontur!", 0};
    case 14:
      return {B::kError, "HRKORRD : Zu wenig Speicher!", 0};
    // Ends without a box, as 53 does. Without its own case the code would reach the default and
    // show the catch-all text.
    case 23:
      return {B::kNone, nullptr, 0};
    case 40:
      return {B::kError,
              "HSCHRAFF : falsche Abr\x84"
              "umgrenze",
              0};
    case 41:
      return {B::kError, "HSCHRAFF : keine Daten - leeres Feld", 0};
    case 42:
      return {B::kError,
              "HSCHRAFF : falsche Abr\x84"
              "umdaten",
              0};
    case 43:
      return {B::kError, "HSCHRAFF : Fehler 23", 0};
    case 44:
      return {B::kError,
              "HSCHRAFF : zuviele Abr\x84"
              "umbahnen",
              0};
    case 45:
      return {B::kError,
              "HSCHRAFF : falscher Abr\x84"
              "umwinkel",
              0};
    case 50:
      return {B::kNumbered, nullptr, 8};
    case 51:
      // No text here, so number 1106 is looked up when the box is shown; 54 and 105 work the same
      // way.
      return {B::kError, nullptr, 1106};
    case 52:
      return {B::kError, "Kein Werkzeugwinkel!", 0};
    case 53:
      return {B::kNone, nullptr, 0};
    case 54:
      return {B::kError, nullptr, 685};
    case 60:
      return {B::kNumbered, nullptr, 59};
    case 100:
      return {B::kError, "KONTBILD : keine Daten", 0};
    case 101:
      return {B::kError, "KONTBILD : zuviele Teilbahnen", 0};
    case 102:
      return {B::kNumbered, nullptr, 8};
    case 103:
    case 104:
      return {B::kError, kNoTracing, 0};
    case 105:
      return {B::kMessage, nullptr, 2330};
    case 200:
      return {B::kMessage,
              "Dieses Bildformat wird nicht unterst\x81"
              "tzt!",
              0};
    // Positive codes without a case, such as 5 or 1101, end here, so a new code shows this text
    // until it gets its own case.
    default:
      return {B::kError,
              "wei\xE1"
              "-nicht-Fehler",
              0};
  }
}

void ShowPathComputeError() {
  // Copied once, so the log line below still has the original code after the box was shown.
  const std::int32_t code = ErrorState;
  const PathErrorReaction r = PathComputeErrorReaction(code);
  // Used by the error and message boxes alone; the numbered and file error boxes pass their number
  // straight on.
  auto text = [&r]() {
    return r.text != nullptr ? std::string(r.text) : GetMessageText(r.number, -39);
  };
  switch (r.box) {
    case PathErrorBox::kNone:
      break;
    case PathErrorBox::kAborted:
      // ErrorState 1 also follows failures that told the user themselves;
      // only a stop by the user marks the command's line.
      if (UserStopped()) LogMarkAborted(PathErrorCommandNumber ? PathErrorCommandNumber() : 0);
      ErrorState = 1;
      break;
    case PathErrorBox::kError:
      ShowErrorBox(text());
      break;
    case PathErrorBox::kMessage:
      ShowMessageBox(text());
      break;
    case PathErrorBox::kNumbered:
      ShowErrorNo(r.number);
      break;
    case PathErrorBox::kIo:
      ShowErrorNo(r.number);
      LogLine(0, "IOFehler " + std::to_string(code));
      // A file error is finished once shown and logged, so the state is cleared. The error,
      // message and numbered cases do not reset ErrorState here.
      ErrorState = 0;
      break;
  }
}

// Returns the file operation code, which is separate from the ErrorState used above, and leaves it
// unchanged.
std::uint16_t GetStatusCode() {
  return OperationState;
}

}  // namespace pelo
