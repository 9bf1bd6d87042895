#pragma once

#include "FileFormat.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class AlgorithmWindow;
class GraphWindow;
class GridModel;
class PointNamesMenu;
class QTableView;
class QWidget;
class UserDialogs;

// "Algoritmus…" on a grid's context menu and on its drawing: the editor's
// algorithm window, made on first use, stepping on the grid and on the
// drawing when that is open.
class AlgorithmMenu : public QObject
{
    Q_OBJECT

public:
    // Adds the action to `grid`, which shows `model`, a grid of `kind`;
    // `kindName` and `user` give the editor's caption and dialogs at the time.
    AlgorithmMenu(QTableView &grid, GridModel &model, grafok::FileFormat::Kind kind,
                  std::function<QString()> kindName, std::function<UserDialogs &()> user, QWidget *parent);

    // The editor's drawing came to be: its button opens the window, and the
    // steps show on it.
    void drawingOpened(GraphWindow *drawing);
    void showWindow();
    // The editor's "Pontnevek", which the window's runs follow.
    void followNames(const PointNamesMenu &names);
    // Whether the editor's graph is undirected, which the window's runs follow.
    void setUndirected(std::function<bool()> undirected) { m_undirected = std::move(undirected); }
    // It changed: the window's run ends.
    void natureChanged();
    AlgorithmWindow *window() const { return m_window; }

private:
    QTableView &m_grid;
    GridModel &m_model;
    grafok::FileFormat::Kind m_kind;
    std::function<QString()> m_kindName;
    std::function<UserDialogs &()> m_user;
    std::function<bool()> m_undirected;
    QWidget *m_editor;
    QPointer<GraphWindow> m_drawing;
    AlgorithmWindow *m_window = nullptr;
    const PointNamesMenu *m_names = nullptr;
};
