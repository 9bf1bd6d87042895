#pragma once

// The built program run as a user runs it from a shell without a display:
// its exit status and what it wrote on standard output and error.  Shared
// by the tests of its command-line options.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTest>

#include <csignal>

#include <sys/resource.h>

namespace ProgramRun {

struct Result
{
    int status = -1; // -1: it crashed or did not end within a minute
    QByteArray out;
    QByteArray err;
};

// `kernels`, when given, chooses the file scanner's kernels through
// GRAFOK_KERNELS; otherwise the program picks its own.  `fileSizeLimit`,
// when given, is the most bytes a file may have in the program: a write
// beyond fails as on a full disk (RLIMIT_FSIZE, without root).
inline Result run(const QString &program, const QStringList &args, const QString &folder,
                  const QString &kernels = QString(), rlim_t fileSizeLimit = RLIM_INFINITY)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    // No display at all: no option may need one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("GRAFOK_KERNELS"));
    if (!kernels.isNull())
        environment.insert(QStringLiteral("GRAFOK_KERNELS"), kernels);
    process.setProcessEnvironment(environment);
    if (fileSizeLimit != RLIM_INFINITY)
        process.setChildProcessModifier([fileSizeLimit] {
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = fileSizeLimit;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, SIG_IGN); // EFBIG instead of the signal
        });
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

inline bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A test's main: the program's path comes first and goes to `program`, the
// rest are QtTest's own options.
template <typename Test>
int execWithProgram(int argc, char *argv[], QString &program)
{
    if (argc < 2) {
        qCritical("usage: %s PATH_OF_GRAFOK [QtTest options]", argv[0]);
        return 2;
    }
    program = QString::fromLocal8Bit(argv[1]);
    for (int i = 1; i < argc - 1; ++i)
        argv[i] = argv[i + 1];
    --argc;
    QCoreApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace ProgramRun
