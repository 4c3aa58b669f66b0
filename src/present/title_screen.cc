/*
 * Builds the title picture as 25 strings of shade characters and writes it to the screen. drawBand
 * sets each half of the word as a band of letters, buildBanner stacks the bands between solid rows
 * and adds the credit box, and titleBanner keeps the result. Rows are meant to be 79 columns wide,
 * counted in characters and not in bytes, as a shade takes three bytes in UTF-8.
 */
#include "present/title_screen.h"

#include <string_view>

namespace karomatik {
namespace {

constexpr int kBannerWidth = 79;
// Glyph rows need exactly this many characters, because drawBand reads them by index.
constexpr int kLetterWidth = 11;
constexpr int kLetterHeight = 7;

using Glyph = std::array<std::string_view, kLetterHeight>;

// Block letters drawn with '#'; each casts a one-cell shadow down and to the right.
constexpr Glyph kLetterK = {"###     ###", "###   ###  ", "### ###    ", "#####      ",
                            "### ###    ", "###   ###  ", "###     ###"};
constexpr Glyph kLetterA = {"   #####   ", " ###   ### ", "###     ###", "###########",
                            "###     ###", "###     ###", "###     ###"};
constexpr Glyph kLetterR = {"#########  ", "###     ###", "###     ###", "#########  ",
                            "###   ###  ", "###    ### ", "###     ###"};
constexpr Glyph kLetterO = {" ######### ", "###     ###", "###     ###", "###     ###",
                            "###     ###", "###     ###", " ######### "};
constexpr Glyph kLetterM = {"###     ###", "####   ####", "##### #####", "### ### ###",
                            "###  #  ###", "###     ###", "###     ###"};
constexpr Glyph kLetterT = {"###########", "    ###    ", "    ###    ", "    ###    ",
                            "    ###    ", "    ###    ", "    ###    "};
constexpr Glyph kLetterI = {"###########", "    ###    ", "    ###    ", "    ###    ",
                            "    ###    ", "    ###    ", "###########"};

constexpr std::string_view kDark = "▓";
constexpr std::string_view kMedium = "▒";
constexpr std::string_view kLight = "░";

// Eight rows of art: the letters from column `firstCol`, `gap` columns apart, in medium
// shade with a light shadow, on a dark ground.
std::array<std::string, 8> drawBand(std::initializer_list<const Glyph*> letters, int firstCol,
                                    int gap) {
  // One char per cell, so that a cell can be reached by its column, which the multi-byte shades
  // would not allow. The eighth row takes the shadow of the letters' seventh.
  std::array<std::array<char, kBannerWidth>, 8> art{};
  for (auto& row : art) row.fill('.');
  // Columns count from 1, indexes from 0. Letters and shadow must fit into 79 cells: MATIK starts
  // at index 1, its fifth letter at 1 + 4 * 16 = 65, and the shadow ends at 76.
  int left = firstCol - 1;
  for (const Glyph* glyph : letters) {
    for (int r = 0; r < kLetterHeight; ++r) {
      for (int c = 0; c < kLetterWidth; ++c) {
        if ((*glyph)[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] != '#') continue;
        art[static_cast<std::size_t>(r)][static_cast<std::size_t>(left + c)] = '#';
        auto& shadow = art[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(left + c + 1)];
        // Only ground turns into shadow, so a letter cell already drawn stays; one drawn later
        // replaces the shadow.
        if (shadow == '.') shadow = '-';
      }
    }
    left += kLetterWidth + gap;
  }
  std::array<std::string, 8> band;
  for (std::size_t r = 0; r < art.size(); ++r) {
    for (const char cell : art[r]) {
      band[r] += cell == '#' ? kMedium : cell == '-' ? kLight : kDark;
    }
  }
  return band;
}

std::string repeat(std::string_view piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

std::array<std::string, 25> buildBanner() {
  std::array<std::string, 25> rows;
  const std::string solid = repeat(kDark, kBannerWidth);
  rows[0] = rows[1] = rows[10] = rows[19] = rows[20] = solid;
  // KARO spans columns 10 to 66 (shadow included), MATIK columns 2 to 77.
  const auto top = drawBand({&kLetterK, &kLetterA, &kLetterR, &kLetterO}, 10, 4);
  const auto bottom = drawBand({&kLetterM, &kLetterA, &kLetterT, &kLetterI, &kLetterK}, 2, 5);
  // The bands fill rows 2 to 9 and 11 to 18, between the solid rows set above.
  for (std::size_t r = 0; r < 8; ++r) {
    rows[2 + r] = top[r];
    rows[11 + r] = bottom[r];
  }
  const std::string left = repeat(kDark, 18);
  // The box is 49 cells wide, 18 + 49 + 12 = 79; its shadow starts one row lower and one column
  // further right, like that of the letters.
  rows[21] = left + repeat(kMedium, 49) + repeat(kDark, 12);
  // The credit must be 45 columns wide: 2 + 45 + 2 matches the box's 49, and 18 + 49 + 1 + 11
  // gives 79.
  rows[22] = left + repeat(kMedium, 2) + std::string(kTitleCredit) + repeat(kMedium, 2) +
             std::string(kLight) + repeat(kDark, 11);
  rows[23] = left + repeat(kMedium, 49) + std::string(kLight) + repeat(kDark, 11);
  rows[24] = repeat(kDark, 19) + repeat(kLight, 49) + repeat(kDark, 11);
  return rows;
}

}  // namespace

const std::array<std::string, 25>& titleBanner() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::array<std::string, 25> banner = buildBanner();
  return banner;
}

// Writes from where the text cursor stands without clearing first, so the cursor has to be at the
// top left for the 25 rows to fit.
void drawTitleScreen(Console& console) {
  const auto& banner = titleBanner();
  for (std::size_t row = 0; row < 23; ++row) {
    console.writeText(banner[row]);
    console.newLine();
  }
  // Row 24 ends without a line end: one there would scroll the screen.
  console.writeText(banner[23]);
  console.writeBottomRow(banner[24]);
}

}  // namespace karomatik
