// The windows' layouts in Qt's default font, which is wider than the one
// the forms were drawn for: every caption shows whole and uncovered, and the
// edge list's column titles fit their columns, also after a rebuild.  And a
// resized window takes its anchored controls along.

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
#include <QHash>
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
    void anchoredControlsFollowTheWindow_data();
    void anchoredControlsFollowTheWindow();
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
        // A push button's size hint adds the style's generous minimum; its
        // caption (and icon) must fit all the same.
        int needed = widget->sizeHint().width();
        if (auto *push = qobject_cast<QPushButton *>(widget)) {
            needed = push->fontMetrics().horizontalAdvance(QString(push->text()).remove(QLatin1Char('&')));
            if (!push->icon().isNull())
                needed += push->iconSize().width() + 4;
        }
        QVERIFY2(widget->width() >= needed, qPrintable(name + " is narrower than its caption"));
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

void TestLayout::anchoredControlsFollowTheWindow_data()
{
    QTest::addColumn<std::function<QWidget *()>>("create");
    // Controls anchored left and right, top and bottom, right and bottom;
    // "fixed" ones keep their place and size.
    QTest::addColumn<QStringList>("wide");
    QTest::addColumn<QStringList>("tall");
    QTest::addColumn<QStringList>("corner");
    QTest::addColumn<QStringList>("fixed");

    QTest::newRow("Gráfok") << std::function<QWidget *()>([] { return new TfmFoAblak; }) << QStringList{"lbCim"}
                            << QStringList{} << QStringList{} << QStringList{"gbAbrFajta", "bbVege"};
    QTest::newRow("Csúcsmátrix") << std::function<QWidget *()>([] { return new TfmCsucsMatrix; })
                                 << QStringList{"lbCim", "sgCsucsMatrix"} << QStringList{"sgCsucsMatrix"}
                                 << QStringList{"bbVissza"} << QStringList{"edPontSzam", "btFajlbol", "btFajlba"};
    QTest::newRow("Csúcslista") << std::function<QWidget *()>([] { return new TfmCsucsLista; })
                                << QStringList{"lbCim", "sgCsucsLista"} << QStringList{"sgCsucsLista"}
                                << QStringList{"bbVissza"} << QStringList{"edPontSzam", "edMaxElSzam", "btFajlba"};
    // The edge list's grid keeps its width: three columns never need more.
    QTest::newRow("Éllista") << std::function<QWidget *()>([] { return new TfmElLista; }) << QStringList{"lbCim"}
                             << QStringList{"sgElLista"} << QStringList{"bbVissza"}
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

    QHash<QString, QRect> before;
    for (const QStringList &names : {wide, tall, corner, fixed})
        for (const QString &name : names)
            before.insert(name, control(window.get(), qPrintable(name))->geometry());
    const QSize grow(120, 90);
    window->resize(window->size() + grow);

    for (const QString &name : before.keys()) {
        QRect expected = before.value(name);
        if (wide.contains(name))
            expected.setWidth(expected.width() + grow.width());
        if (tall.contains(name))
            expected.setHeight(expected.height() + grow.height());
        if (corner.contains(name))
            expected.translate(grow.width(), grow.height());
        QTRY_COMPARE(control(window.get(), qPrintable(name))->geometry(), expected);
    }
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
