#include "CsucsMatrixAblak.h"

#include "CountField.h"
#include "SharedCounts.h"
#include "ui_CsucsMatrixAblak.h"

#include <cmath>

TfmCsucsMatrix *fmCsucsMatrix = nullptr;

namespace {

// The largest point count whose square grid stays within the cell bound.
const std::int64_t kLargestPointCount = std::int64_t(std::sqrt(double(grafok::kMaxDataCells)));

} // namespace

TfmCsucsMatrix::TfmCsucsMatrix(QWidget *parent)
    : EditorWindow(grafok::FileFormat::Kind::Matrix, parent)
    , m_ui(std::make_unique<Ui::TfmCsucsMatrix>())
{
    m_ui->setupUi(this);
    setUpEditor({m_ui->sgCsucsMatrix, m_ui->btFajlbol, m_ui->btFajlba, m_ui->bbVissza, m_ui->lbCim, true,
                 QStringLiteral("csm"), QStringLiteral("Csúcsmátrix")},
                5, 5);
    m_pontSzam = addCountField(m_ui->edPontSzam, &TfmCsucsMatrix::edPontSzamEditingDone);
    m_ui->edPontSzam->setFocus();
}

TfmCsucsMatrix::~TfmCsucsMatrix() = default;

void TfmCsucsMatrix::edPontSzamEditingDone()
{
    const auto count = m_pontSzam->accept(2, kLargestPointCount);
    if (!count)
        return;
    PontSzam = *count;
    rebuildGrid(PontSzam, PontSzam);
}

std::vector<std::int32_t> TfmCsucsMatrix::fileCounts() const
{
    return {PontSzam};
}

void TfmCsucsMatrix::takeLoadedCounts(const std::vector<std::int32_t> &counts)
{
    PontSzam = counts.at(0);
    m_pontSzam->setValue(PontSzam);
    edPontSzamEditingDone();
}
