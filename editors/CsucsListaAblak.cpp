/*
 * Keeps the two count fields, the shared counts and the grid in step: an accepted entry is stored
 * in the shared counts, then the grid is rebuilt from them. Loading and saving go through the same
 * counts.
 */
#include "CsucsListaAblak.h"

#include "SharedCounts.h"
#include "ui_CsucsListaAblak.h"

TfmCsucsLista *fmCsucsLista = nullptr;

TfmCsucsLista::TfmCsucsLista(SharedCounts &counts, QWidget *parent)
    : EditorWindow(grafok::FileFormat::Kind::List, parent)
    , m_ui(std::make_unique<Ui::TfmCsucsLista>())
    , m_counts(counts)
{
    m_ui->setupUi(this);
    setUpEditor({m_ui->sgCsucsLista, m_ui->btFajlbol, m_ui->btFajlba, m_ui->bbVissza, m_ui->lbCim, true,
                 QStringLiteral("csl"), QStringLiteral("Csúcslista")},
                5, 5);
    // The order of these two calls matches the indexes given to acceptCount: 0 for edPontSzam, 1
    // for edMaxElSzam.
    addCountField(m_ui->edPontSzam, &TfmCsucsLista::edPontSzamEditingDone);
    addCountField(m_ui->edMaxElSzam, &TfmCsucsLista::edMaxElSzamEditingDone);
    m_ui->edPontSzam->setFocus();
}

TfmCsucsLista::~TfmCsucsLista() = default;

void TfmCsucsLista::edPontSzamEditingDone()
{
    const auto count = acceptCount(0);
    // Without an accepted value the shared count and the grid stay as they were.
    if (!count)
        return;
    m_counts.PontSzam = *count;
    rebuild();
}

void TfmCsucsLista::edMaxElSzamEditingDone()
{
    const auto count = acceptCount(1);
    if (!count)
        return;
    m_counts.MaxElSzam = *count;
    rebuild();
}

void TfmCsucsLista::rebuild()
{
    rebuildGrid(m_counts.MaxElSzam, m_counts.PontSzam);
}

std::vector<std::int32_t> TfmCsucsLista::fileCounts() const
{
    return {m_counts.PontSzam, m_counts.MaxElSzam};
}

void TfmCsucsLista::takeLoadedCounts(const std::vector<std::int32_t> &counts)
{
    // Same order as fileCounts gives, the reverse of rebuildGrid's arguments.
    m_counts.PontSzam = counts.at(0);
    m_counts.MaxElSzam = counts.at(1);
}
