// Drawing together: the system's SHA-256 against the published vectors,
// the bytes that are hashed and the seed they give as fixed vectors (so a
// change of either, or another platform's hash, fails here), and the three
// texts read back from what a chat carries, or refused with one line.
#include "lists/together.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "lists/list_file.h"
#include "lists/read_list_file.h"
#include "lists/secure_hash.h"
#include "lists/verify.h"

namespace hostmuster {
namespace {

using lists::Digest;
using lists::Hex;
using lists::Secret;

// Each case pairs the bytes with the published SHA-256 digest in lowercase hex; the million-'a'
// input runs the hash over many blocks.
TEST(Sha256, GivesThePublishedDigests) {
  const struct {
    std::string bytes;
    const char* digest;
  } vectors[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc",
       "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& v : vectors) {
    // The message is only the input's size, so a failure names its vector without printing a
    // million bytes.
    EXPECT_EQ(Hex(lists::Sha256(v.bytes)), v.digest) << v.bytes.size();
  }
}

// Two draws in a row must differ and must not equal a value-initialised Secret.
TEST(SecureRandom, GivesFreshSecrets) {
  const std::optional<Secret> one = lists::SecureRandomSecret();
  const std::optional<Secret> two = lists::SecureRandomSecret();
  ASSERT_TRUE(one && two);
  EXPECT_NE(*one, *two);
  EXPECT_NE(*one, Secret{});
}

// Fills the secret with consecutive bytes from first upward, wrapping past 255 as uint8_t.
// Counting(0x20) gives 0x20, 0x21, and so on, so each test names a and b by their first byte.
Secret Counting(uint8_t first) {
  Secret secret{};
  for (std::size_t i = 0; i < secret.size(); ++i) {
    secret[i] = static_cast<uint8_t>(first + i);
  }
  return secret;
}

lists::Game AGame() {
  lists::Game game;
  // Positional fields: army 6, points "2000", then the three flags that GameText writes as
  // magic=1, orb=0 and honours=1, then max double and min off.
  game.a = {6,
            "2000",
            true,
            false,
            true,
            window::MaxFactor::kDouble,
            window::MinFactor::kOff};
  // B sets only army and points; the expected text shows the rest left as magic=1, orb=0,
  // honours=0, max=off and min=off.
  game.b = {2, "2000"};
  // Written as "&own=3:4" at the end of B's line: row 3, count 4.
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
  // The same two secrets are used again in the last test, so its seeds must be these vectors too.
  const Secret a = Counting(0x00);
  const Secret b = Counting(0x20);
  const std::string commitment_bytes = lists::CommitmentBytes(text, a);
  // The commitment hashes the domain prefix, then the game text, then a's raw bytes, with nothing
  // between them.
  EXPECT_EQ(commitment_bytes, std::string(lists::kCommitmentDomain) + text +
                                  std::string(a.begin(), a.end()));
  const Digest commitment = lists::Sha256(commitment_bytes);
  EXPECT_EQ(Hex(commitment),
            "712dabe5fc6b78f70ad1ad8b4d0cdc1128a66eda9d0d1f531abc838aecac51c7");
  // The seed's digest covers the game text, the commitment, and both secrets.
  const Digest seed_digest =
      lists::Sha256(lists::SeedBytes(text, commitment, a, b));
  EXPECT_EQ(Hex(seed_digest),
            "dc438f240d5635cec8f754f4aad2e2a37879699e3a5f5b8c0615f1b0bc212b8a");
  const uint64_t seed = lists::SeedOfDigest(seed_digest);
  EXPECT_EQ(seed, 15871686896789108174u);
  // Player A presses with the seed itself; B's press seed is derived from it, so the two players
  // draw different lists from one game.
  EXPECT_EQ(lists::PressSeedOf(seed, lists::Role::kA), seed);
  EXPECT_EQ(lists::PressSeedOf(seed, lists::Role::kB), 298015705547455933u);
}

// Each text is written, then read back both as written and as a chat might mangle it.
TEST(Together, EachTextReadsBackAsAChatCarriesIt) {
  lists::Offer offer;
  offer.game = AGame();
  offer.game_text = lists::GameText(offer.game);
  offer.commitment = Counting(0x40);
  const lists::Reveal reveal{offer.game, offer.game_text, offer.commitment,
                             Counting(0x00), Counting(0x20)};
  const lists::Answer answer{offer.commitment, Counting(0x20)};
  // Line ends and blanks a chat may bring.
  const auto mangled = [](std::string text) {
    // Leading blank lines and a space before each CR LF, then two trailing newlines, so the
    // readers must ignore blanks, trailing spaces, and carriage returns.
    std::string out = "\n  \n";
    for (char c : text)
      out += c == '\n' ? std::string(" \r\n") : std::string(1, c);
    return out + "\n\n";
  };
  for (bool mangle : {false, true}) {
    const auto as_carried = [&](const std::string& text) {
      return mangle ? mangled(text) : text;
    };
    const auto offer_read =
        lists::ReadOffer(as_carried(lists::WriteOffer(offer)));
    ASSERT_TRUE(offer_read.value) << offer_read.error;
    EXPECT_EQ(offer_read.value->game_text, offer.game_text);
    EXPECT_EQ(offer_read.value->game.b, offer.game.b);
    EXPECT_EQ(offer_read.value->commitment, offer.commitment);
    const auto answer_read =
        lists::ReadAnswer(as_carried(lists::WriteAnswer(answer)));
    ASSERT_TRUE(answer_read.value) << answer_read.error;
    EXPECT_EQ(answer_read.value->b, answer.b);
    const auto reveal_read =
        lists::ReadReveal(as_carried(lists::WriteReveal(reveal)));
    ASSERT_TRUE(reveal_read.value) << reveal_read.error;
    EXPECT_EQ(reveal_read.value->a, reveal.a);
    EXPECT_EQ(reveal_read.value->b, reveal.b);
    EXPECT_EQ(reveal_read.value->game_text, reveal.game_text);
  }
}

// Each altered offer must be refused with an error that starts with the expected line and holds no
// newline.
TEST(Together, RefusesAnyOtherTextWithOneLine) {
  lists::Offer offer;
  offer.game = AGame();
  offer.game_text = lists::GameText(offer.game);
  offer.commitment = Counting(0x40);
  const std::string text = lists::WriteOffer(offer);
  // Replaces the first occurrence of from. The check flags a case whose from is not in the offer,
  // so no case goes on to test the unchanged text.
  const auto with = [&text](const std::string& from, const std::string& to) {
    std::string changed = text;
    const std::size_t at = changed.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return changed.replace(at, from.size(), to);
  };
  // Each case breaks one thing: the wrong kind of text, the version, the spelling or order of an
  // input, a bad row, a malformed or missing commitment, extra lines, or a truncated game.
  const struct {
    std::string text;
    const char* line;
  } cases[] = {
      {"", "empty"},
      {lists::WriteAnswer({offer.commitment, Counting(1)}),
       "this is the answer, not the offer"},
      {"hello",
       "not a Hostmuster offer (its first line must be \"hostmuster-offer "
       "1\")"},
      {with("draws 1", "draws 2"), "the game is for draws of another version"},
      {with("A army=6&points=2000&magic=1", "A army=6&magic=1&points=2000"),
       "player A's inputs are not spelled as a game spells them"},
      {with("&own=3:4", "&own=3:4&seed=9"),
       "player B's inputs carry a seed or a view; a game carries neither"},
      {with("&own=3:4", "&own=30:4"),
       "player B's inputs: own row 30 is not a unit row"},
      {with("B army", "C army"),
       "the game's line for player B must start with \"B \""},
      {with("commitment ", "commitment 0"),
       "commitment must be 64 hexadecimal digits"},
      {with("commitment ", "commit "), "a line \"commitment ...\" is missing"},
      {text + "b 00\n", "a line after the last is not read"},
      {text.substr(0, text.find("B army")), "the game is cut short"},
  };
  for (const auto& c : cases) {
    const auto read = lists::ReadOffer(c.text);
    EXPECT_FALSE(read.value) << c.text;
    // Comparing with rfind at position 0 tests for a prefix, so the reader may add detail after
    // the expected words.
    EXPECT_EQ(read.error.rfind(c.line, 0), 0u) << read.error;
    EXPECT_EQ(read.error.find('\n'), std::string::npos) << read.error;
  }
}

// Draws both players' lists from one reveal whose commitment really is the hash of the game and a.
// Their seeds then match the fixed vectors above.
TEST(Together, AListDrawnTogetherVerifiesLinkByLink) {
  const lists::Game game = AGame();
  const std::string text = lists::GameText(game);
  const Secret a = Counting(0x00);
  const lists::Reveal reveal{game, text,
                             lists::Sha256(lists::CommitmentBytes(text, a)), a,
                             Counting(0x20)};
  std::string line;
  const std::optional<lists::ListFile> list_a =
      lists::DrawTogether(reveal, lists::Role::kA, "test", line);
  const std::optional<lists::ListFile> list_b =
      lists::DrawTogether(reveal, lists::Role::kB, "test", line);
  ASSERT_TRUE(list_a && list_b) << line;
  EXPECT_EQ(list_a->seed, 15871686896789108174u);
  EXPECT_EQ(list_b->seed, 298015705547455933u);
  EXPECT_EQ(list_b->inputs, game.b);
  // Verify gives an empty optional when the list and its chain hold.
  EXPECT_FALSE(lists::Verify(*list_a));
  EXPECT_FALSE(lists::Verify(*list_b));
  // The file holds the chain, and reads back to the same list.
  const std::string json = lists::WriteJson(*list_b);
  const lists::ReadResult read = lists::ReadListFile(json);
  ASSERT_TRUE(read.list) << read.error;
  EXPECT_EQ(*read.list, *list_b);
  // A hash has one spelling: the lowercase one written.
  std::string upper = json;
  // The commitment written to the file is lowercase hex.
  const std::string commitment = Hex(list_b->together->commitment);
  std::string shouted = commitment;
  for (char& c : shouted) c = static_cast<char>(std::toupper(c));
  // Guards that the hex has at least one letter, so upper-casing actually changes the file.
  ASSERT_NE(shouted, commitment);
  upper.replace(upper.find(commitment), commitment.size(), shouted);
  EXPECT_EQ(lists::ReadListFile(upper).error,
            "field \"together.commitment\" must be 64 lowercase hexadecimal "
            "digits");

  // Breaks a copy of list A and returns Verify's line, or "verifies" if nothing is found.
  const auto broken = [&](auto change) {
    lists::ListFile list = *list_a;
    change(list);
    const auto difference = lists::Verify(list);
    return difference ? difference->Line() : std::string("verifies");
  };
  const std::string prefix = "the draw together does not hold: ";
  EXPECT_EQ(broken([](lists::ListFile& l) { l.together->a[0] ^= 1; }),
            prefix + "the commitment is not the hash of the game and a");
  // Flipping a bit of b gives an unfixed new seed, so only the start of the line is checked.
  EXPECT_EQ(
      broken([](lists::ListFile& l) { l.together->b[0] ^= 1; })
          .rfind(prefix + "the seed is 15871686896789108174, but the game, "
                          "commitment, a and b make ",
                 0),
      0u);
  // As role B, the same chain makes B's press seed, the fixed vector from the seed test.
  EXPECT_EQ(
      broken([](lists::ListFile& l) { l.together->role = lists::Role::kB; }),
      prefix +
          "the seed is 15871686896789108174, but the game, "
          "commitment, a and b make 298015705547455933 for player B");
  // A's inputs have honours on, so turning it off parts the list from the game's A line.
  EXPECT_EQ(broken([](lists::ListFile& l) { l.inputs.honours = false; }),
            prefix + "the inputs are not player A's in the game");
  // A trailing space makes the game text fail to read, which is reported before any seed check.
  EXPECT_EQ(broken([](lists::ListFile& l) {
              l.together->game += " ";
            }).rfind(prefix + "the game does not read: ", 0),
            0u);
  // Past the chain, the list itself is checked as any list is.
  EXPECT_EQ(
      broken([](lists::ListFile& l) { l.total += 1; }).rfind("total is ", 0),
      0u);

  // Only the fourth version carries a chain, and it always does.
  std::string older = json;
  // 11 is the length of "\"version\":4".
  older.replace(older.find("\"version\":4"), 11, "\"version\":2");
  EXPECT_EQ(lists::ReadListFile(older).error,
            "field \"together\" needs version 4, not version 2");
  std::string bare = lists::WriteJson(*list_b);
  // Drops everything from the together field onward and closes the object, leaving a version-4
  // file with no chain.
  bare = bare.substr(0, bare.find(",\"together\"")) + "}\n";
  EXPECT_EQ(lists::ReadListFile(bare).error,
            "version 4 without \"together\"; only a list drawn together is");
}

}  // namespace
}  // namespace hostmuster
