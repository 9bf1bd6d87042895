/*
 * Runs a graph layout in a child process: it spawns the chosen program with its standard streams
 * tied to a socket and two pipes, sends the encoded request, collects both outputs until they
 * close, then reaps the child. Exit status zero with an answer that decodes gives the layout;
 * other endings become an exception worded from the exit status and the child's error output. The
 * program's path is one string shared by the whole process, so changing it affects later spawns.
 */
#include "LayoutProcess.h"

#include "LayoutProtocol.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace grafok {

namespace {

std::string &program()
{
    static std::string path;
    return path;
}

// A descriptor closed with its owner.
class Fd
{
public:
    Fd() = default;
    explicit Fd(int fd)
        : m_fd(fd)
    {
    }
    ~Fd() { reset(); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    void reset()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        // The -1 marks it as closed, so the destructor after an early reset() does not close a
        // number the system may have reused.
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

[[noreturn]] void failSystem(const char *what)
{
    throw std::runtime_error(std::string("A rajzoló folyamat nem indítható (") + what + ": " + std::strerror(errno)
                             + ").");
}

// The request goes through a socket: a child that died before reading it
// makes send() fail, where a pipe would raise SIGPIPE in the program.
void sendAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return; // the child is gone: its end tells why
        // send() may take only part: 100 bytes with 60 taken leave 40 for the next round.
        bytes.remove_prefix(std::size_t(put));
    }
}

// Both of the child's outputs to their ends, read side by side so that
// neither fills up while the other is waited for.
void readBoth(int out, int err, std::string &answer, std::string &said)
{
    pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
    std::string *into[2] = {&answer, &said};
    int open = 2;
    char buffer[1 << 16];
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        for (int k = 0; k < 2; ++k) {
            // A hang-up also sets revents, so the read below still drains what is left before it
            // returns 0.
            if (fds[k].fd < 0 || fds[k].revents == 0)
                continue;
            const ssize_t got = ::read(fds[k].fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                // poll() skips negative descriptors and clears their revents; the caller's Fd
                // still owns and closes the real one.
                fds[k].fd = -1;
                --open;
                continue;
            }
            into[k]->append(buffer, std::size_t(got));
        }
    }
}

// Returns the raw wait status, or -1 if waitpid() fails for a reason other than an interrupting
// signal; the caller tests for that before using the W macros.
int waitFor(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return status;
}

} // namespace

void setLayoutProgram(const std::string &path)
{
    program() = path;
}

const std::string &layoutProgram()
{
    static const std::string self = "/proc/self/exe";
    return program().empty() ? self : program();
}

GraphLayout layOutApart(const LayoutRequest &request)
{
    int input[2], output[2], errors[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0)
        failSystem("socketpair");
    Fd toChild(input[0]), childIn(input[1]);
    if (::pipe2(output, O_CLOEXEC) != 0)
        failSystem("pipe");
    Fd fromChild(output[0]), childOut(output[1]);
    if (::pipe2(errors, O_CLOEXEC) != 0)
        failSystem("pipe");
    Fd errFromChild(errors[0]), childErr(errors[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, childIn.get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, childOut.get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, childErr.get(), STDERR_FILENO);
    const std::string path = layoutProgram();
    char *argv[] = {const_cast<char *>(path.c_str()), const_cast<char *>(kLayoutChildOption), nullptr};
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // posix_spawn() returns its error instead of setting errno, which failSystem() reads.
        errno = spawned;
        failSystem(path.c_str());
    }
    // The parent's copies must go before reading: while it held a write end itself, the pipes
    // would never report their end and readBoth() would wait forever.
    childIn.reset();
    childOut.reset();
    childErr.reset();

    // Shutting down the sending side afterwards gives the child an end of input while the
    // descriptor stays open.
    sendAll(toChild.get(), encodeRequest(request));
    ::shutdown(toChild.get(), SHUT_WR);
    std::string answer, said;
    readBoth(fromChild.get(), errFromChild.get(), answer, said);
    // Reaped only after both outputs have ended, so a child blocked on a full pipe cannot hold up
    // the wait.
    const int status = waitFor(child);
    // A zero exit with an undecodable answer falls through to the throw.
    if (status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        if (auto layout = decodeLayout(answer))
            return std::move(*layout);
    const bool exited = status >= 0 && WIFEXITED(status);
    throw std::runtime_error("A Graphviz nem tudta elrendezni a gráfot: "
                             + layoutChildFailure(exited, exited ? WEXITSTATUS(status) : 0, said));
}

} // namespace grafok
