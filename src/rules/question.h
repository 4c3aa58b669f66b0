// What the turn asks of the player whose turn it is, and his answer: the whole of what a
// person, the computer, a record or a network peer can do in a game.
#pragma once

#include <cstdint>

#include "rules/board.h"
#include "rules/field.h"

namespace karomatik {

enum class QuestionKind : std::uint8_t {
  useExtra,  // use the held extra now (yes) or keep it (no)?
  pick,      // a field for the active extra 1, 2 or 3, or no: the picks end here
  block,     // the top-left field of a bright 2x2 block for extra 8, or no: it stays active
  claim,     // the empty field to claim (no answer declines it)
};

struct Question {
  QuestionKind kind = QuestionKind::claim;
  int player = 1;       // the player asked: the current player
  FieldSet fields = 0;  // the fields that answer it (pick, block, claim); none for useExtra
  int required = 0;     // pick: how many fields the extra takes in all (1 or 2)
  int left = 0;         // pick: how many are still to pick, this one included
  friend bool operator==(const Question&, const Question&) = default;
};

struct Answer {
  // A kind as wide as a word and the field first: an answer then travels in two registers
  // as it was made, with no byte of padding to assemble in memory.
  enum class Kind : int { yes, no, field };
  Field field{};  // for Kind::field
  Kind kind = Kind::no;
  [[nodiscard]] static constexpr Answer yes() { return {{}, Kind::yes}; }
  [[nodiscard]] static constexpr Answer no() { return {{}, Kind::no}; }
  [[nodiscard]] static constexpr Answer at(Field field) { return {field, Kind::field}; }
  friend bool operator==(const Answer&, const Answer&) = default;
};

// Whether `answer` answers `question`: yes or no to useExtra; a field of `fields`, or no, to a
// pick or a block; a field of `fields` to a claim.
[[nodiscard]] constexpr bool isLegal(const Question& question, const Answer& answer) {
  const bool onBoard = answer.field.row >= 1 && answer.field.row <= kBoardSize &&
                       answer.field.col >= 1 && answer.field.col <= kBoardSize;
  switch (answer.kind) {
    case Answer::Kind::yes:
      return question.kind == QuestionKind::useExtra;
    case Answer::Kind::no:
      return question.kind != QuestionKind::claim;
    case Answer::Kind::field:
      return question.kind != QuestionKind::useExtra && onBoard &&
             (question.fields & fieldBit(answer.field)) != 0;
  }
  return false;
}

}  // namespace karomatik
