// Drawing together: the system's SHA-256 against the published vectors,
// the bytes that are hashed and the seed they give as fixed vectors (so a
// change of either, or another platform's hash, fails here), and the three
// texts read back from what a chat carries, or refused with one line.
#include "lists/together.h"

#include <gtest/gtest.h>

#include <string>

#include "lists/secure_hash.h"

namespace hostmuster {
namespace {

using lists::Digest;
using lists::Hex;
using lists::Secret;

TEST(Sha256, GivesThePublishedDigests) {
  const struct {
    std::string bytes;
    const char* digest;
  } vectors[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& v : vectors) {
    EXPECT_EQ(Hex(lists::Sha256(v.bytes)), v.digest) << v.bytes.size();
  }
}

TEST(SecureRandom, GivesFreshSecrets) {
  const std::optional<Secret> one = lists::SecureRandomSecret();
  const std::optional<Secret> two = lists::SecureRandomSecret();
  ASSERT_TRUE(one && two);
  EXPECT_NE(*one, *two);
  EXPECT_NE(*one, Secret{});
}

Secret Counting(uint8_t first) {
  Secret secret{};
  for (std::size_t i = 0; i < secret.size(); ++i) {
    secret[i] = static_cast<uint8_t>(first + i);
  }
  return secret;
}

lists::Game AGame() {
  lists::Game game;
  game.a = {6, "2000", true, false, true, window::MaxFactor::kDouble,
            window::MinFactor::kOff};
  game.b = {2, "2000"};
  game.b.constraints.owned.Set(3, 4);
  return game;
}

// Fixed once, and checked against another SHA-256 (Python's hashlib) over
// the same bytes; every platform must give these.
TEST(Together, TheGameCommitmentAndSeedAreTheFixedVectors) {
  const lists::Game game = AGame();
  const std::string text = lists::GameText(game);
  EXPECT_EQ(text,
            "hostmuster-game 1\n"
            "draws 1\n"
            "A army=6&points=2000&magic=1&orb=0&honours=1&max=double&min=off\n"
            "B army=2&points=2000&magic=1&orb=0&honours=0&max=off&min=off"
            "&own=3:4\n");
  const Secret a = Counting(0x00);
  const Secret b = Counting(0x20);
  const std::string commitment_bytes = lists::CommitmentBytes(text, a);
  EXPECT_EQ(commitment_bytes,
            std::string(lists::kCommitmentDomain) + text +
                std::string(a.begin(), a.end()));
  const Digest commitment = lists::Sha256(commitment_bytes);
  EXPECT_EQ(Hex(commitment), "712dabe5fc6b78f70ad1ad8b4d0cdc1128a66eda9d0d1f531abc838aecac51c7");
  const Digest seed_digest =
      lists::Sha256(lists::SeedBytes(text, commitment, a, b));
  EXPECT_EQ(Hex(seed_digest), "dc438f240d5635cec8f754f4aad2e2a37879699e3a5f5b8c0615f1b0bc212b8a");
  const uint64_t seed = lists::SeedOfDigest(seed_digest);
  EXPECT_EQ(seed, 15871686896789108174u);
  EXPECT_EQ(lists::PressSeedOf(seed, lists::Role::kA), seed);
  EXPECT_EQ(lists::PressSeedOf(seed, lists::Role::kB), 298015705547455933u);
}

}  // namespace
}  // namespace hostmuster
