#pragma once

#include "AnswerCheck.h"
#include "Algorithms.h"
#include "HandRun.h"

#include <QWidget>

#include <memory>

namespace Ui {
class HandRunPanel;
}

// An algorithm run by hand in the practice window: step by step, the
// student says the next point (or whether Kruskal's next edge is taken) and
// fills the same state table the algorithm window shows; or the whole
// result at once, in the table `grafok --run` writes.  The checks are the
// core's (HandRun, checkResult); the panel shows them.
class HandRunPanel : public QWidget
{
    Q_OBJECT

public:
    explicit HandRunPanel(QWidget *parent = nullptr);
    ~HandRunPanel() override;

    // A graph of more than kMaxPoints points is no exercise by hand: the
    // panel says so and checks nothing.
    static constexpr std::int32_t kMaxPoints = 200;
    void start(const grafok::Graph &graph, grafok::algo::Algorithm algorithm);
    // Why nothing can be checked, or "".
    QString refusal() const;
    bool byStep() const;
    void setByStep(bool byStep);
    std::size_t step() const { return m_step; }
    void goToStep(std::size_t step);

    // Checks the answer on show and marks the wrong cells; the sentences of
    // the step (in steps) follow a wrong answer.
    grafok::exercises::CheckResult check();
    void showSolution();
    // The step's sentences, "" for the whole result.
    QString stepSentences() const;
    // The answer's table, its heading row first.
    grafok::exercises::TextTable answerTable() const;
    // "3. lépés / 9", "a teljes eredmény"
    QString where() const;

signals:
    void answerReset();

private:
    void resetTable();
    void fillTable(const grafok::exercises::TextTable &rows);
    void mark(const std::vector<std::pair<int, int>> &cells);
    void showQuestion();

    std::unique_ptr<Ui::HandRunPanel> m_ui;
    std::unique_ptr<grafok::exercises::HandRun> m_hand;
    grafok::Graph m_graph;
    std::size_t m_step = 0;
};
