#pragma once

#include "EditorWindow.h"

#include <memory>

namespace Ui {
class TfmElLista;
}

// The edge-list editor "Éllista": ElSzam edges of three cells (from, to,
// length), kept in ".el" files.
class TfmElLista : public EditorWindow
{
    Q_OBJECT

public:
    explicit TfmElLista(QWidget *parent = nullptr);
    ~TfmElLista() override;

    // The edge count: any integer; a valid one rebuilds the edge rows.
    void edElSzamEditingDone();

protected:
    std::vector<std::int32_t> fileCounts() const override;
    void takeLoadedCounts(const std::vector<std::int32_t> &counts) override;

private:
    std::unique_ptr<Ui::TfmElLista> m_ui;
};

extern TfmElLista *fmElLista;
