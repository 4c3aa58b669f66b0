/*
 * Answers the four questions of a turn (claim, extra, pick, block) for fixed players of rising
 * effort. The two simple players pass a question on to a quick rule with their own generator,
 * while the flat player copies the position, tries each legal answer on the copy through the turn
 * machine and plays the game on. The tree player searches its claims only and answers the rest by
 * quick rules. Searches draw their luck from a generator seeded by the player's own, so the
 * player's seed settles that luck too.
 */
#include "ai/baseline_players.h"

#include <algorithm>
#include <cassert>

#include "ai/asked_position.h"
#include "ai/playout.h"
#include "ai/playout_random.h"
#include "ai/seat_answer.h"
#include "ai/tree_statistics.h"
#include "rules/extra_effects.h"
#include "rules/turn_machine.h"

namespace karomatik {
namespace {

// A playout generator seeded from a player's own generator.
PlayoutRandom freshLuck(Random& random) {
  // The shift leaves the low 32 bits zero, so two different draws give seeds at least 2^32 apart.
  return PlayoutRandom(static_cast<std::uint64_t>(drawNumber(random, 1 << 30)) << 32);
}

// The fields of a set one by one, lowest first.
std::vector<Field> fieldsOf(FieldSet set) {
  std::vector<Field> fields;
  // set & (set - 1) clears the lowest bit: 1100 gives bit 2, becomes 1000, gives bit 3, and ends
  // at 0.
  for (; set != 0; set &= set - 1) fields.push_back(fieldAt(lowestField(set)));
  return fields;
}

// The result for the player asked of `answer` to the question `asked` stands at, the game
// played on by the rule of thumb.
double resultAfter(const Position& asked, Answer answer, Random& random) {
  Position after = asked;
  TurnMachine machine(after, random);
  machine.answer(answer);
  // The answer itself can end the game, and then there is nothing to play on. Otherwise playOut
  // goes on from `after`, which the machine has moved past the answer.
  const int winner = machine.decided() ? machine.winner() : playOut(after, random);
  // The view is that of the player who was asked; in `after` the turn may have passed to the
  // opponent.
  return resultFor(asked.currentPlayer, winner);
}

// Each field as an answer.
std::vector<Answer> answersAt(const std::vector<Field>& fields) {
  std::vector<Answer> answers;
  answers.reserve(fields.size());
  // The order is kept, so an index into the answers is also an index into `fields`.
  for (const Field field : fields) answers.push_back(Answer::at(field));
  return answers;
}

constexpr double kExploration = 0.7;
// With the default of 4,500,000 turns this limit ends a search first when iterations average under
// 22.5 turns. An iteration adds at most one node, so a search of this many stays below kMostNodes.
constexpr long kMostIterations = 200'000;
constexpr std::size_t kMostNodes = 400'000;

}  // namespace

Field RandomPlayer::chooseClaim(const Position& position) {
  return anyFieldOf(position.board.fieldsHolding(kEmpty), random_);
}

bool RandomPlayer::wantsExtra(const Position& /*position*/) {
  return drawNumber(random_, 2) == 1;
}

std::optional<Field> RandomPlayer::choosePick(const Position& position) {
  return anyPick(position, random_);
}

std::optional<Field> RandomPlayer::chooseBlock(const Position& position) {
  return anyBlock(position, random_);
}

Field GreedyBaseline::chooseClaim(const Position& position) {
  return quickClaim(position.board, position.currentPlayer, random_);
}

std::optional<Field> GreedyBaseline::choosePick(const Position& position) {
  return anyPick(position, random_);
}

std::optional<Field> GreedyBaseline::chooseBlock(const Position& position) {
  return anyBlock(position, random_);
}

template <typename PlayOn>
int FlatMonteCarlo::bestAnswer(int count, PlayOn&& playOn) {
  assert(count >= 1);
  // A single answer needs no playouts, and the player's generator is not advanced for it.
  if (count == 1) return 0;
  PlayoutRandom random = freshLuck(random_);
  // 3000 playouts over 81 claims give 37 each, 2997 in all. With more answers than playouts each
  // still gets one, so the total can exceed `playouts_`.
  const long each = std::max(1L, playouts_ / count);
  int best = 0;
  double bestTotal = -1;
  for (int index = 0; index < count; ++index) {
    double total = 0;
    for (long game = 0; game < each; ++game) total += playOn(index, random);
    // Equal shares let totals stand for averages. On a tie the earlier answer stays.
    if (total > bestTotal) {
      best = index;
      bestTotal = total;
    }
  }
  return best;
}

template <typename Answers>
int FlatMonteCarlo::bestOf(const Position& asked, const Answers& answers) {
  return bestAnswer(int(answers.size()), [&](int index, Random& random) {
    return resultAfter(asked, answers[std::size_t(index)], random);
  });
}

Field FlatMonteCarlo::chooseClaim(const Position& position) {
  const std::vector<Field> fields = fieldsOf(position.board.fieldsHolding(kEmpty));
  // At least one field must be empty, as bestAnswer needs an answer to choose from.
  return fields[std::size_t(bestOf(standingAt(position, QuestionKind::claim), answersAt(fields)))];
}

bool FlatMonteCarlo::wantsExtra(const Position& position) {
  const std::vector<Answer> answers{Answer::yes(), Answer::no()};
  // Index 0 is yes, so a tie uses the extra.
  return bestOf(standingAt(position, QuestionKind::useExtra), answers) == 0;
}

std::optional<Field> FlatMonteCarlo::choosePick(const Position& position) {
  const std::vector<Field> fields = fieldsOf(position.board.fieldsHolding(pickableValue(position)));
  // Returns before bestOf, which must not be given an empty list.
  if (fields.empty()) return std::nullopt;
  return fields[std::size_t(bestOf(standingAt(position, QuestionKind::pick), answersAt(fields)))];
}

std::optional<Field> FlatMonteCarlo::chooseBlock(const Position& position) {
  const std::vector<Field> blocks = fieldsOf(brightBlocks(position.board, position.currentPlayer));
  if (blocks.empty()) return std::nullopt;
  return blocks[std::size_t(bestOf(standingAt(position, QuestionKind::block), answersAt(blocks)))];
}

std::optional<Field> PlainUct::choosePick(const Position& position) {
  return quickPick(position, random_);
}

std::optional<Field> PlainUct::chooseBlock(const Position& position) {
  return anyBlock(position, random_);
}

Field PlainUct::chooseClaim(const Position& position) {
  // Each claim is searched from a new tree that holds just the root, node 0.
  nodes_.assign(1, Node{});
  const Position asked = standingAt(position, QuestionKind::claim);
  long turns = 0;
  // The budget is checked between iterations, so the last one may run past it. `turns_` must be
  // positive: the root gets its first edge in the first iteration, and the choice below reads that
  // edge.
  for (long iteration = 0; iteration < kMostIterations && turns < turns_; ++iteration) {
    turns += iterate(asked);
  }
  const Node& root = nodes_.front();
  const Edge* best = &root.edges.front();
  for (const Edge& edge : root.edges) {
    // The most visited claim is taken, not the one with the best average, which could rest on a
    // few lucky playouts.
    if (edge.visits > best->visits) best = &edge;
  }
  // `best` points into `nodes_`, so the field is read before the tree is dropped.
  const Field chosen = fieldAt(best->field);
  nodes_ = {};
  return chosen;
}

// Nodes store claims, not positions: the chances fall differently in each iteration, so the same
// node can be reached with different boards. What is legal is therefore read from the position
// being played, never from the node.
int PlainUct::iterate(const Position& root) {
  struct Step {
    int node;
    std::size_t edge;
    int mover;
  };
  std::vector<Step> path;
  PlayoutRandom random = freshLuck(random_);
  Position position = root;
  TurnMachine machine(position, random);
  int node = 0;
  int turns = 1;
  bool inTree = true;
  QuickSeat extras{random};
  while (inTree && !machine.decided()) {
    const QuestionKind kind = machine.asked();
    if (kind != QuestionKind::claim) {
      // These answers add no step to the path and no turn to the count.
      machine.answer(answerOf(extras, position, kind));
      continue;
    }
    // The claim, from the tree: an untried one while there are, else by UCB1 among the open.
    const int mover = position.currentPlayer;
    const FieldSet empty = position.board.fieldsHolding(kEmpty);
    FieldSet untried = empty;
    // With fields 0, 1 and 2 empty and edges for 0 and 5, only 1 and 2 stay untried; the edge for
    // 5, taken on this board, changes nothing.
    for (const Edge& edge : nodes_[std::size_t(node)].edges)
      untried &= ~(FieldSet{1} << edge.field);
    std::size_t chosen = 0;
    if (untried != 0 && nodes_.size() < kMostNodes) {
      const int index = lowestField(fieldBit(anyFieldOf(untried, random)));
      // Adding a node can move the others in memory, so nodes are reached by index each time and
      // no reference is kept across this line.
      nodes_.push_back(Node{});
      nodes_[std::size_t(node)].edges.push_back({index, int(nodes_.size() - 1)});
      chosen = nodes_[std::size_t(node)].edges.size() - 1;
      inTree = false;  // a new node: the game is played out from it
    } else {
      const std::optional<std::size_t> open =
          byUcb1(nodes_[std::size_t(node)].edges, nodes_[std::size_t(node)].visits, kExploration,
                 [empty](const Edge& edge) { return (empty & (FieldSet{1} << edge.field)) != 0; });
      if (!open) break;  // no room for a node and none of this one's claims open
      chosen = *open;
    }
    // The mover was noted before the claim is answered, since the answer can pass the turn to the
    // other player.
    path.push_back({node, chosen, mover});
    const Edge edge = nodes_[std::size_t(node)].edges[chosen];
    machine.answer(Answer::at(fieldAt(edge.field)));
    node = edge.child;
    ++turns;
  }
  // `turns` goes to playOut as well, so that the count returned covers the claims in the tree and
  // the turns played after them.
  const int winner = machine.decided() ? machine.winner() : playOut(position, random, 200, &turns);
  // Each step is credited from the view of the player who claimed there, so both players' choices
  // in the tree aim at their own win.
  backUp(nodes_, path, winner, [](const Step& step) { return step.mover; });
  return turns;
}

}  // namespace karomatik
