#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <QVector>

class QWidget;

// Keeps child widgets at fixed distances from the edges of their window as
// it is resized: a widget anchored left and right stretches with the width,
// one anchored right and bottom keeps its distance to that corner.
class Anchors : public QObject
{
public:
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };

    explicit Anchors(QWidget *window);
    // Records the widget's designed geometry against the window's designed size.
    void add(QWidget *widget, int edges);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Anchored
    {
        QWidget *widget;
        int edges;
        QRect designed;
    };
    void apply();

    QWidget *m_window;
    QSize m_designedSize;
    QVector<Anchored> m_anchored;
};
