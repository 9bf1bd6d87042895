#pragma once

#include "PointNames.h"

#include <QObject>

#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

// An editor's "Pontnevek": its points go by their numbers, by letters (A,
// B, …, Z, AA, …) or by the names its last imported file gave them.  The
// drawing, the algorithm window and the other tools' files written from
// the editor follow the choice; the grid and the program's own files keep
// the numbers.  The names live as long as the program runs.
class PointNamesMenu : public QObject
{
    Q_OBJECT

public:
    explicit PointNamesMenu(QWidget *parent);

    // For the grid's context menu and the drawing's "Elrendezés".
    QMenu *menu() const { return m_menu; }
    const grafok::PointNaming &naming() const { return m_naming; }
    void choose(grafok::NameStyle style);

    // An import's names, none where the file named its points by their
    // numbers: with names they are chosen, without them the numbers are.
    // The editor's history puts former ones back the same way.
    void takeFileNames(grafok::PointNaming::Names names);
    // The same file's names after a change of the points (one taken out),
    // under the choice as it stands.
    void replaceFileNames(grafok::PointNaming::Names names);

signals:
    void changed();

private:
    QAction *addChoice(const QString &text, const char *objectName, grafok::NameStyle style);
    void showChoice();

    grafok::PointNaming m_naming;
    QMenu *m_menu;
    QActionGroup *m_choices;
    QAction *m_fileNames;
};
