/*
 * Runs the edge-list editor on one shared count: the constructor wires its widgets into the base
 * editor, and both a confirmed count field and a loaded file set that count, which saves write out
 * again.
 */
#include "ElListaAblak.h"

#include "SharedCounts.h"
#include "ui_ElListaAblak.h"

TfmElLista *fmElLista = nullptr;

namespace {

constexpr std::int32_t kColumns = 3;

} // namespace

TfmElLista::TfmElLista(SharedCounts &counts, QWidget *parent)
    : EditorWindow(grafok::FileFormat::Kind::Edges, parent)
    , m_ui(std::make_unique<Ui::TfmElLista>())
    , m_counts(counts)
{
    m_ui->setupUi(this);
    model().setColumnTitles({QStringLiteral("tól"), QStringLiteral("ig"), QStringLiteral("hossz")});
    setUpEditor({m_ui->sgElLista, m_ui->btFajlbol, m_ui->btFajlba, m_ui->bbVissza, m_ui->lbCim, false,
                 QStringLiteral("el"), QStringLiteral("Éllista")},
                kColumns, 5);
    addCountField(m_ui->edElSzam, &TfmElLista::edElSzamEditingDone);
    m_ui->edElSzam->setFocus();
}

TfmElLista::~TfmElLista() = default;

void TfmElLista::edElSzamEditingDone()
{
    // Index 0 is the only field added; a refused text leaves the count and rows untouched.
    const auto count = acceptCount(0);
    if (!count)
        return;
    m_counts.ElSzam = *count;
    rebuildGrid(kColumns, m_counts.ElSzam);
}

std::vector<std::int32_t> TfmElLista::fileCounts() const
{
    return {m_counts.ElSzam};
}

void TfmElLista::takeLoadedCounts(const std::vector<std::int32_t> &counts)
{
    // Stores only; the load's later run of the count rule rebuilds the rows.
    m_counts.ElSzam = counts.at(0);
}
