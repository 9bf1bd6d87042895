/*
 * Runs the Python script whose path is compiled in as GRAFOK_BENCH_PEERS and turns the one number
 * it prints into seconds; a nonzero exit, or output that is no number, gives -1 and a line on
 * stderr.
 */
#include "Peers.h"

#include <QProcess>
#include <QString>

#include <cstdio>

double runPeer(const QStringList &args)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral(GRAFOK_BENCH_PEERS)} + args);
    python.waitForFinished(-1);
    bool ok = false;
    const double seconds = QString::fromLatin1(python.readAllStandardOutput()).trimmed().toDouble(&ok);
    if (python.exitCode() != 0 || !ok) {
        std::fprintf(stderr, "peer %s failed: %s\n", qPrintable(args.join(QLatin1Char(' '))),
                     python.readAllStandardError().constData());
        return -1;
    }
    return seconds;
}
