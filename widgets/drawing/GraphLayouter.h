#pragma once

#include "GraphLayout.h"

#include <QObject>
#include <QString>

#include <memory>

class QProcess;

// One drawing's layouts, each in a child process of the program (the
// program started with kLayoutChildOption): Graphviz cannot be stopped
// inside a call, a process can, at once.  A newer request or stop() kills
// the layout under way, and the object's end kills its last one, so no
// work outlives what it was for; a Graphviz crash stays in the child.
class GraphLayouter : public QObject
{
    Q_OBJECT

public:
    explicit GraphLayouter(QObject *parent = nullptr);
    ~GraphLayouter() override;

    // Lays `request` out, abandoning any layout under way.
    void start(const grafok::LayoutRequest &request);
    // Abandons the layout under way, if any.
    void stop();
    bool isRunning() const { return m_process != nullptr; }

    // The program run as the child: grafok::setLayoutProgram().
    static void setProgram(const QString &path);

signals:
    void laidOut(std::shared_ptr<const grafok::GraphLayout> layout);
    // The Hungarian reason, in a sentence of its own.
    void failed(const QString &reason);

private:
    void finished();

    QProcess *m_process = nullptr;
};
