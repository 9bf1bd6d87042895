#include "PointValue.h"

#include <QCoreApplication>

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
    case Algorithm::FloydWarshall:
    case Algorithm::Kruskal:
        break;
    }
    return PointValue::None;
}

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
        return finish == 0 ? QString::number(discovery)
                           : QCoreApplication::translate("AlgorithmStateModel", "%1 / %2").arg(discovery).arg(finish);
    }
    case PointValue::Component: {
        const std::int32_t component = replay ? replay->component(point) : resultAt(result.component, point, 0);
        return component == 0 ? QString() : QString::number(component);
    }
    case PointValue::None:
        break;
    }
    return QString();
}
