// What a player observes in whole seeded runs, as digests recorded from the game (see
// support/observation_digest.h). A digest changes only with a change of what players see or
// hear, and then in a commit that says which and why.
#pragma once

#include <array>
#include <cstdint>

namespace karomatik::testing {

// The random-play runs of seeds 1 to 100 (tests/game/random_play_test.cc).
inline constexpr std::array<std::uint64_t, 100> kRandomPlayDigests = {
    0x76600420ae0909f4ULL, 0x272f7b2c97cf6deaULL, 0x7233595a3c32c113ULL, 0x4f4ebe5d90981aa7ULL,
    0x982f0aae7fb2874fULL, 0xb25104a70429df3aULL, 0x1f298998885a401aULL, 0x6c4beda265edb34cULL,
    0x493c2e5d6461cf8eULL, 0xba1657904d6f0792ULL, 0xfc0df902e8327434ULL, 0xf4980773919bfb02ULL,
    0xe5eef5ead3a990d1ULL, 0x5ace0d966551f131ULL, 0xb6611991d014d605ULL, 0xbf9ff5bab220d8cfULL,
    0x53624a22a6fc4dfaULL, 0x965f9c15846f58dbULL, 0xcd00d9dab22044f2ULL, 0xd3e028df60d36cbeULL,
    0x4c7c6af8e40fd7dbULL, 0xb0c9659de6bb4cd5ULL, 0x55b5445cff3cd6d5ULL, 0xd2f0b7cbc0a6c865ULL,
    0xac447d287652c818ULL, 0x9a16b6fe617a90aeULL, 0x3c6ec6bbd5c6d42cULL, 0xb689dbcc981aefcaULL,
    0x76e3c55b0638c6f4ULL, 0x9a5f844106a02fdfULL, 0x8cba77bb23b0af80ULL, 0x97b0d29ba254bebaULL,
    0xa5cf6e195d2314ccULL, 0x677c786916076ec2ULL, 0xc475ccfd482ec625ULL, 0xcc3a137627a57493ULL,
    0xc5746c0edcaca9a4ULL, 0x497d150f3d8a71b8ULL, 0xe5965cbe802bae60ULL, 0x5c71b229b3f79c79ULL,
    0x2e51efdac8a90023ULL, 0x592dfb6d76239587ULL, 0xf48056a08dc93578ULL, 0x80060cd3ef176b48ULL,
    0xd2a7edd27d7727ceULL, 0xce85b62439910b43ULL, 0x59f77d9b1ab7661fULL, 0xcadcc4fb73385574ULL,
    0xcc2fabe47f7d029ULL,  0x3f30363b057d3c9ULL,  0x1171631745c181aaULL, 0xbd9b5ff5cf6b171fULL,
    0xc6ee3fd3a049039bULL, 0xabb0ed1831a01785ULL, 0xceb508154365b2c1ULL, 0xbd2a72bdd5ff6063ULL,
    0xbc4db3c20ce72b1ULL,  0x32c25c74888ebd30ULL, 0xd6cced7045cedb92ULL, 0x9ce9497e73aab731ULL,
    0xd419712f84941a40ULL, 0x5436568c78b5576aULL, 0xbaa63e4b072ed411ULL, 0xa9ddbabe20acfafcULL,
    0x50a75254a88aef7bULL, 0xe79c124b1c276326ULL, 0x3ea02bbda8da9f8cULL, 0x1d0e1ccdaf6678f1ULL,
    0xbb5a4dbfd88034a1ULL, 0xf25d13fff9683eefULL, 0x5b10834be913d1f1ULL, 0xfd88c689446d03afULL,
    0x1ba3e07dd0ae7d55ULL, 0xf02400f02ebde44eULL, 0x16d2437626d38a44ULL, 0x3cf397c8b331fbdaULL,
    0xd335816d7f61904dULL, 0x91d2981d94d3bcb3ULL, 0x63785f82731665bULL,  0x9048bf5a92758787ULL,
    0xad160a12ef9ce9b2ULL, 0x12280189cb87e9b4ULL, 0xd01741035e725ad1ULL, 0x14e59cff05d36c51ULL,
    0xb0faf4629f24e2e5ULL, 0x9bb706c7b4c3a142ULL, 0xe002308d775f7a0cULL, 0x9430a65f8f45316ULL,
    0xedd5706ccd0eb21aULL, 0x385269babb36140fULL, 0x87d48c9ffa179e32ULL, 0xe0490cf928fa2e47ULL,
    0xb9ed22e6997c517bULL, 0xd2ed1698976def46ULL, 0x1a6d2007b8f87f88ULL, 0x958c3441a39365f0ULL,
    0x9b9e28767127aa73ULL, 0x3c6aad8836ff29ddULL, 0x7f972dfc8caac166ULL, 0xd4fd044fd3f35d48ULL,
};

// The fixed game of 81 moves from the title to the end of the program (scripted_game.h).
inline constexpr std::uint64_t kScriptedRunDigest = 0xdfc13644e48f1e1fULL;

}  // namespace karomatik::testing
