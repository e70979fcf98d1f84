// hostmuster-cli run as a real process on files and names from outside:
// each fault is one line with its exit status, and nothing is left behind
// or lost (an old file keeps its bytes and its mode).
#ifndef _WIN32
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "generator/random_source.h"

namespace hostmuster {
namespace {

namespace fs = std::filesystem;

// How the program is started: its arguments, and what the shell around it
// would set.
struct Start {
  Start() = default;
  Start(std::vector<std::string> arguments) : args(std::move(arguments)) {}
  Start& AppendTo(std::string name) {
    out_file = std::move(name);
    return *this;
  }
  Start& Limit(rlim_t bytes) {
    file_limit = bytes;
    return *this;
  }
  Start& Umask(mode_t mask) {
    umask = mask;
    return *this;
  }
  Start& Interrupt(int with) {
    signal = with;
    return *this;
  }
  // Run by an unprivileged user where the tests run as root, so that file
  // permissions bind. That user may not enter the folder the program was
  // built in (a checkout in root's home), so it runs `copy`, a copy of the
  // program it may reach.
  Start& Unprivileged(const fs::path& copy) {
    unprivileged = true;
    program = copy.string();
    return *this;
  }

  std::vector<std::string> args;
  std::string program = HOSTMUSTER_CLI_PATH;
  // Standard output appended to this file of the folder; empty: a pipe
  // whose bytes are kept.
  std::string out_file;
  rlim_t file_limit = RLIM_INFINITY;
  mode_t umask = 022;
  // Sent once a hidden temporary appears in the folder; 0 for none.
  int signal = 0;
  bool unprivileged = false;
};

struct Ended {
  int status = -1;  // -1 when a signal ended it
  int signal = 0;
  std::string out;
  std::string err;
};

std::string ReadAll(int fd) {
  std::string bytes;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return bytes;
}

bool HasTemporary(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".") && name.ends_with(".tmp")) return true;
  }
  return false;
}

// Runs the real program in `folder`, with SIGINT and SIGTERM at their
// defaults whatever the test runner ignores.
Ended RunIn(const fs::path& folder, const Start& start) {
  std::vector<std::string> args = start.args;
  args.insert(args.begin(), start.program);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string out_path = (folder / start.out_file).string();
  int out_pipe[2];
  int err_pipe[2];
  EXPECT_EQ(pipe(out_pipe), 0);
  EXPECT_EQ(pipe(err_pipe), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    // A child that cannot start the program says why on its standard
    // error, so a test fails on the cause rather than on a status of 127.
    const auto give_up = [&](const char* what) {
      const std::string line = std::string("test: cannot ") + what + ": " +
                               std::strerror(errno) + "\n";
      (void)!write(err_pipe[1], line.data(), line.size());
      _exit(127);
    };
    if (chdir(folder.c_str()) != 0) give_up("enter the test's folder");
    const int out = start.out_file.empty()
                        ? out_pipe[1]
                        : open(out_path.c_str(), O_WRONLY | O_APPEND);
    dup2(out, 1);
    dup2(err_pipe[1], 2);
    close(out_pipe[0]);
    close(err_pipe[0]);
    const rlimit limit{start.file_limit, start.file_limit};
    setrlimit(RLIMIT_FSIZE, &limit);
    umask(start.umask);
    constexpr uid_t kNobody = 65534;
    if (start.unprivileged && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 ||
         setuid(kNobody) != 0)) {
      give_up("become user 65534");
    }
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    execv(argv[0], argv.data());
    give_up(("start " + args.front()).c_str());
  }
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (start.signal != 0) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!HasTemporary(folder) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    kill(pid, start.signal);
  }
  Ended ended;
  ended.out = ReadAll(out_pipe[0]);
  ended.err = ReadAll(err_pipe[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) ended.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
  return ended;
}

class CliOutsideFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("hostmuster_outside_" + std::to_string(generator::FreshSeed()));
    fs::create_directory(folder_);
    // A genuine list, drawn once for every case that edits one.
    const Ended drawn =
        RunIn(folder_, Start({"--seed", "5", "--format", "json"}));
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    genuine_ = drawn.out;
    genuine_.pop_back();  // the newline
  }
  void TearDown() override {
    fs::remove_all(folder_);
    fs::remove_all(folder_.string() + "-program");
  }

  // A copy of the program in a folder beside the test's, which every user
  // may enter and run, wherever the build lies.
  fs::path ProgramEveryoneMayRun() const {
    const fs::path folder = folder_.string() + "-program";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    const fs::path copy = folder / "hostmuster-cli";
    fs::copy_file(HOSTMUSTER_CLI_PATH, copy,
                  fs::copy_options::overwrite_existing);
    chmod(copy.c_str(), 0755);
    return copy;
  }

  fs::path folder_;
  std::string genuine_;
};

std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& path, const std::string& bytes, mode_t mode) {
  std::ofstream(path, std::ios::binary) << bytes;
  chmod(path.c_str(), mode);
}

mode_t Mode(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

// The genuine list with its first `key` (a top-level one) set to `raw`.
std::string WithField(const std::string& list, const std::string& key,
                      const std::string& raw) {
  const std::string name = "\"" + key + "\":";
  std::string bytes = list;
  const std::size_t at = bytes.find(name) + name.size();
  bytes.replace(at, bytes.find_first_of(",}", at) - at, raw);
  return bytes;
}

TEST_F(CliOutsideFiles, EachFaultIsOneLineWithItsStatusAndLeavesNothing) {
  constexpr char kOld[] = "the old file\n";
  struct Case {
    const char* what;
    // Makes the case's files from the genuine list.
    std::function<void(const fs::path&, const std::string&)> set_up;
    Start start;
    int status;        // -1: ended by start.signal
    const char* says;  // a part of the one line; "" for none
  };
  const auto file = [](const char* name,
                       std::function<std::string(const std::string&)> bytes) {
    return [name, bytes](const fs::path& folder, const std::string& list) {
      Write(folder / name, bytes(list), 0644);
    };
  };
  const auto old_private = [&](const fs::path& folder, const std::string&) {
    Write(folder / "out.txt", kOld, 0600);
  };
  const Case cases[] = {
      {"a seed past a double",
       file("f.json",
            [](const std::string& l) { return WithField(l, "seed", "1e400"); }),
       Start({"--verify", "f.json"}), 2, "a number too large"},
      {"a total past a double",
       file("f.json",
            [](const std::string& l) {
              return WithField(l, "total", "1.8e308");
            }),
       Start({"--verify", "f.json"}), 2, "a number too large"},
      {"an unknown key past a double",
       file(
           "f.json",
           [](const std::string& l) { return "{\"x\":-1e400," + l.substr(1); }),
       Start({"--verify", "f.json"}), 2, "a number too large"},
      {"nothing but 1e400", file("f.json", [](auto&) { return "1e400"; }),
       Start({"--verify", "f.json"}), 2, "a number too large"},
      {"a FIFO",
       [](const fs::path& folder, const std::string&) {
         mkfifo((folder / "f").c_str(), 0600);
       },
       Start({"--verify", "f"}), 2, "f: not a regular file"},
      {"a list after a NUL",
       file("f.json",
            [](const std::string& l) { return l + std::string(1, '\0') + l; }),
       Start({"--verify", "f.json"}), 2, "more follows"},
      {"garbage after a NUL",
       file("f.json",
            [](const std::string& l) {
              return l + std::string("\0garbage{{{", 11);
            }),
       Start({"--verify", "f.json"}), 2, "more follows"},
      {"a total given twice",
       file("f.json",
            [](const std::string& l) {
              return "{\"total\":9999," + l.substr(1);
            }),
       Start({"--verify", "f.json"}), 2, "field \"total\" appears twice"},
      {"a seed written 1e3",
       file("f.json",
            [](const std::string& l) { return WithField(l, "seed", "1e3"); }),
       Start({"--verify", "f.json"}), 2, "\"seed\" is not a whole number"},
      {"attempts written 1.0",
       file("f.json",
            [](const std::string& l) {
              return WithField(l, "attempts", "1.0");
            }),
       Start({"--verify", "f.json"}), 2, "\"attempts\" must be a whole number"},
      {"a C1 control in a field",
       file("f.json",
            [](const std::string& l) {
              return WithField(l, "target",
                               "\"\xC2\x9B"
                               "2J\"");
            }),
       Start({"--verify", "f.json"}), 1, "target is \"\\u009b2J\""},
      {"--seed 5.0",
       {},
       Start({"--seed", "5.0"}),
       2,
       "--seed \"5.0\" is not a whole"},
      {"--seed -0",
       {},
       Start({"--seed", "-0"}),
       2,
       "--seed \"-0\" is not a whole"},
      {"--output \"\"",
       {},
       Start({"--output", ""}),
       2,
       "--output: the file name is empty"},
      {"the file-size limit", old_private,
       Start({"--runs", "1000", "--output", "out.txt"}).Limit(16 * 1024), 1,
       "cannot write to out.txt: File too large"},
      {"Ctrl-C", old_private,
       Start({"--runs", "1000000", "--output", "out.txt"}).Interrupt(SIGINT),
       -1, ""},
      {"SIGTERM", old_private,
       Start({"--runs", "1000000", "--output", "out.txt"}).Interrupt(SIGTERM),
       -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    if (c.set_up) c.set_up(folder_, genuine_);
    const std::set<std::string> before = Entries(folder_);
    const Ended ended = RunIn(folder_, c.start);
    EXPECT_EQ(ended.status, c.status) << ended.err;
    if (c.status == -1) {
      EXPECT_EQ(ended.signal, c.start.signal);
    }
    EXPECT_EQ(ended.out, "");
    if (*c.says == '\0') {
      EXPECT_EQ(ended.err, "");
    } else {
      EXPECT_EQ(std::count(ended.err.begin(), ended.err.end(), '\n'), 1)
          << ended.err;
      EXPECT_NE(ended.err.find(c.says), std::string::npos) << ended.err;
    }
    EXPECT_EQ(Entries(folder_), before);
    if (before.contains("out.txt")) {
      EXPECT_EQ(Contents(folder_ / "out.txt"), kOld);
      EXPECT_EQ(Mode(folder_ / "out.txt"), 0600u);
    }
  }
}

// A collection that runs out below 3000 Orc points, one that cannot meet
// Use Min's six "Orc Warriors" at 3000, and kept "Giant"s that leave so
// few points that most presses give up (seed 1 draws press 1 and gives up
// at press 2; seed 4 gives up at once).
constexpr char kSmallCollection[] =
    R"({"format": "hostmuster-collection", "version": 1, "armies": {"Orc": {)"
    R"("Orc Hero": 1, "Orc Shamam": 1, "Goblin Hero": 1, "Goblin Shaman": 0,)"
    R"("Wyvern": 0, "Boar Chariot Mount": 0, "Orc Warriors": 10,)"
    R"("Black Orcs": 1, "Goblins": 10, "Trolls": 1, "Ogres": 0,)"
    R"("Boar Riders": 1, "Wolf Riders": 1, "Wolf Chariots": 0, "Giant": 0,)"
    R"("Rock Lobber": 1}}})";
constexpr char kFourWarriors[] =
    R"({"format": "hostmuster-collection", "version": 1,)"
    R"( "armies": {"Orc": {"Orc Warriors": 4}}})";

std::vector<std::string> Orc3000(std::vector<std::string> more) {
  std::vector<std::string> args = {"--army", "Orc", "--points", "3000"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

std::vector<std::string> GivesUp(const char* seed, const char* runs) {
  return Orc3000({"--min", "normal", "--keep", "Giant=13", "--seed", seed,
                  "--runs", runs, "--format", "json"});
}

std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST_F(CliOutsideFiles, EachWayAConstrainedPressEndsHasItsStatus) {
  constexpr char kOld[] = "the old file\n";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    std::size_t lists;  // JSON lines on standard output or in out.txt
    std::size_t notes;  // lines on standard error
    const char* says;   // in every line on standard error
  };
  const Case cases[] = {
      {"--own of a FIFO", Orc3000({"--own", "fifo"}), 2, 0, 1,
       "--own fifo: not a regular file"},
      {"--own of a missing file", Orc3000({"--own", "missing.json"}), 2, 0, 1,
       "--own missing.json: cannot open"},
      {"--own of an unknown army", Orc3000({"--own", "army.json"}), 2, 0, 1,
       "unknown army \"Orcs\""},
      {"--own of an unknown row", Orc3000({"--own", "row.json"}), 2, 0, 1,
       "Orc has no unit row \"Trols\""},
      {"--keep of an unknown row", Orc3000({"--keep", "Trols=2"}), 2, 0, 1,
       "Orc has no unit row \"Trols\""},
      {"--keep at 0", Orc3000({"--keep", "Trolls=0"}), 2, 0, 1, "own 0 of it"},
      {"--keep past 999", Orc3000({"--keep", "10=1000"}), 2, 0, 1,
       "from 1 to 999"},
      {"--keep without a count", Orc3000({"--keep", "Trolls"}), 2, 0, 1,
       "--keep must be ROW=COUNT"},
      {"--keep of one row twice",
       Orc3000({"--keep", "Trolls=1", "--keep", "10=2"}), 2, 0, 1,
       "row 10 (Trolls) twice"},
      {"--own beside --verify",
       {"--verify", "out.txt", "--own", "small.json"},
       2,
       0,
       1,
       "--verify takes no other option"},
      {"refused before drawing",
       Orc3000({"--min", "normal", "--own", "four.json"}), 2, 0, 1,
       "at least 6 Orc Warriors; the collection has 4"},
      {"refused before a series",
       Orc3000({"--min", "normal", "--own", "four.json", "--stats", "--runs",
                "10"}),
       2, 0, 1, "the collection has 4"},
      {"stopped below the target",
       Orc3000({"--own", "small.json", "--seed", "1", "--runs", "3", "--format",
                "json"}),
       0, 3, 3, ": The collection runs out at "},
      {"gave up at the second press", GivesUp("1", "5"), 1, 1, 1,
       ": Gave up after 10000 attempts"},
      {"gave up at the first press", GivesUp("4", "5"), 1, 0, 1,
       "seed 4: Gave up after 10000 attempts"},
  };
  for (const Case& c : cases) {
    for (const bool to_file : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (to_file ? " --output" : ""));
      fs::remove_all(folder_);
      fs::create_directory(folder_);
      mkfifo((folder_ / "fifo").c_str(), 0600);
      Write(folder_ / "small.json", kSmallCollection, 0644);
      Write(folder_ / "four.json", kFourWarriors, 0644);
      Write(folder_ / "army.json",
            R"({"format": "hostmuster-collection", "version": 1,)"
            R"( "armies": {"Orcs": {}}})",
            0644);
      Write(folder_ / "row.json",
            R"({"format": "hostmuster-collection", "version": 1,)"
            R"( "armies": {"Orc": {"Trols": 2}}})",
            0644);
      Write(folder_ / "out.txt", kOld, 0644);
      std::vector<std::string> args = c.args;
      if (to_file) args.insert(args.end(), {"--output", "out.txt"});
      const Ended ended = RunIn(folder_, Start(args));
      EXPECT_EQ(ended.status, c.status) << ended.err;
      const std::string lists =
          to_file ? Contents(folder_ / "out.txt") : ended.out;
      if (c.lists == 0) {
        EXPECT_EQ(lists, to_file ? kOld : "");
      } else {
        EXPECT_EQ(Lines(lists), c.lists) << lists;
      }
      if (to_file) {
        EXPECT_EQ(ended.out, "");
      }
      EXPECT_EQ(Lines(ended.err), c.notes) << ended.err;
      std::istringstream notes(ended.err);
      for (std::string line; std::getline(notes, line);) {
        EXPECT_EQ(line.rfind("hostmuster-cli: ", 0), 0u) << line;
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
      }
      EXPECT_FALSE(HasTemporary(folder_));
    }
  }

  // A list file whose seed gives up with the file's own kept rows.
  const Ended drawn = RunIn(folder_, Start(GivesUp("1", "1")));
  ASSERT_EQ(drawn.status, 0) << drawn.err;
  const std::string seed = std::to_string(generator::PressSeed(1, 2));
  Write(folder_ / "gave.json", WithField(drawn.out, "seed", seed), 0644);
  const Ended verified = RunIn(folder_, Start({"--verify", "gave.json"}));
  EXPECT_EQ(verified.status, 1);
  EXPECT_EQ(verified.out, "");
  EXPECT_EQ(verified.err, "hostmuster-cli: gave.json: seed " + seed +
                              " draws no list: Gave up after 10000 attempts: "
                              "Use Min at 3000 points asks for at least 6 Orc "
                              "Warriors, and 9877 of them had fewer\n");
}

// Renaming over a file needs only the folder's permission; the shell's `>`
// refuses a file the user may not write, and so does --output.
TEST_F(CliOutsideFiles, AFileTheUserMayNotWriteIsLeftAsItIs) {
  fs::permissions(folder_, fs::perms::all);
  const fs::path program = ProgramEveryoneMayRun();
  const Ended started =
      RunIn(folder_, Start({"--version"}).Unprivileged(program));
  ASSERT_EQ(started.status, 0)
      << "the program cannot be run as another user, so the test cannot "
         "show what that user may write: "
      << started.err;
  Write(folder_ / "out.txt", "the old file\n", 0444);
  const Ended ended =
      RunIn(folder_, Start({"--output", "out.txt"}).Unprivileged(program));
  EXPECT_EQ(ended.status, 1) << ended.err;
  EXPECT_EQ(ended.err,
            "hostmuster-cli: cannot write to out.txt: Permission denied\n");
  EXPECT_EQ(Contents(folder_ / "out.txt"), "the old file\n");
  EXPECT_EQ(Mode(folder_ / "out.txt"), 0444u);
  EXPECT_EQ(Entries(folder_), std::set<std::string>{"out.txt"});
}

TEST_F(CliOutsideFiles, OutputGoesWhereTheShellWouldPutIt) {
  const std::string list = RunIn(folder_, Start({"--seed", "1"})).out;
  ASSERT_FALSE(list.empty());

  // Through the descriptor: the caller's >> appends, a pipe is written.
  Write(folder_ / "log.txt", "earlier\n", 0644);
  for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(
        RunIn(folder_,
              Start({"--seed", "1", "--output", name}).AppendTo("log.txt"))
            .status,
        0);
    const Ended piped =
        RunIn(folder_, Start({"--seed", "1", "--output", name}));
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out, list);
  }
  EXPECT_EQ(Contents(folder_ / "log.txt"), "earlier\n" + list + list + list);
  const Ended closed =
      RunIn(folder_, Start({"--seed", "1", "--output", "/dev/fd/9"}));
  EXPECT_EQ(closed.status, 1);
  EXPECT_EQ(closed.err,
            "hostmuster-cli: cannot write to /dev/fd/9: Bad file descriptor\n");

  // A device in place, never replaced.
  EXPECT_EQ(
      RunIn(folder_, Start({"--seed", "1", "--output", "/dev/null"})).status,
      0);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));

  // A replaced file keeps its mode; a new one gets the umask's.
  Write(folder_ / "kept.txt", "old\n", 0640);
  EXPECT_EQ(
      RunIn(folder_, Start({"--seed", "1", "--output", "kept.txt"})).status, 0);
  EXPECT_EQ(Contents(folder_ / "kept.txt"), list);
  EXPECT_EQ(Mode(folder_ / "kept.txt"), 0640u);
  EXPECT_EQ(
      RunIn(folder_, Start({"--seed", "1", "--output", "new.txt"}).Umask(077))
          .status,
      0);
  EXPECT_EQ(Mode(folder_ / "new.txt"), 0600u);

  // A dangling link is followed to the file it names, which is created.
  fs::create_symlink("made.txt", folder_ / "link");
  EXPECT_EQ(RunIn(folder_, Start({"--seed", "1", "--output", "link"})).status,
            0);
  EXPECT_TRUE(fs::is_symlink(folder_ / "link"));
  EXPECT_EQ(Contents(folder_ / "made.txt"), list);

  // A name of 250 bytes, near the limit of 255, still has a temporary.
  const std::string long_name = std::string(245, 'a') + ".json";
  const Ended long_one =
      RunIn(folder_, Start({"--seed", "1", "--output", long_name}));
  EXPECT_EQ(long_one.status, 0) << long_one.err;
  EXPECT_EQ(Contents(folder_ / long_name), list);
  EXPECT_FALSE(HasTemporary(folder_));
}

}  // namespace
}  // namespace hostmuster
#endif
