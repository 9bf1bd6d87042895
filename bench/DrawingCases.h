#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The drawing's rows of grafok-bench: a random graph of n points and 2n
// edges drawn through the real drawing window, from Ctrl+G to the first
// picture, beside Graphviz's own command-line engine on the same graph; and
// the new picture after one edge more, with how far the points moved; an
// edge drawn, and an edge and a point removed, in the drawing, to the
// painted picture, beside the removal made on the grid.
struct DrawingRow
{
    QString name;
    double seconds = -1;
    qint64 peak = 0;
    QString peer;
    double peerSeconds = -1;
    QString note;
};

QList<DrawingRow> runDrawingCases(const QString &folder, bool quick, const std::function<bool(const QString &)> &wanted);

// The child's side of a drawing case ("draw FILE", "draw-edit FILE",
// "draw-gesture FILE", "draw-remove-edge[-grid] FILE",
// "draw-remove-point[-grid] FILE"):
// prints "seconds peak_bytes moved_points"; nullopt for another case.
std::optional<int> runDrawingChild(const QStringList &args);
