#pragma once

#include "FileFormat.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>

class GridFileDialog;
class GridModel;
class QAction;
class QMenu;
class QTableView;
class QWidget;
class UserDialogs;

// "Konvertálás fájlba" on a grid's context menu: the grid's graph written
// as a file of each other kind, as that kind's editor saves it, through a
// save dialog of its own for each.
class ConversionMenu : public QObject
{
    Q_OBJECT

public:
    // Adds the action with its menu to `grid`, whose model holds a grid of
    // `kind`; `user` gives who answers the dialogs at the time.
    ConversionMenu(QTableView &grid, const GridModel &model, grafok::FileFormat::Kind kind,
                   std::function<UserDialogs &()> user, QWidget *parent);

    // Throws grafok::GraphError naming a cell, or grafok::GrafokError with
    // the save's messages.
    void convertTo(grafok::FileFormat::Kind target, const QString &path) const;
    // The save dialog first; a failure shows in a warning, and a cell it
    // names becomes the grid's current cell.
    void convertGridTo(grafok::FileFormat::Kind target);
    // The menu of targets, for more kinds of file to join.
    QMenu &menu() const { return *m_menu; }

private:
    QTableView &m_grid;
    const GridModel &m_model;
    grafok::FileFormat::Kind m_kind;
    std::function<UserDialogs &()> m_user;
    std::map<grafok::FileFormat::Kind, GridFileDialog *> m_dialogs;
    QMenu *m_menu = nullptr;
};
