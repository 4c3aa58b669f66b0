// What a player observes in whole seeded runs, as digests recorded from the game (see
// support/observation_digest.h). A digest changes only with a change of what players see or
// hear, and then in a commit that says which and why.
#pragma once

#include <array>
#include <cstdint>

namespace karomatik::testing {

// The random-play runs of seeds 1 to 100 (tests/game/random_play_test.cc).
inline constexpr std::array<std::uint64_t, 100> kRandomPlayDigests = {
    0x236cdc401ebe93a6ULL, 0xda7e548b86f05a07ULL, 0x4ec2b50fe36b2c34ULL, 0x36731650ba1b2125ULL,
    0x964517152db66150ULL, 0xa063af3a584bd5c2ULL, 0xc7da73b534ff30c3ULL, 0x95535a3e3db57800ULL,
    0x82752bd78b4bcd3eULL, 0x714fccd024a9ce19ULL, 0x6df562f9c4cd0c41ULL, 0x7e34f98f39cb41e4ULL,
    0x679974ae0017376bULL, 0xb7ba062d49b8c2cfULL, 0x3055b767187012b4ULL, 0xe76d9b18629f4270ULL,
    0x4208afad1f46db3dULL, 0xedb85d170438c34fULL, 0x6d6889ac99ad66c6ULL, 0x3a58cef3801d3c99ULL,
    0xf86448d0f07dcb21ULL, 0x1de5942db418f4f2ULL, 0xcf21d1378caa4ca1ULL, 0x892b8fd2df6648a2ULL,
    0x4d8a1526bf5fb8d4ULL, 0x944596adfe4c35ebULL, 0x14662d81e758ce44ULL, 0x1f0c49a96f5e4189ULL,
    0x5b2f418fbb44126eULL, 0x36937487281ab48cULL, 0x5a98de9fa1030e3ULL,  0x9ba15a21cba840baULL,
    0x739f109c44d640f6ULL, 0x58cf243d184059fULL,  0xe1f41020912be740ULL, 0x77214146e1cc5c4eULL,
    0xbd2c66ed48c7678cULL, 0x1eafc0fd44aa490cULL, 0x7e32f9aa7fbb049cULL, 0xa3cad763a5a14912ULL,
    0x4cf6b28e811dc549ULL, 0x71db0b8bacde0dc2ULL, 0xe2c1a55ad6b845aULL,  0x21e2cf28e840274cULL,
    0x5a810797e5dda2a4ULL, 0xeda11ea9503acacfULL, 0x14fed710619ae328ULL, 0x41507174633077e1ULL,
    0x766dd881f5d7bcb2ULL, 0x3ad63c15215dbc92ULL, 0x145ba317efc7534fULL, 0x5362ad5f80152d70ULL,
    0x5e138f0449e627f4ULL, 0x881aac1e7d5a3940ULL, 0xed3903efe02848b2ULL, 0x54bb0c585a3ad50eULL,
    0x4605934fb553262aULL, 0x22ab41de5f691b42ULL, 0xefa5c63bddc6b415ULL, 0xecd83ca5e49bd566ULL,
    0x70f5a5d0db080112ULL, 0xfaa069126d4d47d6ULL, 0x24f78e7682c148ULL,   0xbe85986e0f1fb43cULL,
    0x99ef380a6cf6b342ULL, 0x9246ce51f158f5fbULL, 0xff45c8471a7516a2ULL, 0xc5cf4f5fdb731e3cULL,
    0x46a238a53db9df4bULL, 0xe62e42e77e1f12e6ULL, 0xd11d874517957f04ULL, 0xa449c8ef2ab6d7e6ULL,
    0xdcb3501a4cf9cb4ULL,  0xb0d42627c1b323e7ULL, 0x7cdec075c2aada21ULL, 0xd90b830fef99795aULL,
    0xbfe7d71c591a2675ULL, 0x3e9e4ddc252c2461ULL, 0x8577a73a3b0badcdULL, 0xeddd3bb00ef5cc08ULL,
    0x68b9b88401f4f96fULL, 0xb9ad0e54e81bc828ULL, 0xc0ec9be55d2146aULL,  0xcc5e207afac9ad68ULL,
    0x5426f855a93e360fULL, 0xf014d845bd215b8fULL, 0x8b3221c11f377d73ULL, 0xf1476d5aa53015beULL,
    0x7f86d472eb1c0dddULL, 0xe931891743c5c823ULL, 0x4a1bf05952d59ac6ULL, 0x69108ba54cba4847ULL,
    0xb2e6b9694e130887ULL, 0x8409071027d6f70aULL, 0x7cb80569a646b7f2ULL, 0x1e7115fcca39da4fULL,
    0xab65e4901130774eULL, 0x181c3a18448f2d62ULL, 0x5e1d74aed4336c70ULL, 0x457e9820bab761d2ULL,
};

// The fixed game of 81 moves from the title to the end of the program (scripted_game.h).
inline constexpr std::uint64_t kScriptedRunDigest = 0xdfc13644e48f1e1fULL;

}  // namespace karomatik::testing
