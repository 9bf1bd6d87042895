// Every seed of the fuzz targets and every input a fuzzer once found
// (fuzz/corpus/<target>/) run through the targets' own checks, so that the
// normal and the sanitizer builds hold each past finding fixed.

#include "Checks.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace grafok;

class TestFuzzCorpus : public QObject
{
    Q_OBJECT

private slots:
    void corpus_data();
    void corpus();
};

void TestFuzzCorpus::corpus_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("path");
    const QDir root(QStringLiteral(GRAFOK_FUZZ_CORPUS));
    // Each name is both a folder of the corpus and the key by which corpus() picks a check, so a
    // new target has to be added in both places.
    const QStringList targets = {QStringLiteral("numberrule"), QStringLiteral("scan"), QStringLiteral("csm"), QStringLiteral("csl"),
                                 QStringLiteral("el"), QStringLiteral("paste"), QStringLiteral("graph")};
    for (const QString &target : targets) {
        const QDir folder(root.filePath(target));
        const QStringList files = folder.entryList(QDir::Files, QDir::Name);
        // A folder that is missing or empty fails here instead of quietly adding no rows.
        QVERIFY2(!files.isEmpty(), qPrintable(folder.path() + " holds no inputs"));
        // The target is part of the row name, so files of the same name in two folders stay apart.
        for (const QString &file : files)
            QTest::newRow(qPrintable(target + '/' + file)) << target << folder.filePath(file);
    }
}

void TestFuzzCorpus::corpus()
{
    QFETCH(QString, target);
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // A view into bytes, not a copy, so bytes must outlive the check below.
    const std::string_view view(bytes.constData(), std::size_t(bytes.size()));

    std::string problem;
    // The last branch takes any name not listed before it as an edge list. That is right for "el",
    // but a target added only to corpus_data() would end up there without a warning.
    if (target == QLatin1String("numberrule"))
        problem = check::numberRule(view);
    else if (target == QLatin1String("scan"))
        problem = check::scan(view);
    else if (target == QLatin1String("paste"))
        problem = check::paste(view);
    else if (target == QLatin1String("graph"))
        problem = check::graph(view);
    else if (target == QLatin1String("csm"))
        problem = check::load(FileFormat::Kind::Matrix, view);
    else if (target == QLatin1String("csl"))
        problem = check::load(FileFormat::Kind::List, view);
    else
        problem = check::load(FileFormat::Kind::Edges, view);
    QVERIFY2(problem.empty(), problem.c_str());
}

QTEST_GUILESS_MAIN(TestFuzzCorpus)
#include "tst_fuzzcorpus.moc"
