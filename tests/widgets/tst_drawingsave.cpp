// The drawing's picture is written as the grid files are: a write that
// fails half-way (a full disk, here the process's file size limit)
// is told, leaves no part of the new picture and keeps the former file.

#include "CoreTestSupport.h"
#include "CsucsMatrixAblak.h"
#include "DrawingSupport.h"
#include "GraphWindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <memory>

#include <sys/resource.h>

using namespace DrawingSupport;

namespace {

// Past `bytes` a write of this process fails with EFBIG, as on a full
// disk; only the soft limit is lowered, so it is raised back after.
QString withFileSizeLimit(rlim_t bytes, const std::function<QString()> &action)
{
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    rlimit limit = before;
    limit.rlim_cur = bytes;
    const auto signal = ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const QString result = action();
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, signal);
    return result;
}

} // namespace

class TestDrawingSave : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        useTheProgramForLayouts();
        QVERIFY(m_dir.isValid());
    }

    void aFullDiskKeepsTheFormerPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("former");
        QTest::newRow("svg over a picture") << "rajz.svg" << true;
        QTest::newRow("png over a picture") << "rajz.png" << true;
        QTest::newRow("new png") << "uj.png" << false;
    }

    void aFullDiskKeepsTheFormerPicture()
    {
        QFETCH(QString, name);
        QFETCH(bool, former);
        TestSupport::resetCounts(5);
        auto *window = openEditor<TfmCsucsMatrix>(m_window, "edPontSzam:12");
        QVERIFY(window);
        fill(*window, QString("0 7 2 1 0 0 0 0 0 0 0 9\n").repeated(12));
        GraphWindow *drawing = drawingOf(*window);
        QVERIFY(drawing);
        const QString path = m_dir.filePath(name);
        if (former)
            QVERIFY(grafok::test::writeAll(path, "former"));
        const QStringList before = grafok::test::entries(m_dir.path());

        const QString problem = withFileSizeLimit(2000, [&] { return drawing->saveImage(path); });
        QCOMPARE(problem, QStringLiteral("A fájl nem írható: %1 (Disk Full)").arg(path));
        QCOMPARE(grafok::test::entries(m_dir.path()), before);
        if (former)
            QCOMPARE(grafok::test::readAll(path), QByteArray("former"));

        // Room enough: the picture replaces the former file whole.
        QCOMPARE(drawing->saveImage(path), QString());
        QVERIFY(grafok::test::readAll(path).size() > 2000);
        QFile::remove(path);
    }

    void cleanup() { m_window.reset(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QWidget> m_window;
};

QTEST_MAIN(TestDrawingSave)
#include "tst_drawingsave.moc"
