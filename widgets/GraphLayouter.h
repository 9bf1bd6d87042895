#pragma once

#include "Graph.h"
#include "GraphLayout.h"

#include <QObject>

#include <memory>

// Graphviz on one worker thread for the whole program: drawings ask for a
// layout with a ticket and get it back, as plain coordinates, on their own
// thread.  Requests run one at a time in the order asked.
class GraphLayouter : public QObject
{
    Q_OBJECT

public:
    static GraphLayouter *instance();

    // Queues a layout; laidOut() answers with the same ticket.
    static quint64 request(grafok::Graph graph);

signals:
    // `error` is empty on success.
    void laidOut(quint64 ticket, std::shared_ptr<const grafok::GraphLayout> layout, const QString &error);

private:
    GraphLayouter() = default;
    void run(quint64 ticket, const std::shared_ptr<const grafok::Graph> &graph);
};
