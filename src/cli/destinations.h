// Where the command line's lists and summaries go: standard output, a file
// named by --output, and large blocks handed on to either.
#pragma once

#include <cerrno>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/output_file.h"
#include "lists/printable.h"

namespace hostmuster::cli {

// The system's words for `error`, or "" for none.
std::string Reason(int error);

// A write that did not reach its destination.
struct WriteFailed {
  std::string where;
  std::string reason;  // empty when the system gave none
  bool broken_pipe = false;
};

// Where lists and summaries go. Throws WriteFailed.
class Destination {
 public:
  virtual ~Destination() = default;
  virtual void Write(std::string_view text) = 0;
  // What was written so far has left the program, where that is what a
  // reader sees at once (a terminal), so that a note on standard error
  // follows the list it is about.
  virtual void Flush() {}
  // Everything written has reached its place.
  virtual void Finish() = 0;
};

class StandardOutput final : public Destination {
 public:
  explicit StandardOutput(std::ostream& out) : out_(out) {}

  void Write(std::string_view text) override {
    errno = 0;
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    Check();
  }
  void Flush() override { Finish(); }
  void Finish() override {
    errno = 0;
    out_.flush();
    Check();
  }

 private:
  // The stream only says that it failed; errno, cleared before the call,
  // says why.
  void Check() {
    if (out_) return;
    const int error = errno;
    throw WriteFailed{"standard output", Reason(error), error == EPIPE};
  }

  std::ostream& out_;
};

class FileDestination final : public Destination {
 public:
  explicit FileDestination(const std::string& path)
      : name_(lists::Printable(path)), file_(path) {
    if (auto reason = file_.Open()) Fail(*reason);
  }

  void Write(std::string_view text) override {
    file_.Write(text);
    if (file_.Failed()) Finish();
  }
  void Finish() override {
    if (auto reason = file_.Commit()) Fail(*reason);
  }

 private:
  // A pipe named /dev/stdout is a reader like any other: one that left
  // early wanted no more.
  [[noreturn]] void Fail(const std::string& reason) {
    throw WriteFailed{name_, reason, reason == Reason(EPIPE)};
  }

  std::string name_;
  OutputFile file_;
};

// Hands lists on in large blocks. A list is a few hundred bytes, and the
// standard streams' own buffers (4 KiB on Linux) would make a system call
// every few lists, which costs a reading pipe more than the drawing does.
class Batched final : public Destination {
 public:
  // `to` must outlive this object.
  explicit Batched(Destination& to) : to_(to) { block_.reserve(kBlockBytes); }

  void Write(std::string_view text) override {
    block_ += text;
    if (block_.size() >= kBlockBytes) Pass();
  }
  void Flush() override {
    Pass();
    to_.Flush();
  }
  void Finish() override {
    Pass();
    to_.Finish();
  }

 private:
  static constexpr std::size_t kBlockBytes = 64 * 1024;

  void Pass() {
    if (!block_.empty()) to_.Write(block_);
    block_.clear();
  }

  Destination& to_;
  std::string block_;
};

}  // namespace hostmuster::cli
