// A click on one of an editor's buttons while a count field holds an invalid
// count: the field is confirmed (it stays red and keeps its text), the
// button still does its work, and afterwards the field has the focus again.
// The mouse button is held as long as a user holds it, and released at once.

#include "CsucsListaAblak.h"
#include "CsucsMatrixAblak.h"
#include "ElListaAblak.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>

using namespace TestSupport;

Q_DECLARE_METATYPE(std::function<EditorWindow *()>)

class TestCountFieldClick : public QObject
{
    Q_OBJECT

private slots:
    void buttonActsWithInvalidCount_data();
    void buttonActsWithInvalidCount();
};

void TestCountFieldClick::buttonActsWithInvalidCount_data()
{
    QTest::addColumn<std::function<EditorWindow *()>>("create");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<int>("holdMs");

    const std::function<EditorWindow *()> matrix = [] { return new TfmCsucsMatrix(counts()); };
    const std::function<EditorWindow *()> list = [] { return new TfmCsucsLista(counts()); };
    const std::function<EditorWindow *()> edges = [] { return new TfmElLista(counts()); };
    const struct
    {
        const char *window;
        std::function<EditorWindow *()> create;
        const char *field;
    } fields[] = {{"Csúcsmátrix", matrix, "edPontSzam"},
                  {"Csúcslista", list, "edPontSzam"},
                  {"Csúcslista", list, "edMaxElSzam"},
                  {"Éllista", edges, "edElSzam"}};
    for (const auto &field : fields) {
        for (const char *button : {"btFajlbol", "btFajlba", "bbVissza"}) {
            for (int hold : {0, 150}) {
                QTest::addRow("%s %s %s held %d ms", field.window, field.field, button, hold)
                    << field.create << QString::fromLatin1(field.field) << QString::fromLatin1(button) << hold;
            }
        }
    }
}

void TestCountFieldClick::buttonActsWithInvalidCount()
{
    QFETCH(std::function<EditorWindow *()>, create);
    QFETCH(QString, fieldName);
    QFETCH(QString, buttonName);
    QFETCH(int, holdMs);

    resetCounts(5);
    EditorWindow *editor = create();
    const std::unique_ptr<QWidget> window(editor);
    answerFor(*editor);
    QVERIFY(showActive(window.get()));
    auto *field = control<QLineEdit>(window.get(), qPrintable(fieldName));
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);
    enter(field, QStringLiteral("x"));
    QVERIFY(isRed(field));
    QCoreApplication::processEvents(); // the field takes the focus back
    QCOMPARE(QApplication::focusWidget(), field);
    fileDialogsShown();

    auto *button = control<QPushButton>(window.get(), qPrintable(buttonName));
    const QPoint centre = button->rect().center();
    QTest::mousePress(button, Qt::LeftButton, {}, centre);
    QTest::qWait(holdMs);
    QTest::mouseRelease(button, Qt::LeftButton, {}, centre);

    QVERIFY(isRed(field));
    QCOMPARE(field->text(), QStringLiteral("x"));
    if (buttonName == QLatin1String("bbVissza")) {
        QTRY_VERIFY(!window->isVisible());
        QCOMPARE(fileDialogsShown(), 0);
        QVERIFY(showActive(window.get()));
    } else {
        QCOMPARE(fileDialogsShown(), 1);
        QVERIFY(window->isVisible());
    }
    QTRY_COMPARE(QApplication::focusWidget(), field);

    // A click into the grid still hands the focus back to the field.
    QTableView *grid = editor->gridView();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
    QTRY_COMPARE(QApplication::focusWidget(), field);
    QVERIFY(isRed(field));
    QVERIFY(errors().isEmpty());
}

QTEST_MAIN(TestCountFieldClick)
#include "tst_countfieldclick.moc"
