// Level 4's search below each of its candidate answers: Monte Carlo tree search on the turn
// machine, whose questions (the extra, the picks, the block, the claim) are the tree's moves,
// with the rules' chances (the award at each change of turn, the fields extras 5 and 6 draw)
// as chance nodes whose outcomes are drawn from the computer's own generator and told apart
// by the position they leave. A node's answers enter best first by their value one move deep
// (progressive widening), so the 81 claims of an open board do not thin the search; a playout
// goes kTreePlayoutTurns turns by the rule of thumb, and the position value (tuned by
// self-play) stands for the rest of a game not decided by then.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/position.h"
#include "rules/question.h"
#include "rules/random.h"

namespace karomatik {

// The turns a playout of the trees plays before it is cut: longer cuts were no stronger and
// shorter ones weaker (docs/STRENGTH.md).
inline constexpr int kTreePlayoutTurns = 8;

// The tree of one answer to a question: every iteration gives that answer, walks down the
// chances' outcomes and the answers that follow (the best so far by UCB1, a new one while the
// widening allows), adds one node and plays the game out by the rule of thumb.
class ChanceTree {
 public:
  // A tree whose root gives `answer` to the question `asked` stands at. Requires: a question,
  // and a legal answer to it.
  void plant(const Position& asked, Answer answer);
  // One iteration, its chances drawn from `random`; returns the first player's result from 0
  // (lost) to 1 (won): the game's, or his winning chance where the playout was cut.
  [[nodiscard]] double grow(Random& random);

 private:
  struct Outcome {
    std::uint64_t hash;
    int node;
    long count;
  };
  struct Edge {
    Answer answer;
    long visits = 0;
    double won = 0;  // for the player who answers
    std::vector<Outcome> outcomes;
  };
  struct Node {
    Position position;
    int mover = 0;
    int depth = 0;
    bool decided = false;
    std::vector<Answer> order;  // the legal answers, best first one move deep
    std::vector<Edge> edges;
    long visits = 0;
  };
  int addNode(const Position& position, bool decided, int depth);
  // The edge of node `index` to follow: a new answer while widening allows, else UCB1.
  std::size_t selectEdge(int index);

  std::vector<Node> nodes_;
};

}  // namespace karomatik
