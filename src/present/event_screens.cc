#include "present/event_screens.h"

#include "present/board_paint.h"
#include "present/game_screen.h"
#include "present/result_screen.h"

namespace karomatik {
namespace {

void playNearWinSignal(Console& console) {
  console.playTone(800, 15);
  console.playTone(1200, 15);
  console.playTone(1600, 20);
}

}  // namespace

void presentEvents(Console& console, const ScreenStyle& style, const Position& position,
                   const EventLog& events) {
  for (const Event& event : events) {
    switch (event.kind) {
      case EventKind::fieldClaimed:
        paintFieldValue(console, style, event.field, event.value);
        break;
      case EventKind::squareScored:
        // The winning score is not written: the result screen takes the panel over.
        if (event.value < position.targetScore) writeScore(console, event.player, event.value);
        break;
      case EventKind::nearWin:
        playNearWinSignal(console);
        break;
      case EventKind::boardRepainted:
        repaintBoard(console, style, position.board);
        break;
      case EventKind::gameWon:
        showWin(console, style, position, event.player);
        break;
      case EventKind::gameDrawn:
        showDraw(console);
        break;
      case EventKind::fieldChanged:
      case EventKind::extraAwarded:
      case EventKind::extraActivated:
      case EventKind::extraUsedUp:
      case EventKind::turnPassed:
        // Shown by the next repaint or the panel at the start of the next turn.
        break;
    }
  }
}

}  // namespace karomatik
