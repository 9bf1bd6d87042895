#pragma once

#include "AnswerCheck.h"
#include "ExerciseCode.h"
#include "FileFormat.h"
#include "Graph.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class GridModel;
class GridView;
class HandRunPanel;
namespace Ui {
class PracticeWindow;
}

// "Gyakorlás": the graph given in one representation (read-only), the
// student writes another into an empty grid that takes typing, Enter, the
// arrows, paste and undo; "Ellenőrzés" marks every wrong cell red and lists
// the mistakes.  Or an algorithm run by hand on the graph (HandRunPanel).
// Works on the editor's graph or on a generated exercise; the attempt is
// saved as CSV where the user chooses.
class PracticeWindow : public QWidget
{
    Q_OBJECT

public:
    // `cells` of `kind` is the editor's grid at the time; a grid that
    // stands for no graph gives a generated exercise, with the reason.
    PracticeWindow(const grafok::CellStore &cells, grafok::FileFormat::Kind kind, const QString &editorCaption,
                   QWidget *parent = nullptr);
    ~PracticeWindow() override;

    // A generated exercise of the given representation into the chosen one.
    void startExercise(std::uint32_t number);
    grafok::FileFormat::Kind target() const;
    // The exercise chosen, when it is an algorithm run by hand.
    std::optional<grafok::exercises::ExerciseKind> handExercise() const;
    GridModel &answer();
    GridView &answerView();
    HandRunPanel &handRun();

    void check();
    void showSolution();
    // The exercise's code, the answer, the last check's mistakes and score,
    // as CSV "fajta,sor,oszlop,érték"; "" or the Hungarian reason it failed.
    QString saveAttempt(const QString &path) const;

private:
    // The graph given as `shown` holds it, the editor's kind by default.
    void setGraph(const grafok::Graph &graph, const QString &code,
                  std::optional<grafok::FileFormat::Kind> shown = std::nullopt);
    void resetAnswer();
    void noteOtherExercise();
    void fillGiven();
    void noteUndoPoint();
    void undo();
    void addAnswerKeys();
    void showResult(const grafok::exercises::CheckResult &result);
    void askAndSave();

    std::unique_ptr<Ui::PracticeWindow> m_ui;
    grafok::FileFormat::Kind m_given;
    grafok::FileFormat::Kind m_shown; // the kind the given grid shows
    grafok::Graph m_graph;
    GridModel *m_givenModel;
    class AnswerModel;
    AnswerModel *m_answer;
    // The answer's earlier states for undo; copies share their cells.
    std::vector<grafok::CellStore> m_undo;
    grafok::CellStore m_current;
    bool m_restoring = false;
    QString m_code;
    std::optional<grafok::exercises::Exercise> m_exercise; // the generated graph's
    grafok::exercises::CheckResult m_last;
    bool m_checked = false;
};
