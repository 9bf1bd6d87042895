#pragma once

#include "EditorWindow.h"

#include <memory>

struct SharedCounts;

namespace Ui {
class TfmCsucsMatrix;
}

// The adjacency-matrix editor "Csúcsmátrix": a square grid of PontSzam
// points, kept in ".csm" files.
class TfmCsucsMatrix : public EditorWindow
{
    Q_OBJECT

public:
    // Reads and sets `counts`, the set the editors share.
    explicit TfmCsucsMatrix(SharedCounts &counts, QWidget *parent = nullptr);
    ~TfmCsucsMatrix() override;

    // The point count's rule: at least 2; a valid count rebuilds the grid.
    void edPontSzamEditingDone();

protected:
    std::vector<std::int32_t> fileCounts() const override;
    void takeLoadedCounts(const std::vector<std::int32_t> &counts) override;

private:
    std::unique_ptr<Ui::TfmCsucsMatrix> m_ui;
    SharedCounts &m_counts;
};

extern TfmCsucsMatrix *fmCsucsMatrix;
