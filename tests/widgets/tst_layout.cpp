// The windows' layouts in Qt's default font, which is wider than the one
// the forms were drawn for: every caption shows whole and uncovered, and the
// edge list's column titles fit their columns, also after a rebuild.  And a
// resized window takes its anchored controls along.  No text is cut off
// anywhere, its ink (accents and tails) included: captions, count fields up
// to "-2147483648", header numbers and cells, also after loading files of
// 10,000 points and 10-digit values.

#include "CsucsListaAblak.h"
#include "CsucsMatrixAblak.h"
#include "ElListaAblak.h"
#include "FoAblak.h"
#include "TestSupport.h"

#include "EditHistory.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace TestSupport;

// Builds each application window through a factory, shows it, and measures with font metrics and
// style queries whether texts fit where they are drawn. The tests first reset the shared counts
// and then create a window, since the constructors receive those counts. inkIn computes where a
// text's ink would land, VERIFY_INK turns that into a test failure, and sampleOf keeps the work
// bounded on grids of 10,000 rows or columns. The data tables carry the factories, and in the undo
// test the edits, as std::function values, which is why that type is made known to Qt's meta-type
// system here.
Q_DECLARE_METATYPE(std::function<QWidget *()>)

class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests, except that a slot named like another plus "_data"
    // fills the table of rows for it. Renaming one of a pair without the other separates the test
    // from its rows.
    void captionsShowWhole_data();
    void captionsShowWhole();
    void columnTitlesFit();
    void anchoredControlsFollowTheWindow_data();
    void anchoredControlsFollowTheWindow();
    void nothingCutOff_data();
    void nothingCutOff();
    void columnsFitAfterUndoAndRedo_data();
    void columnsFitAfterUndoAndRedo();
};

namespace {

// Where a text's ink lands when drawn into `area` with `alignment`; empty
// when its advance is wider than the area, which would elide or clip it.
QRect inkIn(const QFontMetrics &metrics, const QString &text, const QRect &area, Qt::Alignment alignment)
{
    // Every ampersand goes, since a single one marks a shortcut key and takes no room when drawn:
    // "&Ok" is measured as "Ok".
    const QString shown = QString(text).remove(QLatin1Char('&'));
    if (shown.isEmpty())
        return area;
    // The null rectangle is the failure signal that VERIFY_INK tests for. An empty text returns
    // the whole area above instead, so a blank cell passes as long as its area lies inside the
    // outer rectangle.
    if (metrics.horizontalAdvance(shown) > area.width())
        return QRect();
    const QRect box = QStyle::alignedRect(Qt::LeftToRight, alignment,
                                          QSize(metrics.horizontalAdvance(shown), metrics.height()), area);
    // tightBoundingRect is relative to the baseline, with negative y above it, so the shift adds
    // the ascent to the top of the box. With the box at 2 and an ascent of 12 the baseline is at
    // 14, and ink starting at -9 lands at 5.
    return metrics.tightBoundingRect(shown).translated(box.left(), box.top() + metrics.ascent());
}

// A macro and not a function because QVERIFY2 returns from the function it stands in, so a failure
// ends the caller. The do-while makes it one statement, usable in a loop without braces. The text
// argument is expanded twice and so must have no side effects, and no argument may refer to a
// variable called ink, which the macro's own would hide. The two-argument arg() fills both places
// in one pass, so a "%1" within a caption is left alone.
#define VERIFY_INK(metrics, text, area, alignment, inside, what)                                               \
    do {                                                                                                       \
        const QRect ink = inkIn(metrics, text, area, alignment);                                               \
        QVERIFY2(!ink.isNull() && (inside).contains(ink),                                                      \
                 qPrintable(QStringLiteral("%1: \"%2\" is cut off").arg(what, text)));                         \
    } while (false)

// A sample of a header's sections: the first and last ones and some between.
QList<int> sampleOf(int count)
{
    // Steps by 1 through index 20, then by 997, and by 1 again once past count - 20. For 10,000
    // that gives 0 to 20, then 1017, 2014 and so on to 8993, then 9990 to 9999: 40 sections in
    // all. Below 40 sections none is skipped. Whether the last ones are reached depends on where
    // the long steps land, so trace the walk again when changing the step or the size of the
    // files.
    QList<int> sections;
    for (int i = 0; i < count; i += (i < 20 || i > count - 20) ? 1 : 997)
        sections << i;
    return sections;
}

// Every data cell of a small grid shows its text whole.
void verifyCellsFit(EditorWindow &editor, const QString &when)
{
    // A failure inside returns from this helper alone and the caller runs on, so callers have to
    // ask currentTestFailed() before continuing.
    QTableView *view = editor.gridView();
    const QAbstractItemModel *model = view->model();
    // Qt's common style insets item text by this same amount, the focus frame margin plus one
    // pixel, on the left and right.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int col = 0; col < model->columnCount(); ++col) {
            // Built from the section sizes at the origin and not from the cell's place on screen,
            // so cells scrolled out of view are measured too.
            const QRect cell(0, 0, view->horizontalHeader()->sectionSize(col), view->verticalHeader()->sectionSize(row));
            // The advance has to fit between the margins, while the ink may use the whole cell.
            // The message numbers column and row from 1, column first.
            VERIFY_INK(view->fontMetrics(), model->index(row, col).data().toString(),
                       cell.adjusted(margin, 0, -margin, 0), Qt::AlignLeft | Qt::AlignVCenter, cell,
                       QStringLiteral("%1, cell (%2, %3)").arg(when).arg(col + 1).arg(row + 1));
        }
    }
}

} // namespace

void TestLayout::captionsShowWhole_data()
{
    // The rows hold factories, not windows: this function runs before the test body, and a window
    // has to be created after resetCounts. The explicit std::function around each lambda is needed
    // because Qt Test matches the type of the value against the type of the column.
    QTest::addColumn<std::function<QWidget *()>>("create");
    QTest::newRow("Gráfok") << std::function<QWidget *()>([] { return new TfmFoAblak(counts()); });
    QTest::newRow("Csúcsmátrix") << std::function<QWidget *()>([] { return new TfmCsucsMatrix(counts()); });
    QTest::newRow("Csúcslista") << std::function<QWidget *()>([] { return new TfmCsucsLista(counts()); });
    QTest::newRow("Éllista") << std::function<QWidget *()>([] { return new TfmElLista(counts()); });
}

// Checks the labels and buttons of one window in three ways: wide enough for the caption, inside
// the parent, and, for labels, not covered by a sibling.
void TestLayout::captionsShowWhole()
{
    QFETCH(std::function<QWidget *()>, create);
    resetCounts(5);
    // The window has no parent, so the smart pointer destroys it, also when a failed check returns
    // early.
    const std::unique_ptr<QWidget> window(create());
    QVERIFY(showActive(window.get()));

    for (QWidget *widget : window->findChildren<QWidget *>()) {
        auto *label = qobject_cast<QLabel *>(widget);
        auto *button = qobject_cast<QAbstractButton *>(widget);
        // findChildren searches the whole tree, including children that are windows of their own;
        // those are laid out separately and are left out.
        if ((!label && !button) || widget->window() != window.get())
            continue;
        const QString name = widget->objectName();
        // A push button's size hint adds the style's generous minimum; its
        // caption (and icon) must fit all the same.
        int needed = widget->sizeHint().width();
        // Labels and radio buttons keep their size hint as the measure. For a push button, a
        // caption 40 wide with an icon 16 wide needs 40 + 16 + 4 = 60 pixels.
        if (auto *push = qobject_cast<QPushButton *>(widget)) {
            needed = push->fontMetrics().horizontalAdvance(QString(push->text()).remove(QLatin1Char('&')));
            if (!push->icon().isNull())
                needed += push->iconSize().width() + 4;
        }
        QVERIFY2(widget->width() >= needed, qPrintable(name + " is narrower than its caption"));
        // geometry() is in the parent's coordinates, so it is compared with the parent's own
        // rectangle, which may be that of a group box.
        QVERIFY2(widget->parentWidget()->rect().contains(widget->geometry()),
                 qPrintable(name + " reaches out of its window or group"));
        // No other control lies over the caption.  The title paints no
        // fill, so it may touch the line below it.
        if (!label)
            continue;
        // The rectangle runs from the label's top left corner for the width of the text, not of
        // the label, so a control may overlap the label's unused right part. Its height stops at
        // the baseline, leaving out the strip for tails. It is in parent coordinates, like the
        // siblings' geometry below.
        const QFontMetrics metrics(label->font());
        const QRect text(label->geometry().topLeft(),
                         QSize(metrics.horizontalAdvance(label->text()), metrics.ascent()));
        // children() also returns objects that are not widgets, which the cast filters out. A
        // sibling that is a window has its geometry in screen coordinates, which cannot be
        // compared here.
        for (QObject *other : widget->parentWidget()->children()) {
            auto *sibling = qobject_cast<QWidget *>(other);
            if (!sibling || sibling == widget || sibling->isWindow() || name == QLatin1String("lbCim")
                || sibling->objectName() == QLatin1String("lbCim"))
                continue;
            QVERIFY2(!sibling->geometry().intersects(text),
                     qPrintable(sibling->objectName() + " covers the caption of " + name));
        }
    }
}

void TestLayout::columnTitlesFit()
{
    resetCounts(5);
    TfmElLista window(counts());
    QVERIFY(showActive(&window));
    // Run before and after the rebuild. The comparison is strict, so a column exactly as wide as
    // its title fails. A failed check leaves the lambda only, not the test.
    auto check = [&window] {
        QHeaderView *header = window.gridView()->horizontalHeader();
        QCOMPARE(header->count(), 3);
        for (int section = 0; section < 3; ++section) {
            const QString title = window.model().headerData(section, Qt::Horizontal).toString();
            QVERIFY2(header->sectionSize(section) > header->fontMetrics().horizontalAdvance(title),
                     qPrintable(title + " is wider than its column"));
        }
    };
    check();
    enter(control<QLineEdit>(&window, "edElSzam"), QStringLiteral("2"));
    // Proves that the rebuild took place; otherwise the second check would merely measure the
    // first grid again.
    QCOMPARE(window.model().rowCount(), 2);
    check();
}

void TestLayout::anchoredControlsFollowTheWindow_data()
{
    QTest::addColumn<std::function<QWidget *()>>("create");
    // Controls anchored left and right, top and bottom, right and bottom;
    // "fixed" ones keep their place and size.
    QTest::addColumn<QStringList>("wide");
    // A name may stand in several lists and the changes add up: a grid that is both wide and tall
    // grows in both directions.
    QTest::addColumn<QStringList>("tall");
    QTest::addColumn<QStringList>("corner");
    QTest::addColumn<QStringList>("fixed");

    QTest::newRow("Gráfok") << std::function<QWidget *()>([] { return new TfmFoAblak(counts()); })
                            << QStringList{"lbCim"} << QStringList{} << QStringList{}
                            << QStringList{"gbAbrFajta", "bbVege"};
    QTest::newRow("Csúcsmátrix") << std::function<QWidget *()>([] { return new TfmCsucsMatrix(counts()); })
                                 << QStringList{"lbCim", "sgCsucsMatrix"} << QStringList{"sgCsucsMatrix"}
                                 << QStringList{"bbVissza"} << QStringList{"edPontSzam", "btFajlbol", "btFajlba"};
    QTest::newRow("Csúcslista") << std::function<QWidget *()>([] { return new TfmCsucsLista(counts()); })
                                << QStringList{"lbCim", "sgCsucsLista"} << QStringList{"sgCsucsLista"}
                                << QStringList{"bbVissza"} << QStringList{"edPontSzam", "edMaxElSzam", "btFajlba"};
    // The edge list's grid keeps its width: three columns never need more.
    QTest::newRow("Éllista") << std::function<QWidget *()>([] { return new TfmElLista(counts()); })
                             << QStringList{"lbCim"} << QStringList{"sgElLista"} << QStringList{"bbVissza"}
                             << QStringList{"edElSzam", "btFajlbol"};
}

void TestLayout::anchoredControlsFollowTheWindow()
{
    QFETCH(std::function<QWidget *()>, create);
    QFETCH(QStringList, wide);
    QFETCH(QStringList, tall);
    QFETCH(QStringList, corner);
    QFETCH(QStringList, fixed);
    resetCounts(5);
    const std::unique_ptr<QWidget> window(create());
    QVERIFY(showActive(window.get()));

    // Keyed by name, so a control listed as both wide and tall is recorded and compared once. All
    // places must be recorded before the resize.
    QHash<QString, QRect> before;
    for (const QStringList &names : {wide, tall, corner, fixed})
        for (const QString &name : names)
            before.insert(name, control(window.get(), qPrintable(name))->geometry());
    // The two amounts differ so that a mix-up of width and height shows.
    const QSize grow(120, 90);
    window->resize(window->size() + grow);

    for (const QString &name : before.keys()) {
        // A wide and tall grid of 300 x 200 is expected at 420 x 290 with its corner unmoved, and
        // a corner button at (400, 300) is expected at (520, 390) with its size unchanged. Fixed
        // controls match none of the three cases and keep the recorded rectangle.
        QRect expected = before.value(name);
        if (wide.contains(name))
            expected.setWidth(expected.width() + grow.width());
        if (tall.contains(name))
            expected.setHeight(expected.height() + grow.height());
        if (corner.contains(name))
            expected.translate(grow.width(), grow.height());
        // Retries while events are processed, since the new layout need not be in place as soon as
        // resize() returns.
        QTRY_COMPARE(control(window.get(), qPrintable(name))->geometry(), expected);
    }
}

void TestLayout::nothingCutOff_data()
{
    QTest::addColumn<std::function<QWidget *()>>("create");
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("Gráfok") << std::function<QWidget *()>([] { return new TfmFoAblak(counts()); }) << QByteArray();
    const std::function<QWidget *()> matrix = [] { return new TfmCsucsMatrix(counts()); };
    const std::function<QWidget *()> list = [] { return new TfmCsucsLista(counts()); };
    const std::function<QWidget *()> edges = [] { return new TfmElLista(counts()); };
    QTest::newRow("Csúcsmátrix") << matrix << QByteArray();
    QTest::newRow("Csúcslista") << list << QByteArray();
    QTest::newRow("Éllista") << edges << QByteArray();

    // The values missing at the end read as 0: small files, big grids.
    QByteArray firstRow;
    // Gives " 2147483647 -2147483648 1000 0 0 ..." with 3000 and 10000 standing in the columns of
    // those numbers. Neighbouring columns thus need very different widths, and one width taken
    // from a typical cell would not do.
    for (int col = 1; col <= 10000; ++col) {
        const char *value = col == 1 ? "2147483647" : col == 2 ? "-2147483648" : col == 3 ? "1000" : "0";
        firstRow += ' ' + QByteArray(col == 3000 || col == 10000 ? QByteArray::number(col) : QByteArray(value));
    }
    QTest::newRow("Csúcsmátrix, 10000 points") << matrix << "10000\r\n" + firstRow + "\r\n 7 -1\r\n";
    // The first line holds the point count and the slot count. The wide values stand in the first
    // two rows, which sampleOf includes, and the 10,000 rows also make the row numbers wide.
    QTest::newRow("Csúcslista, 10000 points")
        << list << QByteArray("10000 3\r\n 2147483647 -2147483648 10000\r\n 1 1000000 -7\r\n");
    QTest::newRow("Éllista, 10000 edges")
        << edges << QByteArray("10000\r\n 10000 1 2147483647\r\n 1 10000 -2147483648\r\n");
}

// Every caption, count field, header section and a sample of cells shows
// its text's ink whole, and every control lies inside its window with its
// frame clear of the window's edges.
void TestLayout::nothingCutOff()
{
    QFETCH(std::function<QWidget *()>, create);
    QFETCH(QByteArray, file);
    resetCounts(5);
    const std::unique_ptr<QWidget> window(create());
    // Null for the main window, which is no editor. A table row that names a file must therefore
    // create an editor window, as the pointer is dereferenced for the load.
    auto *editor = qobject_cast<EditorWindow *>(window.get());
    if (editor)
        answerFor(*editor);
    QVERIFY(showActive(window.get()));
    if (!file.isEmpty()) {
        // The folder and its file are deleted at the end of this block, so the checks that follow
        // work on what the window has already taken in.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("big.grf"));
        QVERIFY(grafok::test::writeAll(path, file));
        openFile(*editor, path);
        QVERIFY2(errors().isEmpty(), qPrintable(errors().join('\n')));
        QCoreApplication::processEvents(); // the headers take their new sizes
    }

    // Two pixels are kept free on each side: a window of 400 x 300 leaves 396 x 296 for the framed
    // controls. Labels have no such rule, since the title spans the full width.
    const QRect inner = window->rect().adjusted(2, 2, -2, -2);
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->window() != window.get() || !widget->isVisible())
            continue;
        const QString name = widget->objectName();
        const QRect own = widget->rect();
        // Mapped to the window because a control inside a group has its geometry relative to that
        // group.
        const QRect inWindow(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            QVERIFY2(window->rect().contains(inWindow), qPrintable(name + " reaches out of its window"));
            VERIFY_INK(label->fontMetrics(), label->text(), label->contentsRect(), label->alignment(), own, name);
        } else if (auto *group = qobject_cast<QGroupBox *>(widget)) {
            QVERIFY2(inner.contains(inWindow), qPrintable(name + " touches the window's edge"));
            // The style is asked where it puts the title. It works from the text and alignment in
            // the option, so both must be set before the call.
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            option.textAlignment = group->alignment();
            const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                               QStyle::SC_GroupBoxLabel, group);
            VERIFY_INK(group->fontMetrics(), group->title(), title, Qt::AlignHCenter | Qt::AlignVCenter, own,
                       name);
        } else if (auto *radio = qobject_cast<QRadioButton *>(widget)) {
            QVERIFY2(widget->parentWidget()->rect().contains(widget->geometry()),
                     qPrintable(name + " reaches out of its group"));
            QStyleOptionButton option;
            option.initFrom(radio);
            option.text = radio->text();
            // The contents rectangle leaves out the round indicator, so what is measured is the
            // room for the caption alone.
            const QRect contents = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
            VERIFY_INK(radio->fontMetrics(), radio->text(), contents, Qt::AlignLeft | Qt::AlignVCenter, own, name);
        } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
            QVERIFY2(inner.contains(inWindow), qPrintable(name + " touches the window's edge"));
            // Half of the style's button margin goes off each side; a margin of 6 takes 3 left and
            // 3 right. An icon then moves the left edge on by its width plus 4, and the caption is
            // measured as centred in the rest.
            const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) / 2;
            QRect contents = own.adjusted(margin, 0, -margin, 0);
            if (!button->icon().isNull())
                contents.setLeft(contents.left() + button->iconSize().width() + 4);
            VERIFY_INK(button->fontMetrics(), button->text(), contents, Qt::AlignHCenter | Qt::AlignVCenter, own,
                       name);
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            QVERIFY2(inner.contains(inWindow), qPrintable(name + " touches the window's edge"));
            const int frame = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
            // Leaves 2 pixels beyond the frame on the left and 3 on the right. In a field 80 wide
            // with a frame of 2, the text has 80 - 4 - 5 = 71 pixels.
            const QRect text = own.adjusted(frame + 2, frame, -frame - 3, -frame);
            // The longest 32-bit value, 11 characters, is measured without being typed, so the
            // field's present text stays as it is.
            for (const QString &count : {edit->text(), QStringLiteral("-2147483648")})
                VERIFY_INK(edit->fontMetrics(), count, text, Qt::AlignLeft | Qt::AlignVCenter, own, name);
        } else if (qobject_cast<QTableView *>(widget)) {
            QVERIFY2(inner.contains(inWindow), qPrintable(name + " touches the window's edge"));
        }
    }
    // The title spans the window, which keeps the right margin it was
    // designed with.
    QCOMPARE(control<QLabel>(window.get(), "lbCim")->width(), window->width());
    if (!editor) {
        // right() is the last pixel inside the rectangle, hence the - 1: a group from 200 with
        // width 180 ends at 379, and a window 400 wide leaves 400 - 379 - 1 = 20.
        const QRect target = control<QGroupBox>(window.get(), "gbKovertalando")->geometry();
        QVERIFY(window->width() - target.right() - 1 >= 20);
        return;
    }

    QTableView *view = editor->gridView();
    const QAbstractItemModel *model = view->model();
    QHeaderView *columns = view->horizontalHeader();
    QHeaderView *rows = view->verticalHeader();
    const int headerMargin = columns->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, columns);
    const int cellMargin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QList<int> sampledColumns = sampleOf(columns->count());
    const QList<int> sampledRows = sampleOf(rows->count());
    for (int col : sampledColumns) {
        const QRect section(0, 0, columns->sectionSize(col), columns->height());
        VERIFY_INK(columns->fontMetrics(), model->headerData(col, Qt::Horizontal).toString(),
                   section.adjusted(headerMargin, 0, -headerMargin, 0), Qt::AlignCenter, section,
                   QStringLiteral("column header %1").arg(col + 1));
    }
    for (int row : sampledRows) {
        // All row numbers share the width of the vertical header, so the longest one sampled
        // decides whether it is wide enough.
        const QRect section(0, 0, rows->width(), rows->sectionSize(row));
        VERIFY_INK(rows->fontMetrics(), model->headerData(row, Qt::Vertical).toString(),
                   section.adjusted(headerMargin, 0, -headerMargin, 0), Qt::AlignCenter, section,
                   QStringLiteral("row header %1").arg(row + 1));
        // Crossing the two samples checks 40 x 40 = 1,600 cells of the large matrix in place of
        // 100 million.
        for (int col : sampledColumns) {
            const QRect cell(0, 0, columns->sectionSize(col), rows->sectionSize(row));
            VERIFY_INK(view->fontMetrics(), model->index(row, col).data().toString(),
                       cell.adjusted(cellMargin, 0, -cellMargin, 0), Qt::AlignLeft | Qt::AlignVCenter, cell,
                       QStringLiteral("cell (%1, %2)").arg(col + 1).arg(row + 1));
        }
    }
}

void TestLayout::columnsFitAfterUndoAndRedo_data()
{
    // What is done in a matrix editor of 5 points, in a folder holding
    // wide.csm, a file of wide numbers, and one.csm, of one point.
    QTest::addColumn<std::function<void(EditorWindow &, const QTemporaryDir &)>>("change");
    using Change = std::function<void(EditorWindow &, const QTemporaryDir &)>;
    // The count is the one the grid already has; confirming it still replaces the grid, which
    // gives undo a whole grid to bring back.
    const auto confirm = [](EditorWindow &editor) {
        enter(control<QLineEdit>(&editor, "edPontSzam"), QStringLiteral("5"));
    };
    // confirm is captured by value because the rows run after this function has returned.
    QTest::newRow("loaded, then the count confirmed") << Change([confirm](EditorWindow &editor, const QTemporaryDir &dir) {
        openFile(editor, dir.filePath(QStringLiteral("wide.csm")));
        confirm(editor);
    });
    QTest::newRow("typed, then the count confirmed") << Change([confirm](EditorWindow &editor, const QTemporaryDir &) {
        setCell(editor, 1, 1, QStringLiteral("2147483647"));
        // setCell takes column, then row, counted from 1: this is column 2, row 3. A cell accepts
        // text that is no number, and its column has to fit that as well.
        setCell(editor, 2, 3, QStringLiteral("nem szám, hosszú szöveg"));
        confirm(editor);
    });
    QTest::newRow("pasted, then the count confirmed") << Change([confirm](EditorWindow &editor, const QTemporaryDir &) {
        QGuiApplication::clipboard()->setText(QStringLiteral("-2147483648\t1000000\t+12345678\n"));
        // Model indexes take row, then column, counted from 0, so the paste starts in the second
        // row and second column and its three values reach the fourth column.
        editor.gridView()->setCurrentIndex(editor.model().index(1, 1));
        editor.pasteAtCurrentCell();
        confirm(editor);
    });
    // Lines of ints long enough to be read many bytes at a time.
    QTest::newRow("pasted long lines, then the count confirmed") << Change([confirm](EditorWindow &editor, const QTemporaryDir &) {
        QGuiApplication::clipboard()->setText(QStringLiteral("12345678\t23456789\t7\t45678901\t56789012\n").repeated(3));
        // Three lines of five values starting at the top left corner cover the full width of the 5
        // x 5 grid.
        editor.gridView()->setCurrentIndex(editor.model().index(0, 0));
        editor.pasteAtCurrentCell();
        confirm(editor);
    });
    // A point count below 2 reads into the grid as it stands, which is
    // shown afresh: the cells typed before keep their widths.
    QTest::newRow("typed, then loaded into the grid") << Change([](EditorWindow &editor, const QTemporaryDir &dir) {
        setCell(editor, 3, 1, QStringLiteral("-2147483648"));
        setCell(editor, 4, 2, QStringLiteral("szöveg, ami nem szám"));
        openFile(editor, dir.filePath(QStringLiteral("one.csm")));
    });
}

// A load or a confirmed count replaces the grid, and undo and redo swap
// whole grids back: every column then fits the cells shown, not only "0".
void TestLayout::columnsFitAfterUndoAndRedo()
{
    QFETCH(std::function<void(EditorWindow &, const QTemporaryDir &)>, change);
    resetCounts(5);
    QTemporaryDir dir;
    // The file gives two of the five rows, with wide and narrow values in different columns.
    QVERIFY(grafok::test::writeAll(dir.filePath(QStringLiteral("wide.csm")),
                                   "5\r\n 2147483647 -2147483648 1000 7 0\r\n 1 2 3 1000000 -1\r\n"));
    QVERIFY(grafok::test::writeAll(dir.filePath(QStringLiteral("one.csm")), "1\r\n 9\r\n"));
    TfmCsucsMatrix editor(counts());
    answerFor(editor);
    QVERIFY(showActive(&editor));

    change(editor, dir);
    QVERIFY2(errors().isEmpty(), qPrintable(errors().join('\n')));
    verifyCellsFit(editor, QStringLiteral("done"));
    // Goes back to the oldest state and measures the grid after each step. The test for a failure
    // is needed because verifyCellsFit returns only from itself; without it, one bad column would
    // be followed by checks of all further steps.
    for (int step = 1; editor.history().canUndo() && !QTest::currentTestFailed(); ++step) {
        editor.undo();
        verifyCellsFit(editor, QStringLiteral("undo %1").arg(step));
    }
    // Starts with everything undone, so the same states are passed again in the opposite order, up
    // to the one that change() left.
    for (int step = 1; editor.history().canRedo() && !QTest::currentTestFailed(); ++step) {
        editor.redo();
        verifyCellsFit(editor, QStringLiteral("redo %1").arg(step));
    }
}

// Supplies main() with the application object that widgets need. The .moc file is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
