// Numbers in the messages: grouped by thousands from five digits on, and
// the article by how the number is said.

#include "HungarianNumbers.h"

#include <QTest>

// Checks how numbers are written in Hungarian messages. Each row gives a number, its grouped form
// for groupedNumber(), and the article, grouped number and period expected from theOrdinal(). The
// row names mostly spell out how the number is said, since its first sound chooses "a" or "az".
class TestHungarianNumbers : public QObject
{
    Q_OBJECT

private slots:
    void numbers_data();
    void numbers();
};

void TestHungarianNumbers::numbers_data()
{
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("grouped");
    QTest::addColumn<QString>("ordinal");

    // The cast is needed because the column holds qint64. "Egy" begins with a vowel, hence "az".
    QTest::newRow("egy") << qint64(1) << "1" << "az 1.";
    QTest::newRow("kettő") << qint64(2) << "2" << "a 2.";
    QTest::newRow("öt") << qint64(5) << "5" << "az 5.";
    QTest::newRow("tíz") << qint64(10) << "10" << "a 10.";
    QTest::newRow("tizenhárom") << qint64(13) << "13" << "a 13.";
    QTest::newRow("ötven") << qint64(50) << "50" << "az 50.";
    QTest::newRow("száztizenegy") << qint64(111) << "111" << "a 111.";
    QTest::newRow("ezer, four digits ungrouped") << qint64(1000) << "1000" << "az 1000.";
    QTest::newRow("ezerkétszáz") << qint64(1234) << "1234" << "az 1234.";
    // The largest number left ungrouped; 10000 is the first with a separator.
    QTest::newRow("kilencezer") << qint64(9999) << "9999" << "a 9999.";
    QTest::newRow("tízezer") << qint64(10000) << "10 000" << "a 10 000.";
    QTest::newRow("ötvenezer") << qint64(50000) << "50 000" << "az 50 000.";
    QTest::newRow("százezer") << qint64(123456) << "123 456" << "a 123 456.";
    // Said "egymillió", with the "egy" spoken, so it takes "az"; 100000 and its like begin with
    // "száz" and take "a".
    QTest::newRow("egymillió") << qint64(1000000) << "1 000 000" << "az 1 000 000.";
    QTest::newRow("largest int") << qint64(2147483647) << "2 147 483 647" << "a 2 147 483 647.";
    QTest::newRow("nulla") << qint64(0) << "0" << "a 0.";
    QTest::newRow("mínusz") << qint64(-2147483648) << "-2 147 483 648" << "a -2 147 483 648.";
    // "Mínusz" is said first, so -5 takes "a" although 5 alone takes "az".
    QTest::newRow("mínusz, short") << qint64(-5) << "-5" << "a -5.";
}

void TestHungarianNumbers::numbers()
{
    QFETCH(qint64, number);
    QFETCH(QString, grouped);
    QFETCH(QString, ordinal);
    QCOMPARE(QString::fromStdString(grafok::groupedNumber(number)), grouped);
    QCOMPARE(QString::fromStdString(grafok::theOrdinal(number)), ordinal);
}

QTEST_APPLESS_MAIN(TestHungarianNumbers)
#include "tst_hungariannumbers.moc"
