#include "PointValue.h"

#include <QCoreApplication>

#include <algorithm>

using grafok::algo::Algorithm;

PointValue pointValueOf(Algorithm algorithm)
{
    switch (algorithm) {
    case Algorithm::Bfs:
    case Algorithm::Dijkstra:
    case Algorithm::BellmanFord:
    case Algorithm::Prim:
        return PointValue::Distance;
    case Algorithm::Dfs:
    case Algorithm::TopologicalOrder:
        return PointValue::Times;
    case Algorithm::StrongComponents:
        return PointValue::Component;
    case Algorithm::Bridges:
        return PointValue::LowLink;
    case Algorithm::Coloring:
    case Algorithm::WelshPowell:
    case Algorithm::Dsatur:
        return PointValue::Colour;
    case Algorithm::Euler:
    case Algorithm::EulerUndirected:
        return PointValue::Unwalked;
    case Algorithm::Matching:
        return PointValue::Mate;
    case Algorithm::FloydWarshall:
    case Algorithm::Kruskal:
    case Algorithm::MaxFlow: // not listed in the window
        break;
    }
    return PointValue::None;
}

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("AlgorithmStateModel", text);
}

// The bridges' discovery time and the lowest time reached back to, and
// whether the point is found a cut point.
QString lowLinkText(const grafok::algo::Run &run, const grafok::algo::Replay *replay, std::int32_t point)
{
    const grafok::algo::Result &result = run.result;
    const std::int32_t discovery = replay ? replay->discovery(point) : resultAt(result.discovery, point, 0);
    if (discovery == 0)
        return QString();
    const QString times = replay ? tr("%1 / %2").arg(discovery).arg(replay->lowLink(point)) : QString::number(discovery);
    const bool cut = replay ? replay->cutPoint(point)
                            : std::binary_search(result.cutPoints.begin(), result.cutPoints.end(), point);
    return cut ? tr("%1, elvágó pont").arg(times) : times;
}

QString numberOrNothing(std::int32_t value)
{
    return value == 0 ? QString() : QString::number(value);
}

} // namespace

QString pointValueText(const grafok::algo::Run &run, const grafok::algo::Replay *replay, std::int32_t point,
                       const QString &noDistance)
{
    const grafok::algo::Result &result = run.result;
    switch (pointValueOf(run.algorithm)) {
    case PointValue::Distance: {
        const std::int64_t distance =
            replay ? replay->distance(point) : resultAt(result.distance, point, grafok::algo::kNoDistance);
        return distance == grafok::algo::kNoDistance ? noDistance : QString::number(distance);
    }
    case PointValue::Times: {
        const std::int32_t discovery = replay ? replay->discovery(point) : resultAt(result.discovery, point, 0);
        const std::int32_t finish = replay ? replay->finish(point) : resultAt(result.finish, point, 0);
        if (discovery == 0)
            return QString();
        return finish == 0 ? QString::number(discovery) : tr("%1 / %2").arg(discovery).arg(finish);
    }
    case PointValue::Component:
        return numberOrNothing(replay ? replay->component(point) : resultAt(result.component, point, 0));
    case PointValue::LowLink:
        return lowLinkText(run, replay, point);
    case PointValue::Colour:
        return numberOrNothing(replay ? replay->colour(point) : resultAt(result.colour, point, 0));
    case PointValue::Unwalked:
        if (!replay || replay->state(point) == grafok::algo::PointState::Unseen)
            return QString();
        return QString::number(replay->unwalked(point));
    case PointValue::Mate:
        return numberOrNothing(replay ? replay->mate(point) : resultAt(result.mate, point, 0));
    case PointValue::None:
        break;
    }
    return QString();
}
