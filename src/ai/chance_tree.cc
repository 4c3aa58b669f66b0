#include "ai/chance_tree.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "ai/cut_playout.h"
#include "ai/one_move_value.h"
#include "ai/playout.h"
#include "ai/tree_statistics.h"
#include "rules/turn_machine.h"

namespace karomatik {
namespace {

// UCB1's weight of the unexplored (results from 0 to 1).
constexpr double kExploration = 0.3;
// A node takes its answers in one at a time: 1 + kWidening * sqrt(visits) of them.
constexpr double kWidening = 2.0;
// A chance node keeps up to 2 + sqrt(visits) of its outcomes apart; a further draw goes to
// one of those, as often as each came up.
constexpr double kOutcomeWidening = 1.0;
// How much worse than the best answer one move deep an answer in the tree may be: less
// than an unblocked square of the opponent's.
constexpr int kMargin = 600;
// How many questions below its root the tree holds: the root's answer and the next
// question, which is the opponent's after a claim (past the award's chance node). Deeper
// trees left an opponent's square unblocked in the tests' positions (3 of 10 seeds at
// depth 2, 10 of 10 blocked at depth 1) and did no better over the games measured.
constexpr int kDepth = 1;
constexpr std::size_t kMostNodes = 50'000;

// Everything a position holds, where its turn stands included, for telling apart the
// outcomes of a chance.
std::uint64_t hashOf(const Position& p) {
  std::uint64_t hash = 0x6a09e667f3bcc909ULL;
  const auto mix = [&hash](std::uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    hash *= 0xbf58476d1ce4e5b9ULL;
  };
  for (const int value : {1, 2, 5, 6}) {
    const FieldSet set = p.board.fieldsHolding(value);
    mix(static_cast<std::uint64_t>(set));
    mix(static_cast<std::uint64_t>(set >> 64));
  }
  mix(static_cast<std::uint64_t>(p.scores[kFirstPlayer] | p.scores[kSecondPlayer] << 8 |
                                 p.currentPlayer << 16 |
                                 extraNumber(p.heldExtra[kFirstPlayer]) << 20 |
                                 extraNumber(p.heldExtra[kSecondPlayer]) << 24 |
                                 extraNumber(p.activeExtra[kFirstPlayer]) << 28) |
      static_cast<std::uint64_t>(extraNumber(p.activeExtra[kSecondPlayer])) << 32 |
      static_cast<std::uint64_t>(p.turn.step) << 40 |
      static_cast<std::uint64_t>(std::uint8_t(p.turn.picksLeft)) << 48);
  return hash;
}

// The legal answers to the question `position` stands at, best first one move deep for the
// player asked (equal ones in a random order), without those far worse than the best: a reply
// that leaves a square unblocked or untaken would only make the move before it look better.
std::vector<Answer> answersBestFirst(const Position& position, Random& random) {
  Position asked = position;
  const Question question = TurnMachine(asked, random).question();
  if (question.kind == QuestionKind::useExtra) return {Answer::yes(), Answer::no()};
  if (question.fields == 0) return {Answer::no()};
  std::vector<std::pair<int, Answer>> ranked;
  for (FieldSet fields = question.fields; fields != 0; fields &= fields - 1) {
    const Answer answer = Answer::at(fieldAt(lowestField(fields)));
    Position after = position;
    TurnMachine(after, random).applyAnswer(answer);
    const int value = valueOneMoveDeep(after, question.player);
    ranked.emplace_back(value * 16 + drawNumber(random, 16), answer);
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  const int floor = ranked.front().first / 16 - kMargin;
  std::vector<Answer> order;
  for (const auto& [value, answer] : ranked) {
    if (value / 16 >= floor || order.empty()) order.push_back(answer);
  }
  return order;
}

}  // namespace

int ChanceTree::addNode(const Position& position, bool decided, int depth) {
  nodes_.push_back(Node{position, position.currentPlayer, depth, decided, {}, {}, 0});
  return int(nodes_.size() - 1);
}

std::size_t ChanceTree::selectEdge(int index) {
  Node& node = nodes_[std::size_t(index)];
  const auto allowed = std::size_t(1 + kWidening * std::sqrt(double(node.visits)));
  if (node.edges.size() < std::min(allowed, node.order.size())) {
    node.edges.push_back(Edge{node.order[node.edges.size()], 0, 0, {}});
    return node.edges.size() - 1;
  }
  return *byUcb1(node.edges, node.visits, kExploration, [](const Edge& /*edge*/) { return true; });
}

double ChanceTree::grow(Random& random) {
  struct Step {
    int node;
    std::size_t edge;
  };
  std::vector<Step> path;
  int node = 0;
  double result = -1;
  int added = -1;
  while (result < 0) {
    if (nodes_[std::size_t(node)].decided) {
      result = resultFor(kFirstPlayer, decidedWinner(nodes_[std::size_t(node)].position));
      break;
    }
    if (nodes_[std::size_t(node)].order.empty()) {
      nodes_[std::size_t(node)].order =
          answersBestFirst(nodes_[std::size_t(node)].position, random);
    }
    const std::size_t edgeIndex = selectEdge(node);
    path.push_back({node, edgeIndex});
    Position next = nodes_[std::size_t(node)].position;
    TurnMachine machine(next, random);
    machine.answer(nodes_[std::size_t(node)].edges[edgeIndex].answer);
    const std::uint64_t hash = hashOf(next);
    std::vector<Outcome>& outcomes = nodes_[std::size_t(node)].edges[edgeIndex].outcomes;
    const auto seen = std::find_if(outcomes.begin(), outcomes.end(),
                                   [&](const Outcome& outcome) { return outcome.hash == hash; });
    if (seen != outcomes.end()) {
      ++seen->count;
      node = seen->node;
      continue;
    }
    const long edgeVisits = nodes_[std::size_t(node)].edges[edgeIndex].visits;
    const auto keptApart = std::size_t(2 + kOutcomeWidening * std::sqrt(double(edgeVisits)));
    const int depth = nodes_[std::size_t(node)].depth;
    if (outcomes.size() < keptApart && nodes_.size() < kMostNodes && depth < kDepth) {
      const int parent = node;
      added = addNode(next, machine.decided(), depth + 1);
      // addNode may have moved the nodes: reach the edge anew.
      nodes_[std::size_t(parent)].edges[edgeIndex].outcomes.push_back({hash, added, 1});
    }
    if (added >= 0 || outcomes.empty()) {
      result = machine.decided() ? resultFor(kFirstPlayer, machine.winner())
                                 : cutPlayOut(next, random, kTreePlayoutTurns);
      break;
    }
    // Drawn again among the outcomes kept apart, as often as each came up.
    long total = 0;
    for (const Outcome& outcome : outcomes) total += outcome.count;
    long draw = drawNumber(random, int(total));
    for (Outcome& outcome : outcomes) {
      draw -= outcome.count;
      if (draw <= 0) {
        ++outcome.count;
        node = outcome.node;
        break;
      }
    }
  }
  if (added >= 0) ++nodes_[std::size_t(added)].visits;
  backUpResult(nodes_, path, result,
               [this](const Step& step) { return nodes_[std::size_t(step.node)].mover; });
  return result;
}

void ChanceTree::plant(const Position& asked, Answer answer) {
  nodes_.clear();
  addNode(asked, false, 0);
  nodes_.front().order = {answer};
}

}  // namespace karomatik
