#include "CsucsListaAblak.h"

#include "CountField.h"
#include "SharedCounts.h"
#include "ui_CsucsListaAblak.h"

#include <algorithm>
#include <limits>

TfmCsucsLista *fmCsucsLista = nullptr;

namespace {

// The largest count of one direction that fits beside `other` in the other.
std::int64_t largestBeside(std::int64_t other, std::int64_t dimensionLimit)
{
    return std::min(dimensionLimit, grafok::kMaxDataCells / std::max<std::int64_t>(other, 1));
}

} // namespace

TfmCsucsLista::TfmCsucsLista(QWidget *parent)
    : EditorWindow(grafok::FileFormat::Kind::List, parent)
    , m_ui(std::make_unique<Ui::TfmCsucsLista>())
{
    m_ui->setupUi(this);
    setUpEditor({m_ui->sgCsucsLista, m_ui->btFajlbol, m_ui->btFajlba, m_ui->bbVissza, m_ui->lbCim, true,
                 QStringLiteral("csl"), QStringLiteral("Csúcslista")},
                5, 5);
    m_pontSzam = addCountField(m_ui->edPontSzam, &TfmCsucsLista::edPontSzamEditingDone);
    m_maxElSzam = addCountField(m_ui->edMaxElSzam, &TfmCsucsLista::edMaxElSzamEditingDone);
    m_ui->edPontSzam->setFocus();
}

TfmCsucsLista::~TfmCsucsLista() = default;

void TfmCsucsLista::edPontSzamEditingDone()
{
    const auto count = m_pontSzam->accept(2, largestBeside(MaxElSzam, grafok::kMaxDataCells));
    if (!count)
        return;
    PontSzam = *count;
    rebuild();
}

void TfmCsucsLista::edMaxElSzamEditingDone()
{
    const auto count = m_maxElSzam->accept(std::numeric_limits<std::int32_t>::min(),
                                           largestBeside(PontSzam, grafok::kMaxDataColumns));
    if (!count)
        return;
    MaxElSzam = *count;
    rebuild();
}

void TfmCsucsLista::rebuild()
{
    rebuildGrid(MaxElSzam, PontSzam);
}

std::vector<std::int32_t> TfmCsucsLista::fileCounts() const
{
    return {PontSzam, MaxElSzam};
}

void TfmCsucsLista::takeLoadedCounts(const std::vector<std::int32_t> &counts)
{
    // The point count is taken as it stands: only the slot count's rule runs.
    PontSzam = counts.at(0);
    MaxElSzam = counts.at(1);
    m_pontSzam->setValue(PontSzam);
    m_maxElSzam->setValue(MaxElSzam);
    edMaxElSzamEditingDone();
}
