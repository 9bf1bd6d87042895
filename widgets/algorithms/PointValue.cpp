/*
 * Bridges Qt's strings and the standard strings that the core's pointValue works with.
 */
#include "PointValue.h"

QString pointValueText(const grafok::algo::Run &run, const grafok::algo::Replay *replay, std::int32_t point,
                       const QString &noDistance)
{
    return QString::fromStdString(grafok::present::pointValue(run, replay, point, noDistance.toStdString()));
}
