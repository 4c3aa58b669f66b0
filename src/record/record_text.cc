/*
 * Turns game records into lines of text and back, with one table of question words serving both
 * directions. Reading goes through three layers: LineReader cuts the text into lines and checks
 * their raw form, GameReader takes the header lines in fixed order and then answers until the game
 * stops, and readRecords strings the games together. Where a game stops shows only in the line
 * after it, so GameReader hands that line back as the next version line. The first error ends the
 * reading and carries its line number.
 */
#include "record/record_text.h"

#include <array>
#include <charconv>
#include <utility>

#include "rules/player_name.h"

namespace karomatik {
namespace {

constexpr std::string_view kFormat = "karomatik-partie";
constexpr std::string_view kVersion = "1";
constexpr int kHighestTarget = 10;
// The largest 32-bit value, so the cast in draws loses nothing.
constexpr std::uint64_t kHighestSeed = 0xffffffffU;

// Empty words carry meaning: an empty yes tells answerIn to expect a field, and an empty no that
// the question cannot be declined.
struct AskedWord {
  QuestionKind question;
  std::string_view word;
  std::string_view yes;  // the answer yes, when the question is not for a field
  std::string_view no;   // the answer none or no
};

constexpr std::array<AskedWord, 4> kAskedWords = {{
    {QuestionKind::useExtra, "extra", "ja", "nein"},
    {QuestionKind::pick, "wahl", "", "keine"},
    {QuestionKind::block, "block", "", "keiner"},
    {QuestionKind::claim, "zug", "", ""},
}};

// The table has an entry for each of the four kinds; the return after the loop only gives the
// function a value on every path.
const AskedWord& wordsOf(QuestionKind question) {
  for (const AskedWord& words : kAskedWords) {
    if (words.question == question) return words;
  }
  return kAskedWords.back();
}

std::string seatText(int level) {
  return level == 0 ? "mensch" : "computer " + std::to_string(level);
}

// The text of a whole number of at most `highest`, in its one form: digits, no leading zero.
std::optional<std::uint64_t> numberIn(std::string_view text, std::uint64_t highest) {
  // One form per number means that a number read and written again gives the same text: "0"
  // passes, "007" does not.
  if (text.empty() || (text.size() > 1 && text.front() == '0')) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so "12x" gives 12 with end short of
  // the text's end. A number too big for 64 bits comes back as failed.
  if (failed != std::errc{} || end != text.data() + text.size() || value > highest) {
    return std::nullopt;
  }
  return value;
}

// "row,column", each 1 to 9.
std::optional<Field> fieldIn(std::string_view text) {
  if (text.size() != 3 || text[1] != ',') return std::nullopt;
  // Gives 0 for anything but a digit of the board, a value no real row or column has.
  const auto digit = [](char c) { return c >= '1' && c <= '0' + kBoardSize ? c - '0' : 0; };
  const int row = digit(text[0]);
  const int col = digit(text[2]);
  if (row == 0 || col == 0) return std::nullopt;
  return Field{row, col};
}

// The rest of `line` after `word` and one space; nothing when the line starts otherwise.
std::optional<std::string_view> after(std::string_view line, std::string_view word) {
  // The size is tested before the character behind the word is looked at. That character must be a
  // space, so "spieler12 x" does not pass for "spieler1". The rest may be empty: "spieler1 " gives
  // an empty name.
  if (!line.starts_with(word) || line.size() <= word.size() || line[word.size()] != ' ') {
    return std::nullopt;
  }
  return line.substr(word.size() + 1);
}

// The lines of a record, one at a time, each checked for what every line must be: ended by a
// line feed, not too long, and only printable ASCII.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : rest_(text) {}

  // The next line without its line feed; nothing at the end of the text or at a broken line,
  // which sets error().
  std::optional<std::string_view> next() {
    // An error sticks: once it is set no further line is given, and number() stays at the broken
    // line.
    if (rest_.empty() || error_) return std::nullopt;
    ++number_;
    // Without a line feed, end is npos and substr takes all that is left, so an unfinished last
    // line is still checked for its length and characters first.
    const std::size_t end = rest_.find('\n');
    const std::string_view line = rest_.substr(0, end);
    if (line.size() > kLongestRecordLine) {
      return fail("die Zeile ist zu lang (höchstens " + std::to_string(kLongestRecordLine) +
                  " Zeichen)");
    }
    // Bytes of 0x80 and above are refused whether char is signed (they are below ' ') or not (they
    // are above '~'). A carriage return is refused too, so lines ending in CR LF do not pass.
    for (const char c : line) {
      if (c < ' ' || c > '~') return fail("die Zeile enthält ein Zeichen, das nicht hineingehört");
    }
    // Must come before the line is removed: npos + 1 wraps to 0, which would remove nothing.
    if (end == std::string_view::npos) {
      return fail("die Zeile bricht ab, die Aufzeichnung ist unvollständig");
    }
    rest_.remove_prefix(end + 1);
    return line;
  }
  // The number of the line given last (0 before the first).
  [[nodiscard]] int number() const { return number_; }
  [[nodiscard]] std::optional<RecordError>& error() { return error_; }

 private:
  // Returns nullopt so that next can set the error and give up in one statement.
  std::nullopt_t fail(std::string reason) {
    error_ = RecordError{number_, std::move(reason)};
    return std::nullopt;
  }
  std::string_view rest_;
  int number_ = 0;
  std::optional<RecordError> error_;
};

// Reads one game after its version line into `game`; nothing when it is well formed.
class GameReader {
 public:
  GameReader(LineReader& lines, GameRecord& game) : lines_(lines), game_(game) {}

  // Reads the header and the answers up to the end line, the next game's version line
  // (given back in `next`) or the end of the text.
  std::optional<RecordError> read(std::optional<std::string_view>& next) {
    for (const int player : kPlayers) {
      if (!header("spieler" + std::to_string(player), "spieler" + std::to_string(player) + " NAME",
                  [&](std::string_view rest) { return name(player, rest); })) {
        return error_;
      }
    }
    for (const int player : kPlayers) {
      if (!header("sitz" + std::to_string(player),
                  "sitz" + std::to_string(player) + " mensch\" oder \"sitz" +
                      std::to_string(player) + " computer STUFE",
                  [&](std::string_view rest) { return seat(player, rest); })) {
        return error_;
      }
    }
    if (!header("ziel", "ziel ZAHL", [&](std::string_view rest) { return target(rest); }) ||
        !header("zufall", "zufall SAAT ANZAHL",
                [&](std::string_view rest) { return draws(rest); })) {
      return error_;
    }
    for (;;) {
      next = lines_.next();
      // No line means the text is over or a line is broken, and error() tells which. It is empty
      // at a clean end and at a version line, and the game then stays without an end.
      if (!next || after(*next, kFormat)) return lines_.error();
      // The view points into the whole text, not into next, so it stays good when readEnd reads
      // on.
      if (const auto end = after(*next, "ende")) return readEnd(*end, next);
      // Tested before the answer is added: the 1000th is still taken, the 1001st refused.
      if (game_.answers.size() == kMostRecordedAnswers) {
        return wrong("mehr Antworten, als eine Partie haben kann");
      }
      const std::optional<RecordedAnswer> answer = answerIn(*next);
      if (!answer) return wrong("erwartet ist eine Antwort wie \"1 zug 5,5\" oder ein Ende");
      game_.answers.push_back(*answer);
    }
  }

 private:
  // Reads the header line that starts with `word` through `take`; false with the error set
  // when it is missing or `take` refuses its rest.
  template <typename Take>
  bool header(const std::string& word, const std::string& form, Take take) {
    const std::optional<std::string_view> line = lines_.next();
    if (!line) {
      error_ = lines_.error()
                   ? *lines_.error()
                   : RecordError{lines_.number() + 1,
                                 "die Aufzeichnung bricht ab, es fehlt \"" + form + "\""};
      return false;
    }
    const std::optional<std::string_view> rest = after(*line, word);
    if (!rest || !take(*rest)) {
      error_ = RecordError{lines_.number(), "erwartet ist \"" + form + "\""};
      return false;
    }
    return true;
  }
  bool name(int player, std::string_view text) {
    // Only the upper length is tested, as an empty name is allowed.
    if (text.size() > kMaxNameLength) return false;
    for (const char c : text) {
      if (!isNameCharacter(c)) return false;
    }
    game_.names[player] = std::string(text);
    return true;
  }
  bool seat(int player, std::string_view text) {
    if (text == "mensch") {
      game_.computerLevel[player] = 0;
      return true;
    }
    const std::optional<std::string_view> level = after(text, "computer");
    const std::optional<std::uint64_t> value =
        level ? numberIn(*level, kHighestRecordedLevel) : std::nullopt;
    // numberIn has no lower bound, so "computer 0" is stopped here; 0 would otherwise be stored as
    // a person.
    if (!value || *value < kLowestRecordedLevel) return false;
    game_.computerLevel[player] = static_cast<int>(*value);
    return true;
  }
  bool target(std::string_view text) {
    const std::optional<std::uint64_t> value = numberIn(text, kHighestTarget);
    if (!value || *value == 0) return false;
    game_.targetScore = static_cast<int>(*value);
    return true;
  }
  bool draws(std::string_view text) {
    // Splits at the first space: "37 1234" gives seed 37 and 1234 draws. A second space would end
    // up in the second number, which numberIn then refuses.
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) return false;
    const std::optional<std::uint64_t> seed = numberIn(text.substr(0, space), kHighestSeed);
    const std::optional<std::uint64_t> before = numberIn(text.substr(space + 1), kMostDrawsBefore);
    // Both numbers must be good before either is stored.
    if (!seed || !before) return false;
    game_.seed = static_cast<std::uint32_t>(*seed);
    game_.drawsBefore = *before;
    return true;
  }
  static std::optional<RecordedAnswer> answerIn(std::string_view line) {
    if (line.size() < 2 || (line[0] != '1' && line[0] != '2') || line[1] != ' ') {
      return std::nullopt;
    }
    RecordedAnswer answer;
    answer.player = line[0] - '0';
    // after wants a whole word and a space, so at most one entry fits. From "1 wahl keine 3,4" the
    // entry for pick leaves "keine 3,4" as the value.
    for (const AskedWord& words : kAskedWords) {
      const std::optional<std::string_view> value = after(line.substr(2), words.word);
      if (!value) continue;
      answer.question = words.question;
      // The test for an empty no comes first because every text starts with an empty one, and each
      // claim would be read as a no.
      if (!words.no.empty() && value->starts_with(words.no)) {
        answer.answer = Answer::no();
        const std::optional<std::string_view> cursor = after(*value, words.no);
        // Only questions for a field have a cursor; after "nein" it stays empty, so "nein 3,4" is
        // refused next.
        if (cursor && words.yes.empty()) answer.cursor = fieldIn(*cursor);
        // Whatever follows the no must have been a good cursor. This also catches "wahl keiner",
        // which starts with "keine" but has no space behind it.
        if (*value != words.no && !answer.cursor) return std::nullopt;
        return answer;
      }
      // Reached with a yes word only for the extra, where anything but "ja" or "nein" is wrong.
      if (!words.yes.empty()) {
        if (*value != words.yes) return std::nullopt;
        answer.answer = Answer::yes();
        return answer;
      }
      const std::optional<Field> field = fieldIn(*value);
      if (!field) return std::nullopt;
      answer.answer = Answer::at(*field);
      return answer;
    }
    return std::nullopt;
  }
  std::optional<RecordError> readEnd(std::string_view text, std::optional<std::string_view>& next) {
    RecordedEnd end;
    if (text == "unentschieden") {
      end.kind = RecordedEnd::Kind::drawn;
    } else if (text == "abgebrochen") {
      end.kind = RecordedEnd::Kind::abandoned;
    } else if (text == "sieg 1" || text == "sieg 2") {
      // The kind is already won by default, so only the winner is taken from the last character.
      end.winner = text.back() - '0';
    } else {
      return wrong(
          "erwartet ist \"ende sieg 1\", \"ende sieg 2\", \"ende unentschieden\" oder "
          "\"ende abgebrochen\"");
    }
    game_.end = end;
    // Reads one line past the end, since only a new version line or the end of the text may
    // follow. The line goes back through next, as LineReader cannot give it twice.
    next = lines_.next();
    if (next && !after(*next, kFormat)) {
      return wrong("nach dem Ende der Partie folgt keine neue Partie");
    }
    // Empty when the text ended cleanly or a new game follows, set when the line after the end was
    // broken.
    return lines_.error();
  }
  // Names the line read last, so it must be called before another line is read.
  std::optional<RecordError> wrong(std::string reason) {
    return RecordError{lines_.number(), std::move(reason)};
  }

  LineReader& lines_;
  GameRecord& game_;
  std::optional<RecordError> error_;
};

// Whether `line` is the version line this reader knows; the error for it when it is not.
std::optional<RecordError> versionError(std::string_view line, int number) {
  const std::optional<std::string_view> version = after(line, kFormat);
  if (!version) return RecordError{number, "das ist keine Karomatik-Aufzeichnung"};
  // Compared as text, so "01" or "1 " is an unknown version as well.
  if (*version != kVersion) {
    return RecordError{number, "die Aufzeichnung hat eine unbekannte Version (bekannt ist " +
                                   std::string(kVersion) + ")"};
  }
  return std::nullopt;
}

}  // namespace

// Writes 1 + 2 + 2 + 1 + 1 = 7 lines, the number in kRecordHeaderLines that answerLineNumber
// counts with. GameReader::read expects them in this same order, so a change here needs both
// changed too.
std::string recordHeader(const GameRecord& record) {
  std::string text = std::string(kFormat) + " " + std::string(kVersion) + "\n";
  for (const int player : kPlayers) {
    text += "spieler" + std::to_string(player) + " " + record.names[player] + "\n";
  }
  for (const int player : kPlayers) {
    text += "sitz" + std::to_string(player) + " " + seatText(record.computerLevel[player]) + "\n";
  }
  text += "ziel " + std::to_string(record.targetScore) + "\n";
  text += "zufall " + std::to_string(record.seed) + " " + std::to_string(record.drawsBefore) + "\n";
  return text;
}

std::string answerLine(const RecordedAnswer& answer) {
  const AskedWord& words = wordsOf(answer.question);
  // The longest answer line ("2 block keiner 9,9\n") fits with room to spare.
  std::array<char, kLongestRecordLine> line{};
  char* end = line.data();
  // Writes without a bounds check and relies on the buffer being longer than any line: the longest
  // takes 19 of its 64 bytes.
  const auto put = [&end](std::string_view text) {
    for (const char c : text) *end++ = c;
  };
  const auto putField = [&put, &end, &line](Field field) {
    end = std::to_chars(end, line.data() + line.size(), field.row).ptr;
    put(",");
    end = std::to_chars(end, line.data() + line.size(), field.col).ptr;
  };
  end = std::to_chars(end, line.data() + line.size(), answer.player).ptr;
  put(" ");
  put(words.word);
  put(" ");
  switch (answer.answer.kind) {
    case Answer::Kind::yes:
      put(words.yes);
      break;
    case Answer::Kind::no:
      put(words.no);
      if (answer.cursor) {
        put(" ");
        putField(*answer.cursor);
      }
      break;
    case Answer::Kind::field:
      putField(answer.answer.field);
      break;
  }
  put("\n");
  // Copies only up to end, leaving out the unused zeros behind it.
  return {line.data(), end};
}

std::string endLine(const RecordedEnd& end) {
  switch (end.kind) {
    case RecordedEnd::Kind::won:
      return "ende sieg " + std::to_string(end.winner) + "\n";
    case RecordedEnd::Kind::drawn:
      return "ende unentschieden\n";
    case RecordedEnd::Kind::abandoned:
      break;
  }
  return "ende abgebrochen\n";
}

// Joins the same pieces that GameRecorder hands to its sink one by one, so both give the same text
// for a game.
std::string recordText(const GameRecord& record) {
  std::string text = recordHeader(record);
  for (const RecordedAnswer& answer : record.answers) text += answerLine(answer);
  if (record.end) text += endLine(*record.end);
  return text;
}

RecordReading readRecords(std::string_view text) {
  RecordReading reading;
  LineReader lines(text);
  std::optional<std::string_view> line = lines.next();
  // No line and no error means an empty text. A broken first line has its error already, skips the
  // loop and is reported at the bottom.
  if (!line && !lines.error()) {
    reading.error = RecordError{1, "die Datei ist leer, das ist keine Karomatik-Aufzeichnung"};
    return reading;
  }
  // On each pass line holds a version line, or on the first pass whatever the text starts with;
  // read replaces it with the next game's, or with nothing.
  while (line) {
    reading.error = versionError(*line, lines.number());
    if (reading.error) return reading;
    reading.firstLines.push_back(lines.number());
    // The reference holds only until the next emplace_back, which may move the games; each pass
    // takes a new one.
    GameRecord& game = reading.games.emplace_back();
    reading.error = GameReader(lines, game).read(line);
    if (reading.error) return reading;
    // Only the last game of a text may lack its end.
    if (line && !game.end) {
      reading.error =
          RecordError{lines.number(), "die Partie davor hat kein Ende, eine neue beginnt"};
      return reading;
    }
  }
  reading.error = lines.error();
  return reading;
}

}  // namespace karomatik
