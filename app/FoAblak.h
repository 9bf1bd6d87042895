#pragma once

#include <QWidget>

#include <memory>

struct SharedCounts;

namespace Ui {
class TfmFoAblak;
}

// The main window "Gráfok": picks the representation to edit and shows its
// editor; the conversion targets only follow that choice.
class TfmFoAblak : public QWidget
{
    Q_OBJECT

public:
    // Sets `counts`, which the editors share, as it is created.
    explicit TfmFoAblak(SharedCounts &counts, QWidget *parent = nullptr);
    ~TfmFoAblak() override;

    // The editors it shows, created after it; any may be null in tests.
    void setEditors(QWidget *matrixEditor, QWidget *listEditor, QWidget *edgeEditor);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void rbCsMClick();
    void rbELClick();
    void rbCsLClick();

    void showEditor(QWidget *editor);
    void setTargets(bool matrix, bool edges, bool list);

    std::unique_ptr<Ui::TfmFoAblak> m_ui;
    SharedCounts &m_counts;
    QWidget *m_matrixEditor = nullptr;
    QWidget *m_listEditor = nullptr;
    QWidget *m_edgeEditor = nullptr;
};

extern TfmFoAblak *fmFoAblak;
