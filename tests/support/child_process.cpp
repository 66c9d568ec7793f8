/*
 * Starts a program with its standard streams on pipes and gathers what it writes, under time
 * limits. Reading and waiting both go through fill, which polls the output and error pipes
 * together and appends to pending_ and errors_, so neither pipe fills up while the other is read.
 * A descriptor of -1 marks a closed end, and a set status_ means the child has been reaped. Error
 * output is gathered as a side effect, so it is best read after wait.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

extern char** environ;

namespace kavrel::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative timeout as no limit at all.
int remainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Does a single read, so it should follow a poll that found the descriptor ready. End of file or a
// real error closes it and sets the caller's variable to -1; an interrupted read leaves it open
// for another try.
void drainInto(int& fd, std::string& into) {
  char buffer[4096];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n > 0) {
    into.append(buffer, static_cast<size_t>(n));
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    ::close(fd);
    fd = -1;
  }
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::map<std::string, std::optional<std::string>>& environment,
                           const std::string& workingDirectory) {
  int in[2], out[2], err[2];
  // Close-on-exec keeps the parent's ends out of the child, which would otherwise hold its own
  // input open and not see it end. The copies made by dup2 below do not carry the flag.
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");

  std::vector<std::string> envStrings;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    const std::string name = entry.substr(0, entry.find('='));
    // Inherited variables named in the map are dropped here; those with a value are added back
    // below, and those without one stay unset.
    if (environment.count(name) == 0) envStrings.push_back(entry);
  }
  for (const auto& [name, value] : environment)
    if (value) envStrings.push_back(name + "=" + *value);

  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  // These pointers lead into envStrings, so it must not grow or change from here until the spawn.
  for (std::string& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  if (!workingDirectory.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
  const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  // The parent then closes the child's ends; if it kept the write ends, its reads would not reach
  // end of file.
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  input_ = in[1];
  output_ = out[0];
  error_ = err[0];
  // posix_spawn returns the error number itself, so that value is described and not errno.
  if (spawned != 0) throw std::runtime_error("cannot start " + program + ": " + std::strerror(spawned));
}

ChildProcess::~ChildProcess() {
  // A reaped child's pid may already belong to another process, so the kill is for a child not yet
  // waited for.
  if (!status_ && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  for (int fd : {input_, output_, error_})
    if (fd >= 0) ::close(fd);
}

bool ChildProcess::fill(Clock::time_point deadline) {
  if (output_ < 0 && error_ < 0) return false;
  // poll skips a negative descriptor and leaves its revents at 0, so a closed pipe needs no
  // special case.
  pollfd fds[2] = {{output_, POLLIN, 0}, {error_, POLLIN, 0}};
  const int ready = ::poll(fds, 2, remainingMs(deadline));
  if (ready <= 0) return false;
  // Tests for any event, since a hang-up can come without POLLIN and must still lead to the read
  // that finds the end.
  if (fds[0].revents != 0) drainInto(output_, pending_);
  if (fds[1].revents != 0) drainInto(error_, errors_);
  return true;
}

// Returns the line without its newline, or nothing on timeout or end of output. From "a\nb" it
// gives "a"; "b" stays in pending_ for a later call or readRest.
std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    const auto end = pending_.find('\n');
    if (end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    if (output_ < 0 || !fill(deadline)) return std::nullopt;
  }
}

std::string ChildProcess::readRest(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (output_ >= 0 && fill(deadline)) {
  }
  return std::exchange(pending_, {});
}

void ChildProcess::closeInput() {
  if (input_ >= 0) ::close(input_);
  input_ = -1;
}

// Gives the exit code, or -1 when a signal ended the child or the time ran out and it was killed.
// The short sleep keeps the loop from spinning once both pipes are closed and fill returns at
// once.
int ChildProcess::wait(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!status_) {
    int raw = 0;
    const pid_t done = ::waitpid(pid_, &raw, WNOHANG);
    if (done == pid_) {
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
      break;
    }
    if (Clock::now() >= deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
      status_ = -1;
      break;
    }
    // Keep the pipes drained so a chatty child cannot block on a full pipe.
    if (!fill(std::min(deadline, Clock::now() + std::chrono::milliseconds(5))))
      ::usleep(1000);
  }
  // Takes what was still in the pipes at exit. It stops after 200 ms of silence, as a process
  // started by the child may hold the error pipe open.
  while (error_ >= 0 && fill(Clock::now() + std::chrono::milliseconds(200))) {
  }
  return *status_;
}

std::string ChildProcess::errorOutput() { return errors_; }

Finished runToEnd(const std::string& program, const std::vector<std::string>& args,
                  const std::map<std::string, std::optional<std::string>>& environment,
                  std::chrono::milliseconds timeout, const std::string& workingDirectory) {
  ChildProcess child(program, args, environment, workingDirectory);
  // A child that reads its input to the end would otherwise wait until the timeout.
  child.closeInput();
  std::string out = child.readRest(timeout);
  const int status = child.wait(timeout);
  // wait may have moved more output into pending_, so it is fetched once more.
  out += child.readRest(std::chrono::milliseconds(100));
  return {out, child.errorOutput(), status};
}

}  // namespace kavrel::testing
