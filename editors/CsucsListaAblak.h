#pragma once

#include "EditorWindow.h"

#include <memory>

struct SharedCounts;

namespace Ui {
class TfmCsucsLista;
}

// The adjacency-list editor "Csúcslista": PontSzam point rows of MaxElSzam
// slots, kept in ".csl" files.
class TfmCsucsLista : public EditorWindow
{
    Q_OBJECT

public:
    // Reads and sets `counts`, the set the editors share.
    explicit TfmCsucsLista(SharedCounts &counts, QWidget *parent = nullptr);
    ~TfmCsucsLista() override;

    // The point count: at least 2.  The slot count: any integer.  Either,
    // when valid, rebuilds the grid from both counts.
    void edPontSzamEditingDone();
    void edMaxElSzamEditingDone();

protected:
    std::vector<std::int32_t> fileCounts() const override;
    void takeLoadedCounts(const std::vector<std::int32_t> &counts) override;

private:
    void rebuild();

    std::unique_ptr<Ui::TfmCsucsLista> m_ui;
    SharedCounts &m_counts;
};

extern TfmCsucsLista *fmCsucsLista;
