// CPace over ristretto255 against the test vectors of the CFRG draft (CPACE-RISTR255-SHA512):
// the generator string and generator, both shares, the shared point from either side, the
// intermediate session key of the initiator-responder order, and the invalid shares that must
// stop the protocol (an encoding that is no point, the identity).
#include "frontends/net/cpace.h"

#include <gtest/gtest.h>

#include <string>

namespace karomatik::net::cpace {
namespace {

// Checks each CPace step against fixed hex values, decoding the inputs and encoding the results
// back to hex so that a failure prints readable text. Scalars and shares pass through bytesFromHex
// into fixed-size arrays, and strings through fromHex. The first test runs both parties side by
// side, from generator to shares, messages, shared point and key, each step feeding the next. The
// other two cover points that must be refused and the length encoding beneath the generator
// string.
std::string fromHex(std::string_view hex) {
  std::string bytes;
  // An odd last digit is dropped and an empty input gives an empty string.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    // std::stoi throws when a pair does not start as a number; "da" gives 218, which the cast
    // stores as that one byte.
    bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

// A wrong length is recorded as a failure but does not stop the test, so the copy is bounded by
// the shorter of the two sizes and the rest of `out` stays zero.
template <typename Bytes>
Bytes bytesFromHex(std::string_view hex) {
  const std::string bytes = fromHex(hex);
  Bytes out{};
  EXPECT_EQ(bytes.size(), out.size());
  std::copy_n(bytes.begin(), std::min(bytes.size(), out.size()), out.data());
  return out;
}

std::string hexOf(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const char ch : bytes) {
    // Without the cast a byte from 0x80 up could be negative where char is signed, and the shift
    // would index outside kDigits. 0xda gives 'd', then 'a'.
    hex.push_back(kDigits[static_cast<unsigned char>(ch) >> 4U]);
    hex.push_back(kDigits[static_cast<unsigned char>(ch) & 0xFU]);
  }
  return hex;
}

const std::string kPrs = "Password";
const std::string kCi = fromHex("0a41696e69746961746f720a42726573706f6e646572");
const std::string kSid = fromHex("7e4b4791d6a8ef019b936c79fb7f2c57");
constexpr std::string_view kGeneratorString =
    "11435061636552697374726574746f3235350850617373776f726464"
    "00000000000000000000000000000000000000000000000000000000"
    "00000000000000000000000000000000000000000000000000000000"
    "00000000000000000000000000000000000000000000000000000000"
    "00000000000000000000000000000000160a41696e69746961746f72"
    "0a42726573706f6e646572107e4b4791d6a8ef019b936c79fb7f2c57";
constexpr std::string_view kGenerator =
    "5e25411ca1ad7c9debfd0b33ad987a95cefef2d3f15dcc8bd26415a5dfe2e15a";
constexpr std::string_view kYa = "da3d23700a9e5699258aef94dc060dfda5ebb61f02a5ea77fad53f4ff0976d08";
constexpr std::string_view kYaShare =
    "383a85dd236978f17f8c8545b50dabc52a39fcdab2cf8bc531ce040ff77ca82d";
// The share and the party's data, each behind its length: 0x20 for the 32 bytes of kYaShare, then
// 03 for the three of "ADa".
constexpr std::string_view kMsgA =
    "20383a85dd236978f17f8c8545b50dabc52a39fcdab2cf8bc531ce040ff77ca82d03414461";
constexpr std::string_view kYb = "d2316b454718c35362d83d69df6320f38578ed5984651435e2949762d900b80d";
constexpr std::string_view kYbShare =
    "a6206309c0e8e5f579295e35997ac4300ab3fecec3c17f7b604f3e698fa1383c";
constexpr std::string_view kMsgB =
    "20a6206309c0e8e5f579295e35997ac4300ab3fecec3c17f7b604f3e698fa1383c03414462";
constexpr std::string_view kShared =
    "fa1d0318864e2cacb26875f1b791c9ae83204fe8359addb53e95a2e98893853f";
constexpr std::string_view kIsk =
    "e91ccb2c0f5e0d0993a33956e3be59754f3f2b07db57631f5394452ea2e7b435"
    "4674eb1f5686c078462bf83bec72e8743df440108e638f3526d9b90e85be096f";

TEST(CPace, TheDraftsRistretto255Vectors) {
  EXPECT_EQ(hexOf(generatorString(kPrs, kCi, kSid)), kGeneratorString);
  const SecretPoint g = generator(kPrs, kCi, kSid);
  EXPECT_EQ(hexOf(g.view()), kGenerator);

  const auto ya = bytesFromHex<Scalar>(kYa);
  const auto yb = bytesFromHex<Scalar>(kYb);
  const std::optional<Point> shareA = share(ya, g);
  const std::optional<Point> shareB = share(yb, g);
  // Both optionals are dereferenced below, so the test has to stop here if either share is
  // missing.
  ASSERT_TRUE(shareA && shareB);
  EXPECT_EQ(hexOf(bytesOf(*shareA)), kYaShare);
  EXPECT_EQ(hexOf(bytesOf(*shareB)), kYbShare);
  const std::string msgA = message(*shareA, "ADa");
  const std::string msgB = message(*shareB, "ADb");
  EXPECT_EQ(hexOf(msgA), kMsgA);
  EXPECT_EQ(hexOf(msgB), kMsgB);

  // Each side combines its own scalar with the other's share; both must arrive at kShared.
  const std::optional<SecretPoint> atA = sharedPoint(ya, *shareB);
  const std::optional<SecretPoint> atB = sharedPoint(yb, *shareA);
  ASSERT_TRUE(atA && atB);
  EXPECT_EQ(hexOf(atA->view()), kShared);
  EXPECT_EQ(hexOf(atB->view()), kShared);
  // msgA goes first on both sides, because the order of the messages enters the key.
  EXPECT_EQ(hexOf(intermediateKey(kSid, *atA, msgA, msgB).view()), kIsk);
  EXPECT_EQ(hexOf(intermediateKey(kSid, *atB, msgA, msgB).view()), kIsk);
}

TEST(CPace, TheDraftsScalarMultiplicationAndItsInvalidShares) {
  const auto s =
      bytesFromHex<Scalar>("7cd0e075fa7955ba52c02759a6c90dbbfc10e6d40aea8d283e407d88cf538a05");
  const auto valid =
      bytesFromHex<Point>("2c3c6b8c4f3800e7aef6864025b4ed79bd599117e427c41bd47d93d654b4a51c");
  const std::optional<SecretPoint> product = sharedPoint(s, valid);
  ASSERT_TRUE(product);
  EXPECT_EQ(hexOf(product->view()),
            "7c13645fe790a468f62c39beb7388e541d8405d1ade69d1778c5fe3e7f6b600e");
  // Differs from `valid` only in its first byte, 2b instead of 2c, so the refusal comes from
  // decoding the point.
  const auto notAPoint =
      bytesFromHex<Point>("2b3c6b8c4f3800e7aef6864025b4ed79bd599117e427c41bd47d93d654b4a51c");
  // Zero-filled, which is how ristretto255 encodes the identity. It decodes as a point, but any
  // scalar times it is the identity again, so the result would not depend on the secret.
  const Point identity{};
  EXPECT_FALSE(sharedPoint(s, notAPoint));
  EXPECT_FALSE(sharedPoint(s, identity));
}

// A password long enough to fill the first block needs no padding; lengths from 128 on take
// two bytes of LEB128.
TEST(CPace, LongPasswordsAndLengths) {
  // Seven bits a byte, lowest first, with the top bit set while more follow: 300 = 2 * 128 + 44,
  // so 0x2c | 0x80 = ac, then 02.
  EXPECT_EQ(hexOf(prependLength(std::string(127, 'a')).substr(0, 1)), "7f");
  EXPECT_EQ(hexOf(prependLength(std::string(128, 'a')).substr(0, 2)), "8001");
  EXPECT_EQ(hexOf(prependLength(std::string(300, 'a')).substr(0, 2)), "ac02");
  const std::string longPrs(200, 'x');
  // 200 is over 127, so the password's length takes two bytes; with the 18 of the DSI and three
  // single zero lengths that makes 223.
  const std::string text = generatorString(longPrs, "", "");
  // DSI, the password, an empty padding, CI and sid: no zeros beyond their length bytes.
  EXPECT_EQ(text.size(), 18 + 2 + 200 + 1 + 1 + 1);
  // The passwords differ only in a 201st byte, so one cut off at SHA-512's 128-byte block would
  // fail here.
  EXPECT_NE(generator(longPrs, "", "").view(), generator(longPrs + "y", "", "").view());
}

}  // namespace
}  // namespace karomatik::net::cpace
