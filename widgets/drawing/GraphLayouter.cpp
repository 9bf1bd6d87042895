/*
 * Runs at most one layout at a time in a child process: the encoded request goes to its standard
 * input, and the answer is read whole from its standard output once it has ended. Each run that is
 * not stopped ends in either laidOut or failed. stop() and finished() both take m_process out
 * before anything else, so a second or late notice finds null and does nothing.
 */
#include "GraphLayouter.h"

#include "LayoutProcess.h"
#include "LayoutProtocol.h"

#include <QFile>
#include <QProcess>

GraphLayouter::GraphLayouter(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<std::shared_ptr<const grafok::GraphLayout>>();
}

GraphLayouter::~GraphLayouter()
{
    stop();
}

void GraphLayouter::setProgram(const QString &path)
{
    grafok::setLayoutProgram(QFile::encodeName(path).toStdString());
}

void GraphLayouter::start(const grafok::LayoutRequest &request)
{
    stop();
    m_process = new QProcess(this);
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    connect(m_process, &QProcess::finished, this, &GraphLayouter::finished);
    // A process that never started sends no finished signal, so this case is led there by hand;
    // after a crash finished comes by itself.
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            finished();
    });
    const QString path = QFile::decodeName(QByteArray::fromStdString(grafok::layoutProgram()));
    m_process->start(path, {QString::fromLatin1(grafok::kLayoutChildOption)});
    const std::string bytes = grafok::encodeRequest(request);
    m_process->write(bytes.data(), qint64(bytes.size()));
    m_process->closeWriteChannel();
}

void GraphLayouter::stop()
{
    QProcess *process = std::exchange(m_process, nullptr);
    if (!process)
        return;
    // Disconnected before the kill: waitForFinished() can emit finished, and an abandoned layout
    // would be reported as failed.
    process->disconnect(this);
    // Killed, then reaped here: the work ends now, not at the next turn of
    // the event loop.
    process->kill();
    process->waitForFinished(1000);
    delete process;
}

void GraphLayouter::finished()
{
    QProcess *process = std::exchange(m_process, nullptr);
    if (!process)
        return;
    process->disconnect(this);
    // Not deleted at once, since this runs inside one of the process's own signals.
    process->deleteLater();
    if (process->error() == QProcess::FailedToStart) {
        emit failed(tr("A rajzoló folyamat nem indult el (%1).").arg(process->program()));
        return;
    }
    const QByteArray answer = process->readAllStandardOutput();
    if (process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0) {
        if (auto layout = grafok::decodeLayout(std::string_view(answer.constData(), std::size_t(answer.size())))) {
            emit laidOut(std::make_shared<const grafok::GraphLayout>(std::move(*layout)));
            return;
        }
    }
    const QByteArray said = process->readAllStandardError();
    emit failed(QString::fromStdString(grafok::layoutChildFailure(
        process->exitStatus() == QProcess::NormalExit, process->exitCode(),
        std::string_view(said.constData(), std::size_t(said.size())))));
}
