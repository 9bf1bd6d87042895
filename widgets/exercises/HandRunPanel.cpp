/*
 * Runs an algorithm exercise as a table the student edits, either one step at a time or as the
 * whole result. start() keeps the graph and builds the HandRun. resetTable() then lays out
 * headings, rows and question for the current mode and step, and emits answerReset. check() reads
 * the widgets back through answerTable(), has the core judge them and colours the wrong cells
 * through mark(). m_hand is null until start() accepts a graph, and the methods that need a run do
 * nothing without it.
 */
#include "HandRunPanel.h"

#include "ResultCheck.h"
#include "ui_HandRunPanel.h"

#include <QBrush>
#include <QHeaderView>
#include <QTableWidgetItem>

#include <sstream>

using grafok::algo::Algorithm;
using grafok::exercises::HandQuestion;
using grafok::exercises::TextTable;

namespace {

// The same colour is written again as a style sheet string in mark(), so the two must change
// together.
const QColor kWrong(255, 150, 150);

QString text(const std::string &value)
{
    return QString::fromStdString(value);
}

} // namespace

// The signals are connected after setupUi(), so the items it puts into the mode box don't reach
// resetTable(). Changing the mode goes back to the first step.
HandRunPanel::HandRunPanel(QWidget *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::HandRunPanel>())
{
    m_ui->setupUi(this);
    m_ui->twTablazat->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(m_ui->cbMod, &QComboBox::currentIndexChanged, this, [this] {
        m_step = 0;
        resetTable();
    });
    connect(m_ui->btKovetkezo, &QPushButton::clicked, this, [this] { goToStep(m_step + 1); });
}

// Defined here because Ui::HandRunPanel is only declared in the header, and unique_ptr needs the
// full type to delete it.
HandRunPanel::~HandRunPanel() = default;

// The graph is stored before refusal() is asked, since refusal() reads m_graph. On a refusal
// m_hand stays null, which turns goToStep(), check() and showSolution() into no-ops, and the empty
// table and hidden question leave nothing to fill in.
void HandRunPanel::start(const grafok::Graph &graph, Algorithm algorithm)
{
    m_graph = graph;
    m_hand.reset();
    m_step = 0;
    if (!refusal().isEmpty()) {
        m_ui->twTablazat->clear();
        m_ui->twTablazat->setRowCount(0);
        m_ui->twTablazat->setColumnCount(0);
        m_ui->lbKerdes->setText(refusal());
        m_ui->lbSzabaly->clear();
        for (QWidget *question : {static_cast<QWidget *>(m_ui->lbPont), static_cast<QWidget *>(m_ui->sbPont),
                                  static_cast<QWidget *>(m_ui->lbDontes), static_cast<QWidget *>(m_ui->cbDontes)})
            question->setVisible(false);
        m_ui->btKovetkezo->setEnabled(false);
        return;
    }
    m_hand = std::make_unique<grafok::exercises::HandRun>(m_graph, algorithm);
    m_ui->lbSzabaly->setText(text(m_hand->rule()) + tr(" Az eredmény egészének ellenőrzése minden helyes választ "
                                                        "elfogad (egyenlő kulcsok, bármely topologikus sorrend, "
                                                        "bármely legkisebb súlyú feszítőfa)."));
    resetTable();
}

// Judged from the stored graph alone: 200 points give "", 201 give the message.
QString HandRunPanel::refusal() const
{
    if (m_graph.points <= kMaxPoints)
        return QString();
    return tr("A gráfnak %1 pontja van: kézzel legfeljebb %2 pontos gráfon érdemes futtatni. Az „Új feladat” "
              "kisebbet ad.")
        .arg(m_graph.points)
        .arg(kMaxPoints);
}

bool HandRunPanel::byStep() const
{
    return m_ui->cbMod->currentIndex() == 0;
}

// A real change of index fires the mode box's signal, which resets the step and the table; setting
// the mode already chosen leaves the answer as it is.
void HandRunPanel::setByStep(bool byStep)
{
    m_ui->cbMod->setCurrentIndex(byStep ? 0 : 1);
}

// Steps count from 0 and one past the end is ignored, so with 9 steps the last accepted is 8. What
// was typed for the step being left is dropped by resetTable().
void HandRunPanel::goToStep(std::size_t step)
{
    if (!m_hand || step >= m_hand->stepCount())
        return;
    m_step = step;
    resetTable();
}

// Shown from 1: m_step 2 of 9 reads "3. lépés / 9".
QString HandRunPanel::where() const
{
    if (!byStep())
        return tr("a teljes eredmény");
    return tr("%1. lépés / %2").arg(m_step + 1).arg(m_hand ? m_hand->stepCount() : 0);
}

// The table to fill: in steps the state before the step, to be changed into
// the state after it; the whole result with its points or places numbered.
void HandRunPanel::resetTable()
{
    if (!m_hand)
        return;
    // A run without steps falls back to the whole result's table, even while the mode box says
    // steps.
    const bool steps = byStep() && m_hand->stepCount() > 0;
    m_ui->btKovetkezo->setEnabled(steps && m_step + 1 < m_hand->stepCount());
    QStringList headings;
    TextTable rows;
    if (steps) {
        for (const std::string &heading : m_hand->headings())
            headings << text(heading);
        rows = m_hand->tableBefore(m_step);
    } else {
        const Algorithm algorithm = m_hand->algorithm();
        for (const std::string &heading : grafok::exercises::resultHeadings(algorithm, m_graph.points))
            headings << text(heading);
        rows = grafok::exercises::blankResult(m_graph, algorithm);
    }
    // clear() drops the heading items too, so the labels are set again after it. The column count
    // must be right before fillTable(), which fills as many columns as the table has.
    m_ui->twTablazat->clear();
    m_ui->twTablazat->setColumnCount(int(headings.size()));
    m_ui->twTablazat->setHorizontalHeaderLabels(headings);
    m_ui->twTablazat->verticalHeader()->setVisible(steps);
    fillTable(rows);
    showQuestion();
    // Sent last, when the new table and question are in place, so that the owner can drop the
    // results of the earlier answer.
    emit answerReset();
}

void HandRunPanel::fillTable(const TextTable &rows)
{
    QTableWidget *table = m_ui->twTablazat;
    table->setRowCount(int(rows.size()));
    for (int row = 0; row < int(rows.size()); ++row)
        for (int col = 0; col < table->columnCount(); ++col) {
            // A row shorter than the table is padded with empty cells, so each cell has an item to
            // colour and to read.
            const std::string &value = std::size_t(col) < rows[std::size_t(row)].size() ? rows[std::size_t(row)][std::size_t(col)]
                                                                                   : std::string();
            // The table owns the item and deletes the one it replaces.
            table->setItem(row, col, new QTableWidgetItem(text(value)));
        }
    mark({});
}

// Puts both inputs back to "no answer": 0 in the spin box, index 0 in the decision box. check()
// passes on only values above 0, so an untouched question reaches the core as unanswered.
void HandRunPanel::showQuestion()
{
    const bool steps = byStep() && m_hand && m_hand->stepCount() > 0;
    const HandQuestion question = steps ? m_hand->question(m_step) : HandQuestion::None;
    m_ui->lbLepes->setText(steps ? where() : QString());
    if (m_hand && byStep() && m_hand->stepCount() == 0)
        m_ui->lbKerdes->setText(tr("A futás túl hosszú a lépésenkénti gyakorláshoz; a teljes eredmény ellenőrizhető."));
    else
        m_ui->lbKerdes->setText(steps ? text(m_hand->prompt(m_step))
                                      : tr("Írd be az algoritmus teljes eredményét (a „grafok --run” táblázata)."));
    const bool point = question == HandQuestion::Point, decision = question == HandQuestion::Decision;
    m_ui->lbPont->setVisible(point);
    m_ui->sbPont->setVisible(point);
    m_ui->sbPont->setRange(0, std::max(m_graph.points, 0));
    m_ui->sbPont->setValue(0);
    m_ui->lbDontes->setVisible(decision);
    m_ui->cbDontes->setVisible(decision);
    m_ui->cbDontes->setCurrentIndex(0);
}

TextTable HandRunPanel::answerTable() const
{
    const QTableWidget *table = m_ui->twTablazat;
    TextTable rows;
    // The heading row goes in only in whole result mode; in steps the first row is already data.
    if (!byStep()) {
        rows.emplace_back();
        for (int col = 0; col < table->columnCount(); ++col)
            rows.back().push_back(table->horizontalHeaderItem(col)->text().toStdString());
    }
    for (int row = 0; row < table->rowCount(); ++row) {
        rows.emplace_back();
        for (int col = 0; col < table->columnCount(); ++col)
            rows.back().push_back(table->item(row, col) ? table->item(row, col)->text().toStdString() : std::string());
    }
    return rows;
}

grafok::exercises::CheckResult HandRunPanel::check()
{
    if (!m_hand)
        return {};
    grafok::exercises::CheckResult result;
    if (byStep() && m_hand->stepCount() > 0) {
        grafok::exercises::StepAnswer answer;
        answer.table = answerTable();
        if (m_ui->sbPont->value() > 0)
            answer.point = m_ui->sbPont->value();
        // Index 1 means taken and 2 not taken; at 0 the optional stays empty. showSolution() uses
        // the same numbers.
        if (m_ui->cbDontes->currentIndex() > 0)
            answer.taken = m_ui->cbDontes->currentIndex() == 1;
        result = m_hand->check(m_step, answer);
    } else {
        result = grafok::exercises::checkResult(m_graph, m_hand->algorithm(), answerTable());
    }
    mark(result.wrongCells);
    return result;
}

void HandRunPanel::showSolution()
{
    if (!m_hand)
        return;
    if (!byStep() || m_hand->stepCount() == 0) {
        // The program's own result, as `grafok --run` writes it.
        std::ostringstream csv;
        grafok::algo::writeResultCsv(csv, m_graph, m_hand->run());
        TextTable rows = grafok::exercises::readCsv(csv.str());
        // readCsv() gives the heading as the first row, while the widget keeps its headings apart
        // from its rows.
        if (!rows.empty())
            rows.erase(rows.begin());
        fillTable(rows);
        return;
    }
    // Only the table and the question asked at this step are filled in; m_step stays, so the
    // student goes on from here.
    fillTable(m_hand->tableAfter(m_step));
    if (m_hand->question(m_step) == HandQuestion::Point)
        m_ui->sbPont->setValue(m_hand->point(m_step));
    if (m_hand->question(m_step) == HandQuestion::Decision)
        m_ui->cbDontes->setCurrentIndex(m_hand->taken(m_step) ? 1 : 2);
}

QString HandRunPanel::stepSentences() const
{
    if (!m_hand || !byStep() || m_hand->stepCount() == 0)
        return QString();
    return text(m_hand->sentences(m_step));
}

// Cells come as (column, row) counted from 1, and (0, 0) stands for the question: {2, 3} colours
// item(2, 1), {0, 0} the two inputs. Older marks are wiped first, so an empty list clears
// everything. A pair outside the table finds no item and is passed over.
void HandRunPanel::mark(const std::vector<std::pair<int, int>> &cells)
{
    QTableWidget *table = m_ui->twTablazat;
    for (int row = 0; row < table->rowCount(); ++row)
        for (int col = 0; col < table->columnCount(); ++col)
            if (QTableWidgetItem *item = table->item(row, col))
                item->setBackground(QBrush());
    bool question = false;
    for (const auto &[col, row] : cells) {
        if (col == 0 && row == 0)
            question = true;
        else if (QTableWidgetItem *item = table->item(row - 1, col - 1))
            item->setBackground(QBrush(kWrong));
    }
    const QString red = question ? QStringLiteral("background: rgb(255, 150, 150);") : QString();
    m_ui->sbPont->setStyleSheet(red);
    m_ui->cbDontes->setStyleSheet(red);
}
