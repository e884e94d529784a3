#pragma once

// Runs a piece of a test in a forked child, under limits the test process
// itself must not take on: a small file-size limit, or the rights of an
// unprivileged user when the tests run as root. The child hands back one
// text through a pipe.

#include <QByteArray>
#include <QString>

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <functional>

namespace vorrel::test {

// The user and group that a child run as root drops to.
inline constexpr uid_t kUnprivilegedId = 65534;

struct ChildOutcome {
  // False when the child could not take on its limits; the test then says
  // so and skips.
  bool limited = false;
  // True when the child ran body to its end.
  bool finished = false;
  QString text;
};

// Writes beyond `bytes` fail with "file too large" instead of killing the
// process.
inline bool LimitFileSize(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{bytes, bytes};
  return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// Nothing to do for an ordinary user; root becomes nobody.
inline bool DropPrivileges() {
  if (geteuid() != 0) return true;
  return setgroups(0, nullptr) == 0 && setgid(kUnprivilegedId) == 0 && setuid(kUnprivilegedId) == 0 && geteuid() != 0;
}

inline ChildOutcome RunInChild(const std::function<bool()>& limit, const std::function<QString()>& body) {
  constexpr int kFinished = 0;
  constexpr int kNotLimited = 3;
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t pid = fork();
  if (pid < 0) return {};
  if (pid == 0) {
    close(channel[0]);
    if (!limit()) std::_Exit(kNotLimited);
    const QByteArray text = body().toUtf8();
    for (qsizetype done = 0; done < text.size();) {
      const ssize_t n = write(channel[1], text.constData() + done, static_cast<size_t>(text.size() - done));
      if (n <= 0) break;
      done += n;
    }
    close(channel[1]);
    // No exit handlers: the leak check and Qt's clean-up belong to the parent.
    std::_Exit(kFinished);
  }
  close(channel[1]);
  QByteArray text;
  char buffer[4096];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(channel[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ChildOutcome outcome;
  outcome.limited = !(WIFEXITED(status) && WEXITSTATUS(status) == kNotLimited);
  outcome.finished = WIFEXITED(status) && WEXITSTATUS(status) == kFinished;
  outcome.text = QString::fromUtf8(text);
  return outcome;
}

}  // namespace vorrel::test
