#include "support/game_fixture.h"

#include "present/game_screen.h"
#include "support/board_builder.h"

namespace karomatik::testing {

GameFixture::GameFixture(int target, std::string_view picture) {
  game.state.playerNames[1] = "Anna";
  game.state.playerNames[2] = "Bert";
  game.state.targetScore = target;
  // The colours that the name entry and the target screen leave behind.
  console.setColor(7, 1, 1);
  drawGameScreen(console, game.state.playerNames, target);
  startGame(game.state);
  game.state.board = boardFromPicture(picture);
}

}  // namespace karomatik::testing
