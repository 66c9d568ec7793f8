// A built program run as a child process, its standard streams on pipes, for
// end-to-end tests that read what a host would read.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kavrel::testing {

class ChildProcess {
 public:
  // `environment` changes the test's own environment: a value sets the
  // variable, nullopt removes it. The child starts in `workingDirectory`, or
  // in the test's own when it is empty.
  ChildProcess(const std::string& program, const std::vector<std::string>& args,
               const std::map<std::string, std::optional<std::string>>& environment = {},
               const std::string& workingDirectory = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The next whole line of standard output without its line feed, or nullopt
  // when none arrives in time or the output ends.
  std::optional<std::string> readLine(std::chrono::milliseconds timeout);
  // Everything the child writes to standard output until it closes it.
  std::string readRest(std::chrono::milliseconds timeout);
  void closeInput();
  // The exit status, or -1 when the child did not end in time (it is then
  // killed) or ended by a signal.
  int wait(std::chrono::milliseconds timeout);
  // Everything written to standard error so far; complete once wait() returned.
  std::string errorOutput();

  pid_t pid() const { return pid_; }

 private:
  bool fill(std::chrono::steady_clock::time_point deadline);

  pid_t pid_ = -1;
  int input_ = -1, output_ = -1, error_ = -1;
  std::string pending_;
  std::string errors_;
  std::optional<int> status_;
};

struct Finished {
  std::string out, err;
  int status;
};

// Runs the program with standard input closed at once and waits for it.
Finished runToEnd(const std::string& program, const std::vector<std::string>& args,
                  const std::map<std::string, std::optional<std::string>>& environment = {},
                  std::chrono::milliseconds timeout = std::chrono::seconds(20),
                  const std::string& workingDirectory = {});

}  // namespace kavrel::testing
