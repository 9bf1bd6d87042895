#pragma once

#include "EditorWindow.h"

#include <memory>

struct SharedCounts;

namespace Ui {
class TfmElLista;
}

// The edge-list editor "Éllista": ElSzam edges of three cells (from, to,
// length), kept in ".el" files.
class TfmElLista : public EditorWindow
{
    Q_OBJECT

public:
    // Reads and sets `counts`, the set the editors share.
    explicit TfmElLista(SharedCounts &counts, QWidget *parent = nullptr);
    ~TfmElLista() override;

    // The edge count: any integer; a valid one rebuilds the edge rows.
    void edElSzamEditingDone();

protected:
    std::vector<std::int32_t> fileCounts() const override;
    void takeLoadedCounts(const std::vector<std::int32_t> &counts) override;

private:
    std::unique_ptr<Ui::TfmElLista> m_ui;
    SharedCounts &m_counts;
};

extern TfmElLista *fmElLista;
