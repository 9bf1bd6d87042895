// Points' names: the letters, the names an editor gives its points, and
// the article and suffixes a name takes by how it is said.

#include "HungarianNames.h"
#include "PointNames.h"

#include <QTest>

using namespace grafok;

// Checks that points get the right names and that Hungarian messages decline them properly. The
// tables give a name or a number with the forms expected; the slots pass them as UTF-8 strings to
// theName(), withSuffix(), letterName() and PointNaming, and compare the results as QStrings.
// Names are also turned back into point numbers, so writing and reading a name must agree. Points
// count from 1, which leaves 0 free to mean "no point" in the tables.
class TestHungarianNames : public QObject
{
    Q_OBJECT

private slots:
    void suffixes_data();
    void suffixes();
    void letters_data();
    void letters();
    void pointNamed_data();
    void pointNamed();
    void numberingNote();
};

// The suffix follows the vowels of the name as it is said: -ból, -hoz, -tól after back vowels,
// -ből and -től after front ones, with -höz after a rounded ö or ő and -hez after e, é, i or í.
// The article is "az" before a vowel sound, otherwise "a". Letters and numbers take a hyphen,
// words do not.
void TestHungarianNames::suffixes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("withArticle");
    QTest::addColumn<QString>("from");     // -ból/-ből
    QTest::addColumn<QString>("towards");  // -hoz/-hez/-höz
    QTest::addColumn<QString>("awayFrom"); // -tól/-től

    // Letters as they are spelled: á, bé, ef, há, ká, el, em, en, ó, kú, er,
    // es, ú, iksz, ipszilon.
    QTest::newRow("A") << "A" << "az A" << "A-ból" << "A-hoz" << "A-tól";
    QTest::newRow("B") << "B" << "a B" << "B-ből" << "B-hez" << "B-től";
    QTest::newRow("E") << "E" << "az E" << "E-ből" << "E-hez" << "E-től";
    QTest::newRow("F") << "F" << "az F" << "F-ből" << "F-hez" << "F-től";
    QTest::newRow("H") << "H" << "a H" << "H-ból" << "H-hoz" << "H-tól";
    QTest::newRow("K") << "K" << "a K" << "K-ból" << "K-hoz" << "K-tól";
    QTest::newRow("L") << "L" << "az L" << "L-ből" << "L-hez" << "L-től";
    QTest::newRow("M") << "M" << "az M" << "M-ből" << "M-hez" << "M-től";
    QTest::newRow("N") << "N" << "az N" << "N-ből" << "N-hez" << "N-től";
    QTest::newRow("O") << "O" << "az O" << "O-ból" << "O-hoz" << "O-tól";
    // Said "kú": it begins with a consonant, hence "a", and its ú is a back vowel.
    QTest::newRow("Q") << "Q" << "a Q" << "Q-ból" << "Q-hoz" << "Q-tól";
    QTest::newRow("R") << "R" << "az R" << "R-ből" << "R-hez" << "R-től";
    QTest::newRow("S") << "S" << "az S" << "S-ből" << "S-hez" << "S-től";
    QTest::newRow("U") << "U" << "az U" << "U-ból" << "U-hoz" << "U-tól";
    // The sound decides, not the letter: "iksz" begins with a vowel, so a consonant letter takes
    // "az".
    QTest::newRow("X") << "X" << "az X" << "X-ből" << "X-hez" << "X-től";
    // "Ipszilon" starts with i but ends in o, and the back vowel settles the suffix.
    QTest::newRow("Y") << "Y" << "az Y" << "Y-ból" << "Y-hoz" << "Y-tól";
    QTest::newRow("Z") << "Z" << "a Z" << "Z-ből" << "Z-hez" << "Z-től";
    QTest::newRow("Ö") << "Ö" << "az Ö" << "Ö-ből" << "Ö-höz" << "Ö-től";
    QTest::newRow("lower-case s, the textbook's source") << "s" << "az s" << "s-ből" << "s-hez" << "s-től";
    QTest::newRow("lower-case t, the textbook's sink") << "t" << "a t" << "t-ből" << "t-hez" << "t-től";
    // Runs of capitals are spelled: the article by the first letter, the
    // suffix by the last.
    QTest::newRow("AB") << "AB" << "az AB" << "AB-ből" << "AB-hez" << "AB-től";
    // Said "bé, á": the b gives the article "a", the á gives -ból. AB above is the mirror case,
    // "az" and -ből.
    QTest::newRow("BA") << "BA" << "a BA" << "BA-ból" << "BA-hoz" << "BA-tól";
    QTest::newRow("ZZ") << "ZZ" << "a ZZ" << "ZZ-ből" << "ZZ-hez" << "ZZ-től";
    // Numbers by their last word: egy, kettő, öt, hat, tíz, húsz, száz, ezer.
    QTest::newRow("1") << "1" << "az 1" << "1-ből" << "1-hez" << "1-től";
    // "Kettő" ends in a rounded ő, so 2 takes -höz, while 1, "egy", takes -hez.
    QTest::newRow("2") << "2" << "a 2" << "2-ből" << "2-höz" << "2-től";
    QTest::newRow("5") << "5" << "az 5" << "5-ből" << "5-höz" << "5-től";
    QTest::newRow("6") << "6" << "a 6" << "6-ból" << "6-hoz" << "6-tól";
    QTest::newRow("10") << "10" << "a 10" << "10-ből" << "10-hez" << "10-től";
    QTest::newRow("20") << "20" << "a 20" << "20-ból" << "20-hoz" << "20-tól";
    QTest::newRow("100") << "100" << "a 100" << "100-ból" << "100-hoz" << "100-tól";
    QTest::newRow("1000") << "1000" << "az 1000" << "1000-ből" << "1000-hez" << "1000-től";
    // The parts split the work: v gives the article, and 12, "tizenkettő", gives -höz.
    QTest::newRow("letter and number") << "v12" << "a v12" << "v12-ből" << "v12-höz" << "v12-től";
    // Words by their vowels, a final a or e lengthened.
    QTest::newRow("Budapest") << "Budapest" << "a Budapest" << "Budapestből" << "Budapesthez" << "Budapesttől";
    QTest::newRow("Győr") << "Győr" << "a Győr" << "Győrből" << "Győrhöz" << "Győrtől";
    // The i is neutral; the o makes the word a back one.
    QTest::newRow("Miskolc") << "Miskolc" << "a Miskolc" << "Miskolcból" << "Miskolchoz" << "Miskolctól";
    QTest::newRow("Pécs, neutral vowels only") << "Pécs" << "a Pécs" << "Pécsből" << "Pécshez" << "Pécstől";
    QTest::newRow("Eger") << "Eger" << "az Eger" << "Egerből" << "Egerhez" << "Egertől";
    // The final a becomes á before a suffix, so "Tata" gives "Tatából", but the article form
    // leaves the name unchanged.
    QTest::newRow("Tata, a final a") << "Tata" << "a Tata" << "Tatából" << "Tatához" << "Tatától";
    QTest::newRow("kávé, é after a back vowel") << "kávé" << "a kávé" << "kávéból" << "kávéhoz" << "kávétól";
    QTest::newRow("Óbuda") << "Óbuda" << "az Óbuda" << "Óbudából" << "Óbudához" << "Óbudától";
}

void TestHungarianNames::suffixes()
{
    QFETCH(QString, name);
    QFETCH(QString, withArticle);
    QFETCH(QString, from);
    QFETCH(QString, towards);
    QFETCH(QString, awayFrom);
    const std::string text = name.toStdString();
    QCOMPARE(QString::fromStdString(theName(text)), withArticle);
    QCOMPARE(QString::fromStdString(withSuffix(text, Suffix::From)), from);
    QCOMPARE(QString::fromStdString(withSuffix(text, Suffix::Towards)), towards);
    QCOMPARE(QString::fromStdString(withSuffix(text, Suffix::AwayFrom)), awayFrom);
}

// Letter names count in base 26 without a zero digit, A to Z standing for 1 to 26. So AZ is 1 * 26
// + 26 = 52, BA is 2 * 26 + 1 = 53, ZZ is 26 * 26 + 26 = 702, and AAA is 676 + 26 + 1 = 703. The
// rows sit on both sides of these steps, where a plain base 26 would go wrong.
void TestHungarianNames::letters_data()
{
    QTest::addColumn<int>("point");
    QTest::addColumn<QString>("name");

    QTest::newRow("first") << 1 << "A";
    QTest::newRow("last single") << 26 << "Z";
    QTest::newRow("first double") << 27 << "AA";
    QTest::newRow("AZ") << 52 << "AZ";
    QTest::newRow("BA") << 53 << "BA";
    QTest::newRow("last double") << 702 << "ZZ";
    QTest::newRow("first triple") << 703 << "AAA";
}

void TestHungarianNames::letters()
{
    QFETCH(int, point);
    QFETCH(QString, name);
    QCOMPARE(QString::fromStdString(letterName(point)), name);
    // The start field reads the name back.
    const PointNaming letters{NameStyle::Letters, {}};
    // The limit of 1000 points lies above the largest row, 703, so no name is refused for being
    // out of range.
    QCOMPARE(letters.pointNamed(name.toStdString(), 1000), std::optional<std::int32_t>(point));
}

void TestHungarianNames::pointNamed_data()
{
    // The style travels through the table as an int and is cast back to NameStyle in the test.
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("point"); // 0: none

    const int numbers = int(NameStyle::Numbers);
    const int letters = int(NameStyle::Letters);
    const int file = int(NameStyle::FileNames);
    QTest::newRow("a number") << numbers << "3" << 3;
    QTest::newRow("a number beyond the points") << numbers << "6" << 0;
    QTest::newRow("no point 0") << numbers << "0" << 0;
    QTest::newRow("a letter") << letters << "C" << 3;
    QTest::newRow("a number among letters") << letters << "4" << 4;
    // F would be point 6, but pointNamed() below asks among 5 points.
    QTest::newRow("a letter beyond the points") << letters << "F" << 0;
    QTest::newRow("lower case is no letter name") << letters << "c" << 0;
    QTest::newRow("a file's name") << file << "Győr" << 2;
    // The name "1" is point 3's: a name goes before a number.
    QTest::newRow("a name that looks like a number") << file << "1" << 3;
    // "2" is not in the file's list, so it is read as a number, although point 2 has a name of its
    // own.
    QTest::newRow("a number no name holds") << file << "2" << 2;
    QTest::newRow("no such name") << file << "Bécs" << 0;
}

void TestHungarianNames::pointNamed()
{
    QFETCH(int, style);
    QFETCH(QString, text);
    QFETCH(int, point);
    const PointNaming naming{NameStyle(style),
                             std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"Budapest", "Győr", "1"})};
    // Five points but only three names: points 4 and 5 have none from the file.
    const std::optional<std::int32_t> found = naming.pointNamed(text.toStdString(), 5);
    QCOMPARE(found.value_or(0), point);
    // A point's own name must lead back to it, even if the text was another way to say it: "2"
    // finds point 2, whose name "Győr" must find 2 again. Rows that expect no point have no name
    // to try.
    if (point)
        QCOMPARE(naming.pointNamed(naming.nameOf(point), 5).value_or(0), point);
}

void TestHungarianNames::numberingNote()
{
    // The grafok:: is needed: inside this slot the bare name would find the slot itself, which
    // takes no arguments.
    QCOMPARE(QString::fromStdString(grafok::numberingNote({"Budapest", "Győr"})),
             QStringLiteral("„Budapest” → 1, „Győr” → 2"));
    // The limit of 2 lets two names through, and an ellipsis stands for the rest.
    QCOMPARE(QString::fromStdString(grafok::numberingNote({"a", "b", "c"}, 2)), QStringLiteral("„a” → 1, „b” → 2, …"));
    // Beyond the file's names, the points go by their numbers.
    const PointNaming naming{NameStyle::FileNames,
                             std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"x", "y"})};
    const std::vector<std::string> names = naming.namesFor(3);
    QCOMPARE(names, (std::vector<std::string>{"x", "y", "3"}));
    // A default PointNaming gives an empty list, not the numbers written out.
    QVERIFY(PointNaming{}.namesFor(3).empty());
}

QTEST_GUILESS_MAIN(TestHungarianNames)
#include "tst_hungariannames.moc"
