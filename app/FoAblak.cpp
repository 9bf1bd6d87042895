/*
 * Pairs each choice of representation with two effects: its editor is shown, then the two
 * conversion targets other than the chosen source are enabled. The editors are borrowed pointers
 * that arrive through setEditors after construction; until then a click changes the targets alone.
 * Building the window also writes the starting sizes into the shared counts.
 */
#include "FoAblak.h"

#include "Anchors.h"
#include "SharedCounts.h"
#include "FormLayout.h"
#include "ui_FoAblak.h"

#include <QApplication>
#include <QCloseEvent>
#include <QStyle>

TfmFoAblak *fmFoAblak = nullptr;

TfmFoAblak::TfmFoAblak(SharedCounts &counts, QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::TfmFoAblak>())
    , m_counts(counts)
{
    m_ui->setupUi(this);
    move(290, 149);
    setTitleFont(m_ui->lbCim, 19);
    m_ui->bbVege->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // Comes after the font and the icon are set, since both enter the measured size: an icon
    // widens what a push button needs by its own width plus 4 pixels.
    fitCaptions(this);
    auto *anchors = new Anchors(this);
    anchors->add(m_ui->lbCim, Anchors::Left | Anchors::Top | Anchors::Right);

    connect(m_ui->rbCsM, &QRadioButton::clicked, this, &TfmFoAblak::rbCsMClick);
    connect(m_ui->rbEL, &QRadioButton::clicked, this, &TfmFoAblak::rbELClick);
    connect(m_ui->rbCsL, &QRadioButton::clicked, this, &TfmFoAblak::rbCsLClick);
    // The conversion targets do nothing beyond their selection mark.
    connect(m_ui->bbVege, &QPushButton::clicked, this, &QWidget::close);

    FormCreate();
}

TfmFoAblak::~TfmFoAblak() = default;

void TfmFoAblak::setEditors(QWidget *matrixEditor, QWidget *listEditor, QWidget *edgeEditor)
{
    m_matrixEditor = matrixEditor;
    m_listEditor = listEditor;
    m_edgeEditor = edgeEditor;
}

void TfmFoAblak::FormCreate()
{
    m_counts.PontSzam = 5;
    m_counts.ElSzam = 5;
    m_counts.MaxElSzam = 5;
    // The state rbCsMClick leaves, but with no editor shown: none has been handed over yet.
    setTargets(false, true, true);
}

void TfmFoAblak::rbCsMClick()
{
    showEditor(m_matrixEditor);
    setTargets(false, true, true);
}

void TfmFoAblak::rbELClick()
{
    showEditor(m_edgeEditor);
    setTargets(true, false, true);
}

void TfmFoAblak::rbCsLClick()
{
    showEditor(m_listEditor);
    setTargets(true, true, false);
}

void TfmFoAblak::showEditor(QWidget *editor)
{
    // A visible editor is left alone: not raised, not activated.
    if (!editor || editor->isVisible())
        return;
    editor->show();
    editor->raise();
    editor->activateWindow();
}

void TfmFoAblak::setTargets(bool matrix, bool edges, bool list)
{
    m_ui->rbCsMme->setEnabled(matrix);
    m_ui->rbELva->setEnabled(edges);
    m_ui->rbCsLva->setEnabled(list);
}

void TfmFoAblak::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the program, whatever editors are open.
    event->accept();
    // Accepting the event only closes this window; main switches off quitting with the last
    // window, so the event loop would otherwise run on.
    QApplication::quit();
}
