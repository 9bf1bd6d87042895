// The number rule: which texts are 32-bit integers and what they are, and
// the plain decimal form the program writes and keeps compactly.

#include "NumberRule.h"

#include <QtTest>

#include <climits>

using namespace grafok;

namespace {

// The view borrows the array's bytes, so the array must outlive it. The size is passed explicitly
// because a view made from the pointer alone would stop at the first NUL and lose the end of a
// text such as "1\0".
std::string_view view(const QByteArray &bytes)
{
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace

// Qt Test calls each test slot once per row of the _data slot that shares its name. The test slots
// also share their names with the functions they check and hide them inside the class, so those
// calls need the grafok:: qualifier.
class TestNumberRule : public QObject
{
    Q_OBJECT

private slots:
    void parseInteger_data();
    void parseInteger();
    void formatInteger_data();
    void formatInteger();
    void parsePlainDecimal_data();
    void parsePlainDecimal();
};

void TestNumberRule::parseInteger_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qint64>("value");

    // Values are held in 64 bits, so a result outside the 32-bit range could not wrap into a
    // matching expectation.
    auto ok = [](const char *name, const QByteArray &text, qint64 value) {
        QTest::newRow(name) << text << true << value;
    };
    // The 0 only fills the column; parseInteger() does not compare the value of a refused text.
    auto bad = [](const char *name, const QByteArray &text) { QTest::newRow(name) << text << false << qint64(0); };

    // Decimal, signs, leading zeros.
    ok("zero", "0", 0);
    ok("plain", "7", 7);
    ok("plus", "+7", 7);
    ok("minus", "-7", -7);
    ok("minus zero", "-0", 0);
    ok("leading zeros", "007", 7);
    // A leading 0 does not select base 8. Octal takes the & prefix, so "&12" below is 1 * 8 + 2 =
    // 10, while "010" is ten as it stands.
    ok("010 is decimal", "010", 10);
    ok("many leading zeros", "000000000000000000000000000001", 1);

    // Leading blanks and tabs are skipped; nothing else is.
    ok("leading blanks", "  12", 12);
    ok("leading tabs", "\t\t12", 12);
    ok("blanks then sign", " \t -3", -3);
    bad("leading newline", "\n5");
    bad("leading CR", "\r5");
    bad("trailing blank", "12 ");
    bad("trailing tab", "12\t");
    bad("trailing newline", "5\n");
    bad("blank inside", "1 2");
    // Blanks may stand before the sign but not after it: " \t -3" above reads as -3, this one is
    // refused.
    bad("blank after sign", "- 1");
    bad("blank after prefix", "$ 1");

    // Texts that hold no digits.
    bad("empty", "");
    bad("blanks only", "   ");
    bad("plus alone", "+");
    bad("minus alone", "-");
    bad("dollar alone", "$");
    bad("0x alone", "0x");
    bad("0X alone", "0X");
    bad("percent alone", "%");
    bad("ampersand alone", "&");
    bad("sign and prefix alone", "-$");
    bad("plus and 0x alone", "+0x");

    // The base prefixes (all of these are the count 10).
    ok("$A", "$A", 10);
    ok("$a", "$a", 10);
    ok("0x0A", "0x0A", 10);
    ok("0X0a", "0X0a", 10);
    ok("%1010", "%1010", 10);
    ok("&12", "&12", 10);
    ok("+10", "+10", 10);
    ok("$ff", "$ff", 255);
    ok("minus hex", "-$1", -1);
    ok("minus 0x", "-0x10", -16);
    ok("plus octal", "+&7", 7);

    // Digits that do not belong to the base, and other characters.
    bad("hex digit G", "$G");
    bad("binary digit 2", "%2");
    bad("octal digit 8", "&8");
    bad("hex then letter", "0x1g");
    bad("letters", "abc");
    bad("digits then letter", "12a");
    bad("two signs", "--1");
    bad("plus minus", "+-1");
    bad("sign after prefix", "$-1");
    bad("exponent", "1e3");
    bad("decimal point", "1.5");
    bad("0b prefix", "0b101");
    bad("double x", "0xx1");
    bad("x without 0", "x10");
    bad("two prefixes", "$%1");
    bad("hex letter without prefix", "A");
    bad("non-ASCII", "\xc3\xa9");
    // The length is given because a QByteArray built from the bare literal would end at the NUL,
    // and the row would then test the valid text "1".
    bad("NUL after digit", QByteArray("1\0", 2));

    // The 32-bit limits in base 10.
    ok("max", "2147483647", 2147483647);
    bad("max + 1", "2147483648");
    bad("plus max + 1", "+2147483648");
    ok("min", "-2147483648", -2147483648LL);
    bad("min - 1", "-2147483649");
    bad("ten digits too large", "9999999999");
    bad("far too large", "99999999999999999999999");

    // With a prefix the digits may use all 32 bits, read as two's complement.
    ok("$7FFFFFFF", "$7FFFFFFF", 2147483647);
    ok("$80000000", "$80000000", -2147483648LL);
    ok("$FFFFFFFF", "$FFFFFFFF", -1);
    ok("0xFFFFFFFF", "0xFFFFFFFF", -1);
    // The limit is on the value, not on the number of digits: ten zeros before eight F digits
    // still give 32 one bits.
    ok("leading zeros after $", "$0000000000FFFFFFFF", -1);
    bad("$100000000", "$100000000");
    // The sign applies after the digits are read as two's complement: $FFFFFFFF is -1, and its
    // negation is 1.
    ok("-$FFFFFFFF", "-$FFFFFFFF", 1);
    // The digits already give -2147483648. Its negation, 2147483648, does not fit in 32 bits, so
    // the expected result wraps back to the same value.
    ok("-$80000000", "-$80000000", -2147483648LL);
    ok("32 binary ones", QByteArray(32, '1').prepend('%'), -1);
    bad("33 binary ones", QByteArray(33, '1').prepend('%'));
    // Eleven octal digits can hold 33 bits, so the first digit decides: 3 followed by ten 7s is
    // 2^32 - 1, and 4 followed by ten 0s is 2^32, one too many.
    ok("&37777777777", "&37777777777", -1);
    bad("&40000000000", "&40000000000");

    // At most 255 characters, leading blanks counted.
    ok("255 characters", QByteArray(254, '0') + "7", 7);
    bad("256 characters", QByteArray(255, '0') + "7");
    ok("255 with blanks", QByteArray(253, ' ') + "42", 42);
    bad("256 with blanks", QByteArray(254, ' ') + "42");
}

void TestNumberRule::parseInteger()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(qint64, value);

    const std::optional<std::int32_t> result = grafok::parseInteger(view(text));
    QCOMPARE(result.has_value(), valid);
    // A refused text leaves the optional empty, and reading it then would be undefined. QCOMPARE
    // returns from the test on a mismatch, so here valid also means that there is a value.
    if (valid)
        QCOMPARE(qint64(*result), value);
}

void TestNumberRule::formatInteger_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("zero") << 0 << QByteArray("0");
    QTest::newRow("positive") << 7 << QByteArray("7");
    QTest::newRow("negative") << -7 << QByteArray("-7");
    QTest::newRow("ten") << 10 << QByteArray("10");
    QTest::newRow("max") << INT_MAX << QByteArray("2147483647");
    // The magnitude 2147483648 is not an int, so this row catches a formatter that simply negates
    // the value before writing its digits.
    QTest::newRow("min") << INT_MIN << QByteArray("-2147483648");
}

// The written text is the plain form, which both the number rule and the
// plain-decimal test take back to the same value.
void TestNumberRule::formatInteger()
{
    QFETCH(int, value);
    QFETCH(QByteArray, text);

    const std::string written = grafok::formatInteger(value);
    QCOMPARE(QByteArray::fromStdString(written), text);
    QCOMPARE(grafok::parseInteger(written), std::optional<std::int32_t>(value));
    // The start value differs from that of every row, so a parser that returned true without
    // storing a result would be caught.
    std::int32_t back = 12345;
    QVERIFY(grafok::parsePlainDecimal(written, back));
    QCOMPARE(back, value);
}

void TestNumberRule::parsePlainDecimal_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<int>("value");

    QTest::newRow("zero") << QByteArray("0") << true << 0;
    QTest::newRow("positive") << QByteArray("7") << true << 7;
    QTest::newRow("negative") << QByteArray("-7") << true << -7;
    QTest::newRow("max") << QByteArray("2147483647") << true << INT_MAX;
    QTest::newRow("min") << QByteArray("-2147483648") << true << INT_MIN;

    // Integers by the number rule, but not in the form the program writes:
    // kept as the user typed them.
    QTest::newRow("leading zero") << QByteArray("007") << false << 0;
    QTest::newRow("double zero") << QByteArray("00") << false << 0;
    // The number rule reads this as 0, which is written back as "0", so the sign would be lost if
    // just the value were kept.
    QTest::newRow("minus zero") << QByteArray("-0") << false << 0;
    QTest::newRow("negative leading zero") << QByteArray("-07") << false << 0;
    QTest::newRow("plus") << QByteArray("+7") << false << 0;
    QTest::newRow("hex") << QByteArray("$7") << false << 0;
    QTest::newRow("leading blank") << QByteArray(" 7") << false << 0;

    // Not integers at all.
    QTest::newRow("trailing blank") << QByteArray("7 ") << false << 0;
    QTest::newRow("empty") << QByteArray("") << false << 0;
    QTest::newRow("minus alone") << QByteArray("-") << false << 0;
    QTest::newRow("letters") << QByteArray("1a") << false << 0;
    QTest::newRow("max + 1") << QByteArray("2147483648") << false << 0;
    QTest::newRow("min - 1") << QByteArray("-2147483649") << false << 0;
    QTest::newRow("eleven digits") << QByteArray("12345678901") << false << 0;
}

void TestNumberRule::parsePlainDecimal()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, plain);
    QFETCH(int, value);

    std::int32_t result = 0;
    QCOMPARE(grafok::parsePlainDecimal(view(text), result), plain);
    // For a refused text the expected value is a filler and the result is not looked at.
    if (plain) {
        QCOMPARE(result, value);
        // Writing the value must give back the very same bytes. This is what lets a plain text be
        // kept as its number alone, and why "007" cannot count as plain: it would come back as
        // "7".
        QCOMPARE(QByteArray::fromStdString(grafok::formatInteger(result)), text);
    }
}

QTEST_APPLESS_MAIN(TestNumberRule)
#include "tst_numberrule.moc"
