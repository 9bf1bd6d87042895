// The windows' layouts in Qt's default font, which is wider than the one
// the forms were drawn for: every caption shows whole and uncovered, and the
// edge list's column titles fit their columns, also after a rebuild.

#include "CsucsListaAblak.h"
#include "CsucsMatrixAblak.h"
#include "ElListaAblak.h"
#include "FoAblak.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

using namespace TestSupport;

Q_DECLARE_METATYPE(std::function<QWidget *()>)

class TestLayout : public QObject
{
    Q_OBJECT

private slots:
    void captionsShowWhole_data();
    void captionsShowWhole();
    void columnTitlesFit();
};

void TestLayout::captionsShowWhole_data()
{
    QTest::addColumn<std::function<QWidget *()>>("create");
    QTest::newRow("Gráfok") << std::function<QWidget *()>([] { return new TfmFoAblak; });
    QTest::newRow("Csúcsmátrix") << std::function<QWidget *()>([] { return new TfmCsucsMatrix; });
    QTest::newRow("Csúcslista") << std::function<QWidget *()>([] { return new TfmCsucsLista; });
    QTest::newRow("Éllista") << std::function<QWidget *()>([] { return new TfmElLista; });
}

void TestLayout::captionsShowWhole()
{
    QFETCH(std::function<QWidget *()>, create);
    resetCounts(5);
    const std::unique_ptr<QWidget> window(create());
    QVERIFY(showActive(window.get()));

    for (QWidget *widget : window->findChildren<QWidget *>()) {
        auto *label = qobject_cast<QLabel *>(widget);
        auto *button = qobject_cast<QAbstractButton *>(widget);
        if ((!label && !button) || widget->window() != window.get())
            continue;
        const QString name = widget->objectName();
        QVERIFY2(widget->width() >= widget->sizeHint().width() || qobject_cast<QPushButton *>(widget),
                 qPrintable(name + " is narrower than its caption"));
        QVERIFY2(widget->parentWidget()->rect().contains(widget->geometry()),
                 qPrintable(name + " reaches out of its window or group"));
        // No other control lies over the caption.  The title paints no
        // fill, so it may touch the line below it.
        if (!label)
            continue;
        const QFontMetrics metrics(label->font());
        const QRect text(label->geometry().topLeft(),
                         QSize(metrics.horizontalAdvance(label->text()), metrics.ascent()));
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
    TfmElLista window;
    QVERIFY(showActive(&window));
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
    QCOMPARE(window.model().rowCount(), 2);
    check();
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
