// Framing: frames cut back out of any split of the byte stream, the cap and the zero length.
#include "frontends/net/frames.h"

#include <gtest/gtest.h>

#include <string>

namespace karomatik::net {
namespace {

TEST(Frames, ComeBackWholeHoweverTheBytesAreSplit) {
  // The middle frame is exactly at the cap, which must still pass. With four header bytes per
  // frame the stream has 10 + 16388 + 5 = 16403 bytes.
  const std::string stream =
      frameOf("erster") + frameOf(std::string(kMaxFrameBytes, 'x')) + frameOf("z");
  // Single bytes split even the headers; 4096 cuts the long frame and leaves a last piece of 19
  // bytes; the full size brings all three frames in one add, which is why next() is called until
  // it has nothing left.
  for (const std::size_t piece :
       {std::size_t{1}, std::size_t{3}, std::size_t{4096}, stream.size()}) {
    FrameReader reader;
    std::vector<std::string> frames;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
      reader.add(std::string_view(stream).substr(at, piece));
      while (std::optional<std::string> frame = reader.next()) frames.push_back(*frame);
    }
    ASSERT_EQ(frames.size(), 3U) << "pieces of " << piece;
    EXPECT_EQ(frames[0], "erster");
    EXPECT_EQ(frames[1].size(), kMaxFrameBytes);
    EXPECT_EQ(frames[2], "z");
    EXPECT_FALSE(reader.broken());
    EXPECT_EQ(reader.pending(), 0U);
  }
}

TEST(Frames, ALengthOverTheCapOrZeroBreaksTheStreamAtItsHeader) {
  struct Case {
    const char* what;
    std::string header;
  };
  const Case cases[] = {
      {"one byte over the cap", std::string("\x00\x00\x40\x01", 4)},
      {"four gigabytes", std::string("\xff\xff\xff\xff", 4)},
      {"zero", std::string("\x00\x00\x00\x00", 4)},
  };
  for (const Case& c : cases) {
    FrameReader reader;
    // The good frame ahead of the bad header must still come out.
    reader.add(frameOf("gut") + c.header);
    EXPECT_EQ(reader.next(), "gut") << c.what;
    // Broken as soon as the header is in, without waiting for the body it announces.
    EXPECT_FALSE(reader.next()) << c.what;
    EXPECT_TRUE(reader.broken()) << c.what;
    // Breaking is final: after a wrong length nobody can tell where the next frame starts, so even
    // a good one is ignored.
    reader.add(frameOf("danach"));
    EXPECT_FALSE(reader.next()) << c.what;
  }
}

TEST(Frames, ATruncatedFrameWaitsForTheRest) {
  const std::string frame = frameOf("halb");
  FrameReader reader;
  // Seven of the eight bytes: header and "hal". Too few bytes are no error, just a reason to wait.
  reader.add(frame.substr(0, frame.size() - 1));
  EXPECT_FALSE(reader.next());
  EXPECT_FALSE(reader.broken());
  reader.add(frame.substr(frame.size() - 1));
  EXPECT_EQ(reader.next(), "halb");
}

}  // namespace
}  // namespace karomatik::net
