// A player's side of drawing together against its secrets file: steps at
// once take turns, an answer asked for again is the one kept, and a file
// that is not one (a FIFO, a folder), does not read or is too large is
// refused before any step writes to it.
#include "lists/together_side.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "generator/random_source.h"
#include "lists/secrets_file.h"
#include "lists/system_reason.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#endif

namespace hostmuster {
namespace {

using lists::StepFault;

// Each test gets its own empty temporary folder, named with a fresh seed so that concurrent runs
// do not share files. The folder is removed with everything in it afterwards.
class TogetherSide : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() /
        ("hostmuster_side_test_" + std::to_string(generator::FreshSeed()));
    std::filesystem::create_directory(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // Save truncates the file and writes the bytes exactly. Load reads the whole file and gives an
  // empty string when the file does not exist, so an empty Load stands for either an empty file or
  // no file.
  std::string Path(const char* name) const { return (folder_ / name).string(); }
  void Save(const char* name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  std::string Load(const char* name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Player A and player B of one game, both at 2000 points.
  static lists::Game AGame() { return {{6, "2000"}, {2, "2000"}}; }
  // Makes an offer from the secrets file `secrets` and takes its value, so it is only for games
  // that are expected to be offered.
  lists::Offer Offered(const char* secrets = "a.secrets") const {
    return *lists::TogetherSide(Path(secrets)).MakeOffer(AGame()).value;
  }
  // The four steps on the secrets file `name`, each with a text that
  // would be taken were the file a good one: what each gave.
  std::vector<std::pair<StepFault, std::string>> EveryStep(
      const std::string& name) const {
    // The inputs come from a good offer made on another file, so any refusal comes from the file
    // `name` itself. The answer echoes the offer's commitment, and the reveal copies the offer's
    // game with its last two members left empty.
    const lists::TogetherSide side(name);
    const lists::Offer offer = Offered("other.secrets");
    const lists::Reveal reveal{
        offer.game, offer.game_text, offer.commitment, {}, {}};
    std::vector<std::pair<StepFault, std::string>> gave;
    const auto add = [&gave](const auto& step) {
      gave.emplace_back(step.fault, step.error);
    };
    add(side.MakeOffer(AGame()));
    add(side.AnswerOffer(offer));
    add(side.TakeAnswer({offer.commitment, {}}));
    add(side.CheckReveal(reveal));
    return gave;
  }

  std::filesystem::path folder_;
};

// Runs `step(i)` for i below kRuns on as many threads, let go together.
template <typename Step>
void AtOnce(int runs, Step step) {
  // The latch holds every thread until all `runs` have arrived, so the steps start as close
  // together as the scheduler allows. Joining before returning keeps `step`, captured by
  // reference, alive for every thread.
  std::latch start(runs);
  std::vector<std::thread> threads;
  for (int i = 0; i < runs; ++i) {
    threads.emplace_back([&start, &step, i] {
      start.arrive_and_wait();
      step(i);
    });
  }
  for (std::thread& thread : threads) thread.join();
}

TEST_F(TogetherSide, StepsAtOnceKeepOneAnswer) {
  constexpr int kRuns = 8;
  // A race lost shows only now and then: several rounds, each its own.
  for (int round = 0; round < 10; ++round) {
    // Fresh file names each round, so one round's draws do not carry into the next.
    const std::string a_secrets = Path("a") + std::to_string(round);
    const std::string b_secrets = Path("b") + std::to_string(round);
    const lists::Offer offer =
        *lists::TogetherSide(a_secrets).MakeOffer(AGame()).value;
    std::vector<lists::Step<lists::Answer>> answers(kRuns);
    // Each thread answers through its own TogetherSide on the same file, so only the file can keep
    // them in step. Every answer must succeed with the same b, and the file must hold one draw.
    AtOnce(kRuns, [&](int i) {
      answers[i] = lists::TogetherSide(b_secrets).AnswerOffer(offer);
    });
    for (const auto& answer : answers) {
      ASSERT_TRUE(answer.value) << answer.error;
      EXPECT_EQ(answer.value->b, answers[0].value->b);
    }
    EXPECT_EQ(lists::TogetherSide(b_secrets).Draws().value->size(), 1u);
    // Several players' answers reaching A at once: only one is taken.
    std::vector<lists::Step<lists::Reveal>> reveals(kRuns);
    // Each thread takes a different answer for the same commitment, with b[0] set to its number,
    // and exactly one of them may be taken.
    AtOnce(kRuns, [&](int i) {
      lists::Secret b{};
      b[0] = static_cast<uint8_t>(i);
      reveals[i] =
          lists::TogetherSide(a_secrets).TakeAnswer({offer.commitment, b});
    });
    EXPECT_EQ(std::count_if(
                  reveals.begin(), reveals.end(),
                  [](const auto& reveal) { return reveal.value.has_value(); }),
              1);
  }
}

TEST_F(TogetherSide, AnOfferAnsweredAgainGetsTheAnswerKept) {
  const lists::Offer offer = Offered();
  const lists::TogetherSide side(Path("b.secrets"));
  // The first answer is new. The second is marked as a repeat, gives the same b and leaves the
  // file byte for byte as it was.
  const auto first = side.AnswerOffer(offer);
  ASSERT_TRUE(first.value) << first.error;
  EXPECT_FALSE(first.again);
  const std::string kept = Load("b.secrets");
  const auto second = side.AnswerOffer(offer);
  ASSERT_TRUE(second.value) << second.error;
  EXPECT_TRUE(second.again);
  EXPECT_EQ(second.value->b, first.value->b);
  EXPECT_EQ(Load("b.secrets"), kept);
  // Another game under the same commitment would be a second b.
  lists::Offer other = offer;
  // The game changes and its text is remade to match, but the commitment stays the same. The
  // answer is refused, and the file is left untouched.
  other.game.b.points = "2500";
  other.game_text = lists::GameText(other.game);
  const auto refused = side.AnswerOffer(other);
  EXPECT_EQ(refused.fault, StepFault::kRefused);
  EXPECT_NE(refused.error.find("you answered this offer already"),
            std::string::npos);
  EXPECT_EQ(Load("b.secrets"), kept);
}

TEST_F(TogetherSide, KeepsNoOfferPlayerBCouldNotRead) {
  lists::Game game = AGame();
  // Points that run to thousands of digits: MakeOffer refuses with a message starting as shown,
  // and the secrets file is not even created.
  game.a.points = std::string(9000, '0') + "2000";
  const auto offer = lists::TogetherSide(Path("a.secrets")).MakeOffer(game);
  EXPECT_EQ(offer.fault, StepFault::kRefused);
  EXPECT_EQ(offer.error.rfind("player B could not read this offer: ", 0), 0u);
  EXPECT_FALSE(std::filesystem::exists(Path("a.secrets")));
}

// B makes the check A's program makes: an offer whose game can never draw
// was not made by it, and answering would keep a secret for nothing.
TEST_F(TogetherSide, AGameThatCanNeverDrawIsRefusedByBothSidesInOneWording) {
  // At 500 points with the normal minimum the game cannot draw. The forged offer carries that game
  // with an empty commitment. Both sides refuse with the same error, and B keeps nothing.
  lists::Game game = AGame();
  game.a.points = "500";
  game.a.min = window::MinFactor::kNormal;
  const auto offered = lists::TogetherSide(Path("a.secrets")).MakeOffer(game);
  const lists::Offer forged{game, lists::GameText(game), {}};
  const auto answered =
      lists::TogetherSide(Path("b.secrets")).AnswerOffer(forged);
  EXPECT_EQ(offered.fault, StepFault::kRefused);
  EXPECT_EQ(answered.fault, StepFault::kRefused);
  EXPECT_EQ(
      answered.error.rfind("player A's inputs can never draw a list: ", 0), 0u);
  EXPECT_EQ(answered.error, offered.error);
  EXPECT_EQ(Load("b.secrets"), "");
}

TEST_F(TogetherSide, ASecretsFileThatDoesNotReadIsRefusedBeforeAnyStep) {
  // Each case pairs the file's bytes with the start of the error every step must give. The second
  // case shows control bytes quoted in escaped form.
  const std::string record = lists::WriteKept(
      {lists::Role::kB, lists::GameText(AGame()), {}, {}, std::nullopt});
  const struct {
    std::string bytes;
    const char* line;
  } cases[] = {
      {"hello\n", "line 1 starts no record: \"hello\""},
      {std::string("\x1b[2J\0\x01", 6), "line 1 starts no record: \"\\x1b[2J"},
      {record + "\n" + record.substr(0, 40),
       "the record at line 10: the game is cut short"},
      {record + "hostmuster-taken 1\ncommitment 00\n",
       "the record at line 9: commitment must be 64 hexadecimal digits"},
      {std::string(lists::kMostSecretsBytes + 1, '\n'),
       "larger than 16 MiB, the most a secrets file may hold"},
  };
  for (const auto& c : cases) {
    Save("bad.secrets", c.bytes);
    for (const auto& [fault, line] : EveryStep(Path("bad.secrets"))) {
      EXPECT_EQ(fault, StepFault::kSecretsBad) << line;
      EXPECT_EQ(line.rfind(c.line, 0), 0u) << line;
      // File content is quoted escaped, so no escape, NUL or newline byte from the file may reach
      // an error.
      EXPECT_EQ(line.find_first_of(std::string("\x1b\0\n", 3)),
                std::string::npos);
    }
    // Every step refused without writing to the bad file.
    EXPECT_EQ(Load("bad.secrets"), c.bytes);
  }
}

TEST_F(TogetherSide, RecordsOfAnotherKindArePassedOver) {
  const lists::Offer offer = Offered();
  // Records of kinds the reader does not take as its own are put before and after A's real record.
  // Draws must skip them and still find exactly the offered draw.
  Save("a.secrets", "hostmuster-seat 1\nseat 3\nhostmuster-game 1\n" +
                        Load("a.secrets") + "hostmuster-kept 2\nrole C\n\n");
  const auto draws = lists::TogetherSide(Path("a.secrets")).Draws();
  ASSERT_TRUE(draws.value) << draws.error;
  ASSERT_EQ(draws.value->size(), 1u);
  EXPECT_EQ(draws.value->front().commitment, offer.commitment);
}

TEST_F(TogetherSide, ANewDrawThatWouldPassTheLimitIsNotStarted) {
  // A file 100 bytes under the limit, so any further record would pass it. MakeOffer must refuse,
  // naming the limit, and leave the size unchanged.
  const std::string near(lists::kMostSecretsBytes - 100, '\n');
  Save("full.secrets", near);
  const auto offer =
      lists::TogetherSide(Path("full.secrets")).MakeOffer(AGame());
  EXPECT_FALSE(offer.value);
  EXPECT_NE(offer.error.find("16 MiB"), std::string::npos) << offer.error;
  EXPECT_EQ(std::filesystem::file_size(Path("full.secrets")), near.size());
}

TEST_F(TogetherSide, AFinishedDrawForgottenStillRefusesASecondAnswer) {
  // Runs a whole draw: B answers, A takes the answer and reveals, and B checks the reveal, so both
  // sides hold a finished draw.
  const lists::Offer offer = Offered();
  const lists::TogetherSide a(Path("a.secrets"));
  const lists::TogetherSide b(Path("b.secrets"));
  const lists::Answer answer = *b.AnswerOffer(offer).value;
  const lists::Reveal reveal = *a.TakeAnswer(answer).value;
  ASSERT_TRUE(b.CheckReveal(reveal).value);
  // A kind a later version keeps stays, wherever it stands.
  const std::string later = "hostmuster-seat 1\nseat 3\n";
  // Unknown records surround B's draw and must survive the forgetting where they stand.
  Save("b.secrets", later + Load("b.secrets") + later);
  const std::size_t a_size = Load("a.secrets").size();
  const std::size_t b_size = Load("b.secrets").size();
  // A forgets every finished draw (nullopt), and B forgets by commitment; each reports one draw
  // forgotten. Each file then shrinks below half its size, holding neither the game text nor B's
  // secret in hex.
  EXPECT_EQ(a.Forget(std::nullopt).value, 1);
  EXPECT_EQ(b.Forget(offer.commitment).value, 1);
  for (const auto& [name, size] :
       {std::pair{"a.secrets", a_size}, std::pair{"b.secrets", b_size}}) {
    const std::string kept = Load(name);
    EXPECT_LT(kept.size(), size / 2) << kept;
    EXPECT_EQ(kept.find(offer.game_text), std::string::npos) << kept;
    EXPECT_EQ(kept.find(lists::Hex(answer.b)), std::string::npos) << kept;
  }
  // The draw is replaced by a short forgotten record naming its role and commitment.
  EXPECT_EQ(Load("b.secrets"), later +
                                   "hostmuster-forgotten 1\nrole B\n"
                                   "commitment " +
                                   lists::Hex(offer.commitment) + "\n" + later);
  // No second b, no second answer taken, no reveal of a forgotten draw.
  const auto again = b.AnswerOffer(offer);
  // That forgotten record is enough to refuse answering the same offer again, taking any answer
  // for it, and checking its reveal.
  EXPECT_EQ(again.fault, StepFault::kRefused);
  EXPECT_NE(again.error.find("you answered this offer already"),
            std::string::npos);
  lists::Secret other{};
  other[0] = 1;
  for (const auto& step :
       {a.TakeAnswer(answer), a.TakeAnswer({offer.commitment, other}),
        b.CheckReveal(reveal)}) {
    EXPECT_EQ(step.fault, StepFault::kRefused);
    EXPECT_NE(step.error.find("was finished and you forgot it"),
              std::string::npos)
        << step.error;
  }
  // Forgetting the draw a second time is refused by name, and B counts no draw awaiting a reveal.
  EXPECT_EQ(a.Forget(offer.commitment).error, "the draw of commitment " +
                                                  lists::Hex(offer.commitment) +
                                                  " is forgotten already");
  EXPECT_EQ(lists::AwaitingReveal(*b.Draws().value), 0);
}

TEST_F(TogetherSide, ADrawNotFinishedIsNotForgotten) {
  // B has answered, but A has not taken the answer, so neither side's draw is finished.
  const lists::Offer offer = Offered();
  const lists::TogetherSide a(Path("a.secrets"));
  const lists::TogetherSide b(Path("b.secrets"));
  ASSERT_TRUE(b.AnswerOffer(offer).value);
  const std::string hex = lists::Hex(offer.commitment);
  // Forgetting an unfinished draw on either side is refused with its reason and leaves the file as
  // it was. Forgetting a commitment B never kept is refused too. Forgetting every finished draw
  // when there are none is no fault and gives no error.
  const struct {
    const lists::TogetherSide& side;
    std::optional<lists::Digest> commitment;
    std::string line;
  } cases[] = {
      {a, offer.commitment,
       "the draw of commitment " + hex +
           " is not finished: no answer to your offer was taken yet; it is "
           "kept"},
      {b, offer.commitment,
       "the draw of commitment " + hex +
           " is not finished: A's reveal has not come yet; it is kept"},
      {b, lists::Digest{},
       "you keep no draw of commitment " + std::string(64, '0')},
      {b, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    const std::string before = Load(&c.side == &a ? "a.secrets" : "b.secrets");
    const auto step = c.side.Forget(c.commitment);
    EXPECT_EQ(step.error, c.line);
    EXPECT_EQ(step.fault,
              c.line.empty() ? StepFault::kNone : StepFault::kRefused);
    EXPECT_EQ(Load(&c.side == &a ? "a.secrets" : "b.secrets"), before);
  }
  // A secrets file that does not exist is a bad file for Forget, and Forget does not create it.
  EXPECT_EQ(
      lists::TogetherSide(Path("none.secrets")).Forget(std::nullopt).fault,
      StepFault::kSecretsBad);
  EXPECT_FALSE(std::filesystem::exists(Path("none.secrets")));
}

// Device names count in any letter case, after a folder, with an extension, with a trailing space,
// and for CONOUT$. Names that only begin like one do not count, and neither do COM0, a bare LPT or
// a number above nine.
TEST(SecretsFile, KnowsWindowsDeviceNames) {
  for (const char* name : {"NUL", "con", "C:\\x\\Com1.txt", "dir/lpt9",
                           "aux.secrets", "CONOUT$", "prn "}) {
    EXPECT_TRUE(lists::IsWindowsDeviceName(name)) << name;
  }
  for (const char* name :
       {"nul2", "COM0", "console", "a.secrets", "LPT", "dir/com10", ""}) {
    EXPECT_FALSE(lists::IsWindowsDeviceName(name)) << name;
  }
}

#ifndef _WIN32
// A FIFO, a folder and /dev/null are each refused by every step as not a regular file. A FIFO with
// no writer would block a plain blocking open for reading, so this test would hang were the file's
// type not settled first.
TEST_F(TogetherSide, RefusesWhatIsNotARegularFileWithoutWaiting) {
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(Path("folder"));
  for (const std::string& name :
       {Path("fifo"), Path("folder"), std::string("/dev/null")}) {
    for (const auto& [fault, line] : EveryStep(name)) {
      EXPECT_EQ(fault, StepFault::kSecretsBad) << name;
      EXPECT_EQ(line, "not a regular file") << name;
    }
  }
}

// Only the permission bits of the file at `path`.
std::filesystem::perms ModeOf(const std::string& path) {
  return std::filesystem::status(path).permissions() &
         std::filesystem::perms::mask;
}

TEST_F(TogetherSide, EveryStepLeavesTheFileTheOwnersAlone) {
  constexpr auto kOwners =
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
  // Made under the strictest umask, and still appended to.
  const mode_t before = umask(0277);
  // umask 0277 would leave a newly created file at most readable by its owner. The file must still
  // come out as owner read and write only, and a second offer must still append to it.
  Offered();
  umask(before);
  EXPECT_EQ(ModeOf(Path("a.secrets")), kOwners);
  Offered();
  EXPECT_EQ(lists::TogetherSide(Path("a.secrets")).Draws().value->size(), 2u);
  // A step that only reads makes it so too.
  std::filesystem::permissions(Path("a.secrets"),
                               kOwners | std::filesystem::perms::others_read);
  // The mode was widened by hand to let others read. Draws must set it back to owner read and
  // write.
  ASSERT_TRUE(lists::TogetherSide(Path("a.secrets")).Draws().value);
  EXPECT_EQ(ModeOf(Path("a.secrets")), kOwners);
}

TEST_F(TogetherSide, ForgettingLeavesTheFileTheOwnersAlone) {
  const lists::Offer offer = Offered();
  const lists::TogetherSide a(Path("a.secrets"));
  // Taking the answer finishes A's side of the draw, so Forget has exactly one draw to forget.
  ASSERT_TRUE(a.TakeAnswer({offer.commitment, {}}).value);
  const mode_t before = umask(0277);
  const auto forgot = a.Forget(std::nullopt);
  umask(before);
  EXPECT_EQ(forgot.value, 1) << forgot.error;
  // Forgetting rewrites the file, but even under the strict umask it must keep owner read and
  // write only, and the folder must then hold just the secrets file.
  EXPECT_EQ(ModeOf(Path("a.secrets")), std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write);
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                          std::filesystem::directory_iterator()),
            1);
}

#ifdef __linux__
// True once a step waits for the flock on the file of inode `inode`.
bool SomeoneWaitsOn(ino_t inode) {
  // /proc/locks marks a blocked lock request with "-> " before its type and names the file by
  // major:minor:inode. So ":<inode> " picks out this file's waiters.
  std::ifstream locks("/proc/locks");
  const std::string mark = ":" + std::to_string(inode) + " ";
  for (std::string line; std::getline(locks, line);) {
    if (line.find("-> FLOCK") != std::string::npos &&
        line.find(mark) != std::string::npos) {
      return true;
    }
  }
  return false;
}

TEST_F(TogetherSide, AStepThatWaitedWhileTheFileWasReplacedKeepsItsRecord) {
  const lists::Offer offer = Offered();
  const lists::Offer second = Offered();
  std::optional<lists::Step<lists::Answer>> answered;
  std::thread waiting;
  {
    // Holds B's file through a SecretsFile of its own, so the answering thread has to wait for the
    // flock on it.
    lists::SecretsFile held(Path("b.secrets"), true);
    std::string why;
    ASSERT_TRUE(held.ReadAll(why)) << why;
    waiting = std::thread([&] {
      answered = lists::TogetherSide(Path("b.secrets")).AnswerOffer(second);
    });
    struct stat status {};
    ASSERT_EQ(stat(Path("b.secrets").c_str(), &status), 0);
    // No timing: the waiter shows in the kernel's list of locks.
    while (!SomeoneWaitsOn(status.st_ino)) std::this_thread::yield();
    // With the waiter blocked, the held file's contents are replaced by a single record for the
    // first offer. The waiter's answer to the second offer must land after it, in the file now at
    // the path: two draws, with the second offer's last.
    const std::string record = lists::WriteKept(
        {lists::Role::kB, offer.game_text, offer.commitment, {}, std::nullopt});
    ASSERT_EQ(held.Replace(record), std::nullopt);
  }
  waiting.join();
  ASSERT_TRUE(answered && answered->value) << answered->error;
  const auto draws = lists::TogetherSide(Path("b.secrets")).Draws();
  ASSERT_TRUE(draws.value) << draws.error;
  ASSERT_EQ(draws.value->size(), 2u);
  EXPECT_EQ(draws.value->back().commitment, second.commitment);
}
#endif

TEST_F(TogetherSide, ARecordWrittenInPartIsCutOff) {
  Offered();
  const std::string kept = Load("a.secrets");
  // The file may grow by a part of the next record only.
  rlimit before{};
  // The size limit lets the file grow by only 100 bytes, less than a whole record, so the append
  // fails partway. SIGXFSZ is ignored so that passing the limit makes the write fail with EFBIG
  // instead of ending the process.
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = kept.size() + 100;
  const auto signal_before = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const auto offer = lists::TogetherSide(Path("a.secrets")).MakeOffer(AGame());
  // The limit and the signal handling are put back before checking, so later writes are not cut
  // short.
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, signal_before);
  // The step reports the record as not kept, with the reason for EFBIG. The part already written
  // is cut off, so the file equals what it held before.
  EXPECT_EQ(offer.fault, StepFault::kNotKept);
  EXPECT_EQ(offer.error, lists::SystemReason(EFBIG));
  EXPECT_EQ(Load("a.secrets"), kept);
}
#endif

}  // namespace
}  // namespace hostmuster
