/*
 * Makes join codes and checks their form. makeJoinCode draws words and a closing number and writes
 * them into a SecretText; isJoinCode tests the form alone, so a code it accepts can still be the
 * wrong one. Both go by the same list and the same kCodeWords, so the second accepts what the
 * first makes. The list must keep 256 entries: with fewer, the array would still compile and end
 * in empty words.
 */
#include "frontends/net/join_code.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>

#include "frontends/net/secret.h"

namespace karomatik::net {
namespace {

// Short German nouns in plain ASCII that are easy to read aloud and type, one per byte value.
constexpr std::array<std::string_view, 256> kWords = {
    "abend",    "adler",  "ahorn",  "akte",    "alpen",   "ampel",   "anker",  "apfel",  "arm",
    "ast",      "atlas",  "auge",   "auto",    "axt",     "bach",    "backe",  "bad",    "bahn",
    "ball",     "band",   "bank",   "bart",    "bauer",   "baum",    "beere",  "berg",   "besen",
    "bett",     "biene",  "bild",   "birke",   "birne",   "blatt",   "blitz",  "blume",  "boden",
    "bogen",    "boot",   "brett",  "brief",   "brot",    "bruder",  "buch",   "burg",   "busch",
    "dach",     "dampf",  "daumen", "decke",   "deich",   "dorf",    "dose",   "drache", "draht",
    "duft",     "eber",   "ecke",   "efeu",    "eiche",   "eimer",   "eis",    "elch",   "ente",
    "erbse",    "erde",   "esel",   "eule",    "faden",   "fahne",   "falke",  "farbe",  "fass",
    "feder",    "feld",   "fels",   "fenster", "feuer",   "filz",    "fisch",  "flagge", "flasche",
    "floh",     "flur",   "fluss",  "fohlen",  "frosch",  "fuchs",   "gabel",  "gans",   "garten",
    "geige",    "geld",   "gras",   "grube",   "gurke",   "hafen",   "hagel",  "hahn",   "hals",
    "hammer",   "hand",   "harfe",  "hase",    "haus",    "hecht",   "hecke",  "heft",   "helm",
    "hemd",     "herd",   "heu",    "himmel",  "hirsch",  "hof",     "honig",  "horn",   "hose",
    "huhn",     "hund",   "hut",    "igel",    "insel",   "jacke",   "jahr",   "kabel",  "kaffee",
    "kahn",     "kamel",  "kamm",   "kanne",   "kante",   "karte",   "kater",  "katze",  "kegel",
    "keller",   "kerze",  "kessel", "kette",   "kiefer",  "kiesel",  "kind",   "kirche", "kissen",
    "kiste",    "klee",   "knopf",  "koch",    "koffer",  "kohle",   "korb",   "kran",   "kreide",
    "krone",    "kuchen", "kugel",  "lampe",   "land",    "licht",   "linde",  "lippe",  "loch",
    "luchs",    "lupe",   "mantel", "markt",   "maus",    "meer",    "mehl",   "meise",  "messer",
    "milch",    "mond",   "moos",   "motte",   "muschel", "nadel",   "nagel",  "nase",   "nebel",
    "nest",     "netz",   "nuss",   "ofen",    "ohr",     "onkel",   "otter",  "paket",  "palme",
    "papier",   "pfad",   "pferd",  "pilz",    "pinsel",  "platz",   "pony",   "puppe",  "quelle",
    "rabe",     "rad",    "rahmen", "regen",   "reh",     "reis",    "ring",   "rock",   "rose",
    "rucksack", "sack",   "salz",   "sand",    "schaf",   "schal",   "schiff", "schnee", "schrank",
    "schuh",    "see",    "segel",  "seil",    "sonne",   "spiegel", "stein",  "stern",  "stiefel",
    "stuhl",    "sumpf",  "tafel",  "tal",     "tanne",   "tasche",  "tasse",  "teich",  "teller",
    "tiger",    "tisch",  "topf",   "turm",    "ufer",    "uhr",     "vogel",  "wal",    "wald",
    "wand",     "wasser", "wiese",  "wolke",   "wurm",    "zange",   "zaun",   "zebra",  "zelt",
    "ziege",    "zimmer", "zucker", "zwerg",
};

// An exclusive bound. isJoinCode allows three digits at most, so a larger bound here needs a
// change there.
constexpr std::uint32_t kNumbers = 1000;  // the closing number: 0 to 999

// Compares exactly, and the list is lower case: "Tanne" is not found. joinNetworkGame lowers the
// letters before it asks.
bool isWord(std::string_view word) {
  // Emscripten's C++ library (the page's online part) has no std::ranges algorithms.
  return std::find(kWords.begin(), kWords.end(), word) != kWords.end();
}

}  // namespace

std::string_view codeWord(std::size_t index) {
  // at() throws std::out_of_range for an index of 256 or more, where [] would read past the array.
  return kWords.at(index);
}

// Four draws from 256 words give 4 x 8 = 32 bits and the number just under 10 more, which makes
// the 42 bits of the header.
SecretText makeJoinCode() {
  startCrypto();
  SecretText code;
  // Adds the characters one by one, so no std::string with the code is left in memory. The result
  // of push() is dropped, so SecretText must have room for the longest code: four times
  // "rucksack", four dashes and three digits are 39 characters.
  const auto add = [&code](std::string_view part) {
    for (const char ch : part) (void)code.push(ch);
  };
  for (int i = 0; i < kCodeWords; ++i) {
    // randombytes_uniform gives each index the same chance. Draws are independent, so a word may
    // come twice in a code.
    add(kWords[randombytes_uniform(kWords.size())]);
    add("-");
  }
  std::array<char, 4> number{};
  const auto written =
      std::to_chars(number.data(), number.data() + number.size(), randombytes_uniform(kNumbers));
  // to_chars writes neither leading zeros nor a terminator, so the length comes from
  // `written.ptr`: 42 gives two characters, 7 gives one.
  add(std::string_view(number.data(), static_cast<std::size_t>(written.ptr - number.data())));
  // The digits are part of the secret and would otherwise stay on the stack.
  wipe(number.data(), number.size());
  return code;
}

// Takes one word and its dash off the front per round: "tanne-koffer-mond-regen-42" leaves "42"
// for the number check. Too few words fail for want of a dash, and two dashes in a row fail
// because the empty word is not in the list.
bool isJoinCode(std::string_view code) {
  for (int i = 0; i < kCodeWords; ++i) {
    const std::size_t dash = code.find('-');
    if (dash == std::string_view::npos || !isWord(code.substr(0, dash))) return false;
    code.remove_prefix(dash + 1);
  }
  // Gives each number a single spelling: "0" passes, "00" and "042" do not. The length limit
  // rejects "1000" and keeps the parse below from overflowing.
  if (code.empty() || code.size() > 3 || (code.size() > 1 && code.front() == '0')) return false;
  unsigned number = 0;
  const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), number);
  // from_chars stops at the first character that is no digit and still reports success: "4x"
  // yields 4 with `end` at the x. Hence the second condition.
  return error == std::errc{} && end == code.data() + code.size();
}

}  // namespace karomatik::net
