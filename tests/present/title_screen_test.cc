/*
 * Checks the title picture twice: as data, by its layout and shades, and as drawn on a console.
 * The rows are converted to code page 437 first, so that one byte is one column and string
 * positions can be compared with screen columns.
 */
#include "present/title_screen.h"

#include <gtest/gtest.h>

#include "console/cp437.h"
#include "support/fake_console.h"

namespace karomatik {
namespace {

using testing::FakeConsole;

// The row in code page 437 codes, one per column.
std::string codesOf(const std::string& utf8) {
  return utf8ToCp437(utf8);
}

TEST(TitleBanner, RowsAreMadeOfShadesAndFollowTheLayout) {
  const auto& banner = titleBanner();
  for (std::size_t r = 0; r < banner.size(); ++r) {
    SCOPED_TRACE(r + 1);
    const std::string codes = codesOf(banner[r]);
    // The rows stop at 79 columns, and column 80 stays blank on screen. The ASSERT also guards the
    // fixed positions used in the loop below.
    ASSERT_EQ(codes.size(), 79u);
    for (std::size_t c = 0; c < codes.size(); ++c) {
      // Index 22 is row 23; the credit text occupies columns 21 to 65 and may hold other
      // characters than shades.
      if (r == 22 && c >= 20 && c < 65) continue;  // the credit line
      const auto code = static_cast<unsigned char>(codes[c]);
      EXPECT_TRUE(code >= 176 && code <= 178) << "column " << c + 1;
    }
  }
  const std::string solid(79, '\xB2');
  for (const int row : {1, 2, 11, 20, 21}) EXPECT_EQ(codesOf(banner[row - 1]), solid) << row;
  // Rows 22 to 25 form a box of medium shade in columns 19 to 67 on a dark ground. The light shade
  // lies one column further right and one row further down, as a shadow: column 68 in rows 23 and
  // 24, columns 20 to 68 in row 25.
  EXPECT_EQ(codesOf(banner[21]),
            std::string(18, '\xB2') + std::string(49, '\xB1') + std::string(12, '\xB2'));
  EXPECT_EQ(codesOf(banner[23]),
            std::string(18, '\xB2') + std::string(49, '\xB1') + "\xB0" + std::string(11, '\xB2'));
  EXPECT_EQ(codesOf(banner[24]),
            std::string(19, '\xB2') + std::string(49, '\xB0') + std::string(11, '\xB2'));
  const std::string row23 = codesOf(banner[22]);
  EXPECT_EQ(row23.substr(0, 20), std::string(18, '\xB2') + "\xB1\xB1");
  EXPECT_EQ(row23.substr(65), "\xB1\xB1\xB0" + std::string(11, '\xB2'));
}

TEST(TitleBanner, ArtStaysInsideItsBands) {
  const auto& banner = titleBanner();
  const auto artColumns = [&](int firstRow, int lastRow) {
    // The start values lie outside columns 1 to 79, so the first art character, meaning anything
    // but the dark shade, replaces both.
    int first = 80, last = 0;
    for (int row = firstRow; row <= lastRow; ++row) {
      const std::string codes = codesOf(banner[static_cast<std::size_t>(row - 1)]);
      for (int c = 1; c <= 79; ++c) {
        if (codes[static_cast<std::size_t>(c - 1)] != '\xB2') {
          first = std::min(first, c);
          last = std::max(last, c);
        }
      }
    }
    return std::pair{first, last};
  };
  const auto [topFirst, topLast] = artColumns(3, 10);
  EXPECT_GE(topFirst, 10);
  EXPECT_LE(topLast, 66);
  const auto [bottomFirst, bottomLast] = artColumns(12, 19);
  EXPECT_GE(bottomFirst, 2);
  EXPECT_LE(bottomLast, 77);
}

TEST(TitleScreen, DrawsWithoutScrollingInGreyOnBlue) {
  FakeConsole console;
  console.setColor(7, 1, 1);
  console.clearScreen();
  drawTitleScreen(console);
  const TextScreen& screen = console.screen();
  EXPECT_EQ(screen.scrollCount(), 0);
  const auto& banner = titleBanner();
  for (int row = 1; row <= 25; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(screen.textAt(row, 1, 79), banner[static_cast<std::size_t>(row - 1)]);
    EXPECT_EQ(screen.textAt(row, 80, 1), " ");
    EXPECT_EQ(screen.cell(row, 40).fg, 7);
    EXPECT_EQ(screen.cell(row, 40).bg, 1);
  }
  EXPECT_EQ(screen.border(), 1);
}

}  // namespace
}  // namespace karomatik
