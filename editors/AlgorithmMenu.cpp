/*
 * Opens one algorithm window from either the grid's action or the drawing's signal, and keeps it
 * for later calls. What the editor supplies beforehand is stored and passed on when the window is
 * made. Therefore followNames and setUndirected must be called before the first showWindow, as an
 * existing window isn't told of them.
 */
#include "AlgorithmMenu.h"

#include "AlgorithmWindow.h"
#include "GraphWindow.h"
#include "PointNamesMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QTableView>

AlgorithmMenu::AlgorithmMenu(QTableView &grid, GridModel &model, grafok::FileFormat::Kind kind,
                             std::function<QString()> kindName, std::function<UserDialogs &()> user, QWidget *parent)
    : QObject(parent)
    , m_grid(grid)
    , m_model(model)
    , m_kind(kind)
    , m_kindName(std::move(kindName))
    , m_user(std::move(user))
    , m_editor(parent)
{
    auto *action = new QAction(QCoreApplication::translate("EditorWindow", "&Algoritmus…"), &grid);
    action->setObjectName(QStringLiteral("algorithmAction"));
    connect(action, &QAction::triggered, this, &AlgorithmMenu::showWindow);
    grid.addAction(action);
}

void AlgorithmMenu::drawingOpened(GraphWindow *drawing)
{
    m_drawing = drawing;
    connect(drawing, &GraphWindow::algorithmAsked, this, &AlgorithmMenu::showWindow);
    // The drawing may come before or after the window: here an existing window gets it, otherwise
    // showWindow passes the stored one.
    if (m_window)
        m_window->setDrawing(drawing);
}

void AlgorithmMenu::followNames(const PointNamesMenu &names)
{
    m_names = &names;
}

void AlgorithmMenu::natureChanged()
{
    if (m_window)
        m_window->natureChanged();
}

void AlgorithmMenu::showWindow()
{
    if (!m_window) {
        m_window = new AlgorithmWindow(m_model, *m_grid.selectionModel(), m_kind, m_kindName(), m_editor);
        m_window->setDrawing(m_drawing);
        m_window->setUndirected(m_undirected);
        connect(m_window, &AlgorithmWindow::cellsShown, &m_grid,
                [this](const QModelIndex &first) { m_grid.scrollTo(first); });
        connect(m_window, &AlgorithmWindow::failedAt, &m_grid, &QAbstractItemView::setCurrentIndex);
        // The current naming is set once by hand, since the signal only reports later changes.
        if (m_names) {
            m_window->setNaming(m_names->naming());
            connect(m_names, &PointNamesMenu::changed, m_window, [this] { m_window->setNaming(m_names->naming()); });
        }
    }
    // Asked on every showing, not just the first, so the window gets the dialogs in force now.
    m_window->setUserDialogs(m_user());
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
