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
        return PointValue::Distance;
    case Algorithm::Prim:
        return PointValue::Key;
    case Algorithm::Dfs:
        return PointValue::Times;
    case Algorithm::TopologicalOrder:
        return PointValue::InDegree;
    case Algorithm::Kruskal:
        return PointValue::Component;
    case Algorithm::StrongComponents:
        return PointValue::StrongComponent;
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
    case Algorithm::MaxFlow:
        return PointValue::Flow;
    case Algorithm::FloydWarshall: // its matrix, not a value per point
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

// Tarjan's discovery and low value while the search works, and the
// component once the point's is closed.
QString strongText(const grafok::algo::Run &run, const grafok::algo::Replay *replay, std::int32_t point)
{
    if (!replay)
        return QString::number(resultAt(run.result.component, point, 0));
    const std::int32_t discovery = replay->discovery(point);
    if (discovery == 0)
        return QString();
    const QString times = tr("%1 / %2").arg(discovery).arg(replay->lowLink(point));
    const std::int32_t component = replay->component(point);
    return component == 0 ? times : tr("%1 → %2. komponens").arg(times).arg(component);
}

// The maximum flow's minimum cut at its end: which side a point is on.
QString sideText(const grafok::algo::Run &run, const grafok::algo::Replay *replay, std::int32_t point)
{
    if (replay && replay->step() < replay->stepCount())
        return QString();
    if (run.result.sourceSide.empty())
        return QString();
    return resultAt(run.result.sourceSide, point, std::uint8_t(0)) ? tr("forrás oldala") : tr("nyelő oldala");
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
    case PointValue::Distance:
    case PointValue::Key: {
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
    case PointValue::InDegree:
        // Counted at the first step; the result alone keeps the order only.
        if (!replay || replay->step() == 0)
            return QString();
        return QString::number(replay->inDegree(point));
    case PointValue::Component:
        return numberOrNothing(replay ? replay->component(point) : resultAt(result.component, point, 0));
    case PointValue::StrongComponent:
        return strongText(run, replay, point);
    case PointValue::Flow:
        return sideText(run, replay, point);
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
