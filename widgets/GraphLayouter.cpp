/*
 * Computes graph layouts on one worker thread that is started on first use. request() numbers each
 * graph and queues run() on the worker's event loop; run() answers through laidOut under that
 * number, with a layout or an error text. Neither the counter nor instance() takes a lock, so
 * requests belong on a single thread.
 */
#include "GraphLayouter.h"

#include <QCoreApplication>
#include <QThread>

#include <stdexcept>

namespace {

QThread *g_thread = nullptr;
GraphLayouter *g_layouter = nullptr;

// The thread ends with the application object, before Qt tears it down.
void stopThread()
{
    if (!g_thread)
        return;
    g_thread->quit();
    g_thread->wait();
    // Deleted only after wait() has returned, when no layout can still be running on it.
    delete g_layouter;
    delete g_thread;
    g_layouter = nullptr;
    g_thread = nullptr;
}

} // namespace

GraphLayouter *GraphLayouter::instance()
{
    if (!g_layouter) {
        qRegisterMetaType<std::shared_ptr<const grafok::GraphLayout>>();
        g_thread = new QThread;
        g_thread->setObjectName(QStringLiteral("Graphviz"));
        g_layouter = new GraphLayouter;
        g_layouter->moveToThread(g_thread);
        g_thread->start();
        qAddPostRoutine(stopThread);
    }
    return g_layouter;
}

quint64 GraphLayouter::request(grafok::Graph graph)
{
    // Tickets start at 1, which leaves 0 free to mean that nothing is awaited.
    static quint64 lastTicket = 0;
    const quint64 ticket = ++lastTicket;
    GraphLayouter *layouter = instance();
    auto shared = std::make_shared<const grafok::Graph>(std::move(graph));
    QMetaObject::invokeMethod(layouter, [layouter, ticket, shared] { layouter->run(ticket, shared); },
                              Qt::QueuedConnection);
    return ticket;
}

void GraphLayouter::run(quint64 ticket, const std::shared_ptr<const grafok::Graph> &graph)
{
    try {
        emit laidOut(ticket, std::make_shared<const grafok::GraphLayout>(grafok::layOut(*graph)), QString());
    } catch (const std::exception &error) {
        emit laidOut(ticket, nullptr, QString::fromUtf8(error.what()));
    }
}
