// Every seed and past finding of the format readers' fuzz targets
// (fuzz/corpus/<format>/) run through the targets' own check.

#include "FormatCheck.h"

#include <QDir>
#include <QFile>
#include <QTest>

class TestFormatCorpus : public QObject
{
    Q_OBJECT

private slots:
    void corpus_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("path");
        const QDir root(QStringLiteral(GRAFOK_FUZZ_CORPUS));
        // Each name is both a folder of the corpus and the format handed to graphFormat() in
        // corpus(), so the two must stay the same.
        for (const char *format : {"graphml", "gexf", "gml", "net", "dot", "csv"}) {
            const QDir folder(root.filePath(QLatin1String(format)));
            const QStringList files = folder.entryList(QDir::Files, QDir::Name);
            // Without this, a wrong path or an empty folder would add no rows and the test would
            // pass without checking anything.
            QVERIFY2(!files.isEmpty(), qPrintable(folder.path() + " holds no inputs"));
            for (const QString &file : files)
                QTest::newRow(qPrintable(QLatin1String(format) + '/' + file)) << QString(format) << folder.filePath(file);
        }
    }

    void corpus()
    {
        QFETCH(QString, format);
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The view borrows from bytes, which has to stay alive during the check. An empty result
        // means no problem was found; any other text becomes the failure message.
        const std::string problem =
            grafok::check::graphFormat(format.toStdString(), std::string_view(bytes.constData(), std::size_t(bytes.size())));
        QVERIFY2(problem.empty(), problem.c_str());
    }
};

QTEST_GUILESS_MAIN(TestFormatCorpus)
#include "tst_formatcorpus.moc"
