/*
 * Serves one layout over the standard streams: the request is read to its end, decoded, laid out,
 * encoded and written back, and the process then exits without returning to main. Status 1 means
 * the parent was gone or the reply could not be written; an unreadable or malformed request, or a
 * layout that throws, gives kLayoutChildRefused and a message.
 */
#include "LayoutChild.h"

#include "GraphLayout.h"
#include "LayoutProtocol.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Succeeds only at end of file, so the parent must close its writing end before it waits for the
// reply.
bool readAll(int fd, std::string &bytes)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.append(buffer, std::size_t(got));
    }
}

bool writeAll(int fd, const std::string &bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        // A pipe may take only part of the data: of 100000 bytes, a first write of 65536 leaves
        // 34464 for the next round.
        done += std::size_t(put);
    }
    return true;
}

int layOutOnce()
{
    // A parent that crashes or is killed takes its layout with it.
    const pid_t parent = ::getppid();
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A parent that died before prctl took effect sends no signal; the changed parent id gives it
    // away.
    if (::getppid() != parent)
        return 1;

    std::string bytes;
    if (!readAll(STDIN_FILENO, bytes)) {
        std::fputs("a rajz kérése nem olvasható\n", stderr);
        return grafok::kLayoutChildRefused;
    }
    const auto request = grafok::decodeRequest(bytes);
    if (!request) {
        std::fputs("a rajz kérése hibás\n", stderr);
        return grafok::kLayoutChildRefused;
    }
    try {
        const grafok::GraphLayout layout = grafok::layOut(*request);
        return writeAll(STDOUT_FILENO, grafok::encodeLayout(layout)) ? 0 : 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return grafok::kLayoutChildRefused;
    }
}

} // namespace

std::optional<int> runLayoutChild(int argc, char *argv[])
{
    if (argc != 2 || std::strcmp(argv[1], grafok::kLayoutChildOption) != 0)
        return std::nullopt;
    // Everything the child made goes with its process: no clean-up at exit,
    // where Graphviz's own global state would only be reported as leaks.
    ::_exit(layOutOnce());
}
