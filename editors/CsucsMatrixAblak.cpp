/*
 * Ties the point count the editors share to a square grid: a confirmed count is stored and the
 * grid rebuilt from it, while a load or an undo only sets the count here and leaves the cells to
 * EditorWindow.
 */
#include "CsucsMatrixAblak.h"

#include "SharedCounts.h"
#include "ui_CsucsMatrixAblak.h"

TfmCsucsMatrix *fmCsucsMatrix = nullptr;

TfmCsucsMatrix::TfmCsucsMatrix(SharedCounts &counts, QWidget *parent)
    : EditorWindow(grafok::FileFormat::Kind::Matrix, parent)
    , m_ui(std::make_unique<Ui::TfmCsucsMatrix>())
    , m_counts(counts)
{
    m_ui->setupUi(this);
    setUpEditor({m_ui->sgCsucsMatrix, m_ui->btFajlbol, m_ui->btFajlba, m_ui->bbVissza, m_ui->lbCim, true,
                 QStringLiteral("csm"), QStringLiteral("Csúcsmátrix")},
                5, 5);
    // Needs the grid and the undirected toggle, which setUpEditor creates.
    addSymmetricEntry();
    addCountField(m_ui->edPontSzam, &TfmCsucsMatrix::edPontSzamEditingDone);
    m_ui->edPontSzam->setFocus();
}

// Defined here because unique_ptr needs the complete Ui class to delete it.
TfmCsucsMatrix::~TfmCsucsMatrix() = default;

void TfmCsucsMatrix::edPontSzamEditingDone()
{
    // A refused count is empty and leaves both the shared count and the grid as they were.
    const auto count = acceptCount(0);
    if (!count)
        return;
    m_counts.PontSzam = *count;
    rebuildGrid(m_counts.PontSzam, m_counts.PontSzam);
}

std::vector<std::int32_t> TfmCsucsMatrix::fileCounts() const
{
    return {m_counts.PontSzam};
}

void TfmCsucsMatrix::takeLoadedCounts(const std::vector<std::int32_t> &counts)
{
    m_counts.PontSzam = counts.at(0);
}
