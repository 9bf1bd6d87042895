/*
 * Holds an editor's naming of points and the menu of three exclusive choices that sets it. A click
 * goes through choose(), an import through takeFileNames(), and both move the check mark with
 * showChoice(). Listeners hear changed() when the names in use may have become different.
 */
#include "PointNamesMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

PointNamesMenu::PointNamesMenu(QWidget *parent)
    : QObject(parent)
    , m_menu(new QMenu(tr("&Pontnevek"), parent))
    , m_choices(new QActionGroup(this))
{
    m_menu->menuAction()->setObjectName(QStringLiteral("pointNames"));
    // The three calls must follow the order of NameStyle, because showChoice() uses the style as
    // an index into the group.
    addChoice(tr("&Számok (1, 2, 3, …)"), "namesNumbers", grafok::NameStyle::Numbers);
    addChoice(tr("&Betűk (A, B, C, …)"), "namesLetters", grafok::NameStyle::Letters);
    m_fileNames = addChoice(tr("A fájl &nevei"), "namesFromFile", grafok::NameStyle::FileNames);
    m_fileNames->setEnabled(false);
    showChoice();
}

QAction *PointNamesMenu::addChoice(const QString &text, const char *objectName, grafok::NameStyle style)
{
    QAction *action = m_menu->addAction(text);
    action->setObjectName(QString::fromLatin1(objectName));
    action->setCheckable(true);
    m_choices->addAction(action);
    // Connected to triggered, which setChecked() does not emit, so showChoice() cannot call back
    // into choose().
    connect(action, &QAction::triggered, this, [this, style] { choose(style); });
    return action;
}

void PointNamesMenu::choose(grafok::NameStyle style)
{
    // The file's names cannot be chosen while there are none, whoever calls.
    if (style == grafok::NameStyle::FileNames && m_naming.files().empty())
        style = grafok::NameStyle::Numbers;
    // Compared before the assignment, so choosing the present style again emits nothing.
    const bool same = style == m_naming.style;
    m_naming.style = style;
    showChoice();
    if (!same)
        emit changed();
}

void PointNamesMenu::replaceFileNames(grafok::PointNaming::Names names)
{
    m_naming.fileNames = std::move(names);
    if (m_naming.style == grafok::NameStyle::FileNames)
        emit changed();
}

void PointNamesMenu::takeFileNames(grafok::PointNaming::Names names)
{
    const bool had = m_naming.style == grafok::NameStyle::FileNames;
    // An empty list is turned into none, so that a null test is enough from here on.
    if (names && names->empty())
        names.reset();
    m_naming.fileNames = std::move(names);
    m_fileNames->setEnabled(m_naming.fileNames != nullptr);
    // With names the style becomes FileNames whatever it was. Without them FileNames falls back to
    // Numbers, while Letters or Numbers stay as they are.
    const grafok::NameStyle style = !m_naming.fileNames
        ? (had ? grafok::NameStyle::Numbers : m_naming.style)
        : grafok::NameStyle::FileNames;
    m_naming.style = style;
    showChoice();
    // Other names under the same choice are a change too.
    if (had || style == grafok::NameStyle::FileNames)
        emit changed();
}

void PointNamesMenu::showChoice()
{
    // The group's actions in the order of NameStyle.
    m_choices->actions().at(int(m_naming.style))->setChecked(true);
}
