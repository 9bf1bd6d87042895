// The algorithms' fuzz check on its seed corpus and past findings
// (fuzz/corpus/algorithms/), and on a few hundred inputs from a fixed seed,
// so that the normal and the sanitizer builds walk every algorithm's steps
// on odd small graphs.

#include "AlgorithmCheck.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <random>

class TestAlgorithmCorpus : public QObject
{
    Q_OBJECT

private slots:
    void corpus_data();
    void corpus();
    void randomInputs();
};

void TestAlgorithmCorpus::corpus_data()
{
    QTest::addColumn<QString>("path");
    const QDir folder(QStringLiteral(GRAFOK_FUZZ_CORPUS "/algorithms"));
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    QVERIFY2(!files.isEmpty(), qPrintable(folder.path() + " holds no inputs"));
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << folder.filePath(file);
}

void TestAlgorithmCorpus::corpus()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(grafok::check::algorithms(std::string_view(bytes.constData(), std::size_t(bytes.size()))), std::string());
}

void TestAlgorithmCorpus::randomInputs()
{
    std::mt19937 random(1217);
    std::uniform_int_distribution<int> byte(0, 255), length(2, 160);
    for (int input = 0; input < 300; ++input) {
        std::string bytes(std::size_t(length(random)), '\0');
        for (char &each : bytes)
            each = char(byte(random));
        const std::string problem = grafok::check::algorithms(bytes);
        QVERIFY2(problem.empty(), problem.c_str());
    }
}

QTEST_GUILESS_MAIN(TestAlgorithmCorpus)
#include "tst_algorithmcorpus.moc"
