// Loads and saves that meet real faults of the file system: a full disk,
// refused access, a vanished folder, no file descriptors left, a file locked
// by another process or replaced by a folder, a file that changes while it
// is read.  After each the editor must be usable: the next load and save work.

#include "CsucsMatrixAblak.h"
#include "GrafokError.h"
#include "GridFile.h"
#include "IntFile.h"
#include "SharedCounts.h"
#include "TestSupport.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A private mount namespace with a small tmpfs, set up in main() while the
// process still has one thread; empty with a reason where it is not allowed.
QString g_tmpfs;
QString g_tmpfsRefusal;

void mountSmallTmpfs()
{
    if (::unshare(CLONE_NEWNS) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        g_tmpfsRefusal = QStringLiteral("no private mount namespace here: %1").arg(qt_error_string(errno));
        return;
    }
    ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
    char folder[] = "/tmp/grafok-tmpfs-XXXXXX";
    if (!::mkdtemp(folder)) {
        g_tmpfsRefusal = QStringLiteral("no folder for the tmpfs");
        return;
    }
    if (::mount("tmpfs", folder, "tmpfs", 0, "size=64k") != 0) {
        g_tmpfsRefusal = QStringLiteral("tmpfs not mountable here: %1").arg(qt_error_string(errno));
        ::rmdir(folder);
        return;
    }
    g_tmpfs = QString::fromLocal8Bit(folder);
}

// Runs `body` with the rights of an ordinary user where the test runs as
// root, who would pass every permission check.
void asOrdinaryUser(const std::function<void()> &body)
{
    const bool root = ::geteuid() == 0;
    if (root)
        QVERIFY(::seteuid(65534) == 0);
    body();
    if (root)
        QVERIFY(::seteuid(0) == 0);
}

// True when no descriptor of the process refers to a folder.  The editors'
// file dialogs read folders on Qt's own threads (QFileInfoGatherer), each
// holding a descriptor for a moment: one closed after the test has used up
// the descriptors would free a place, and the load meant to fail would work.
bool noFolderOpen()
{
    DIR *const list = ::opendir("/proc/self/fd");
    if (!list)
        return true;
    bool none = true;
    while (const dirent *entry = ::readdir(list)) {
        const int fd = std::atoi(entry->d_name);
        struct stat info {};
        if (entry->d_name[0] != '.' && fd != ::dirfd(list) && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
            none = false;
    }
    ::closedir(list);
    return none;
}

QByteArray matrixFile(int n, int value)
{
    QByteArray bytes = QByteArray::number(n) + "\r\n";
    for (int row = 0; row < n; ++row)
        bytes += (" " + QByteArray::number(value)).repeated(n) + "\r\n";
    return bytes;
}

} // namespace

class RealFaultsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fullDiskKeepsFormerFile();
    void refusedAccess_data();
    void refusedAccess();
    void folderVanishedBeforeSave();
    void noFileDescriptorsLeft();
    void fileLockedByAnotherProcess();
    void fileReplacedByFolder();
    void fileShrinksWhileRead();
    void fileGrowsWhileRead();

private:
    void confirmCount(int count)
    {
        m_editor->findChild<QLineEdit *>(QStringLiteral("edPontSzam"))->setText(QString::number(count));
        m_editor->edPontSzamEditingDone();
    }
    // The editor is usable: a load and a save in a fresh folder work.
    void verifyUsable();
    QString saveError(const QString &path);
    QString loadError(const QString &path);

    std::unique_ptr<TfmCsucsMatrix> m_editor;
    std::unique_ptr<QTemporaryDir> m_folder;
};

void RealFaultsTest::init()
{
    TestSupport::clearErrors();
    TestSupport::resetCounts();
    m_editor = std::make_unique<TfmCsucsMatrix>(TestSupport::counts());
    TestSupport::answerFor(*m_editor);
    m_editor->edPontSzamEditingDone(); // every cell "0", ready to save
    m_folder = std::make_unique<QTemporaryDir>();
    // An ordinary user must reach the folder where a test drops root's rights.
    QFile::setPermissions(m_folder->path(), QFileDevice::Permissions(0x7777));
}

void RealFaultsTest::cleanup()
{
    m_editor.reset();
    m_folder.reset();
}

QString RealFaultsTest::saveError(const QString &path)
{
    TestSupport::clearErrors();
    TestSupport::answerFileDialog(path);
    m_editor->btFajlbaClick();
    return TestSupport::lastError();
}

QString RealFaultsTest::loadError(const QString &path)
{
    TestSupport::clearErrors();
    TestSupport::answerFileDialog(path);
    m_editor->btFajlbolClick();
    return TestSupport::lastError();
}

void RealFaultsTest::verifyUsable()
{
    QTemporaryDir fresh;
    const QString path = fresh.filePath(QStringLiteral("ok.csm"));
    QVERIFY(grafok::test::writeAll(path, matrixFile(3, 4)));
    QCOMPARE(loadError(path), QString());
    QCOMPARE(TestSupport::counts().PontSzam, 3);
    QCOMPARE(m_editor->model().cellText(3, 3), QStringLiteral("4"));
    const QString saved = fresh.filePath(QStringLiteral("saved.csm"));
    QCOMPARE(saveError(saved), QString());
    QCOMPARE(grafok::test::readAll(saved), matrixFile(3, 4));
}

void RealFaultsTest::fullDiskKeepsFormerFile()
{
    if (g_tmpfs.isEmpty())
        QSKIP(qPrintable(g_tmpfsRefusal));
    const QString path = g_tmpfs + QStringLiteral("/graph.csm");
    const QByteArray former = matrixFile(3, 1);
    QVERIFY(grafok::test::writeAll(path, former));

    // 100 x 100 cells of "0" are 20 kB; 600 x 600 do not fit in 64 kB.
    confirmCount(600);
    QCOMPARE(saveError(path), QStringLiteral("Disk Full."));
    QCOMPARE(grafok::test::readAll(path), former);
    QCOMPARE(grafok::test::entries(g_tmpfs), QStringList{QStringLiteral("graph.csm")});

    confirmCount(100);
    QCOMPARE(saveError(path), QString());
    QCOMPARE(grafok::test::readAll(path), matrixFile(100, 0));
    QFile::remove(path);
    verifyUsable();
}

void RealFaultsTest::refusedAccess_data()
{
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<bool>("fileExists");
    QTest::newRow("read-only file") << false << true;
    QTest::newRow("read-only folder, new file") << true << false;
    QTest::newRow("read-only folder, existing file") << true << true;
}

void RealFaultsTest::refusedAccess()
{
    QFETCH(bool, readOnlyFolder);
    QFETCH(bool, fileExists);
    const QString folder = m_folder->filePath(QStringLiteral("sub"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/graph.csm");
    const QByteArray former = matrixFile(2, 9);
    if (fileExists) {
        QVERIFY(grafok::test::writeAll(path, former));
        ::chmod(QFile::encodeName(path).constData(), readOnlyFolder ? 0666 : 0444);
    }
    ::chmod(QFile::encodeName(folder).constData(), readOnlyFolder ? 0555 : 0777);

    QString error;
    asOrdinaryUser([&] { error = saveError(path); });
    QCOMPARE(error, QStringLiteral("Access denied."));
    QCOMPARE(grafok::test::readAll(path), fileExists ? former : QByteArray("<unreadable>"));
    QCOMPARE(grafok::test::entries(folder), fileExists ? QStringList{QStringLiteral("graph.csm")} : QStringList());

    ::chmod(QFile::encodeName(folder).constData(), 0777);
    verifyUsable();
}

void RealFaultsTest::folderVanishedBeforeSave()
{
    const QString folder = m_folder->filePath(QStringLiteral("gone"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/graph.csm");
    // The user picks the path, then the folder disappears before the write.
    QVERIFY(QDir(folder).removeRecursively());
    QCOMPARE(saveError(path), QStringLiteral("Invalid filename."));
    QVERIFY(!QFileInfo::exists(folder));
    QCOMPARE(loadError(path), QStringLiteral("Invalid filename."));
    verifyUsable();
}

void RealFaultsTest::noFileDescriptorsLeft()
{
    const QString path = m_folder->filePath(QStringLiteral("graph.csm"));
    QVERIFY(grafok::test::writeAll(path, matrixFile(2, 1)));
    rlimit saved {};
    QVERIFY(::getrlimit(RLIMIT_NOFILE, &saved) == 0);

    // Use up every descriptor below a low limit, once the file dialogs'
    // threads hold none they could give back meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(noFolderOpen(), 10000);
    rlimit low = saved;
    low.rlim_cur = 64;
    QVERIFY(::setrlimit(RLIMIT_NOFILE, &low) == 0);
    QVector<int> taken;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        taken.append(fd);
    const QString loadMessage = loadError(path);
    const QString saveMessage = saveError(m_folder->filePath(QStringLiteral("new.csm")));
    for (int fd : taken)
        ::close(fd);
    QVERIFY(::setrlimit(RLIMIT_NOFILE, &saved) == 0);

    QCOMPARE(loadMessage, QStringLiteral("Too many open files."));
    QCOMPARE(saveMessage, QStringLiteral("Too many open files."));
    QCOMPARE(grafok::test::entries(m_folder->path()), QStringList{QStringLiteral("graph.csm")});
    verifyUsable();
}

void RealFaultsTest::fileLockedByAnotherProcess()
{
    const QString path = m_folder->filePath(QStringLiteral("graph.csm"));
    const QByteArray former = matrixFile(2, 1);
    QVERIFY(grafok::test::writeAll(path, former));

    QString loadMessage;
    QString saveMessage;
    {
        const QByteArray encoded = QFile::encodeName(path);
        int ready[2];
        QVERIFY(::pipe(ready) == 0);
        const pid_t holder = ::fork();
        QVERIFY(holder >= 0);
        if (holder == 0) {
            // The other program: holds the file locked until it is killed.  A
            // child of a threaded process may only make plain system calls (a
            // malloc could wait for a lock another thread held at the fork).  It
            // dies with the test and lets go of the test's output, which CTest
            // waits on, so that a failing test can never leave it hanging.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            const int fd = ::open(encoded.constData(), O_RDONLY);
            ::flock(fd, LOCK_EX);
            (void)!::write(ready[1], "x", 1);
            ::pause();
            ::_exit(0);
        }
        const auto release = qScopeGuard([&] {
            ::kill(holder, SIGKILL);
            ::waitpid(holder, nullptr, 0);
            ::close(ready[0]);
            ::close(ready[1]);
        });
        pollfd lockHeld {ready[0], POLLIN, 0};
        QVERIFY2(::poll(&lockHeld, 1, 10000) == 1, "the other process did not lock the file");

        loadMessage = loadError(path);
        saveMessage = saveError(path);
    } // the other process is gone here

    QCOMPARE(loadMessage, QStringLiteral("Access denied."));
    QCOMPARE(saveMessage, QStringLiteral("Access denied."));
    QCOMPARE(grafok::test::readAll(path), former);
    QCOMPARE(loadError(path), QString());
    verifyUsable();
}

void RealFaultsTest::fileReplacedByFolder()
{
    const QString path = m_folder->filePath(QStringLiteral("graph.csm"));
    QVERIFY(grafok::test::writeAll(path, matrixFile(2, 1)));
    // Chosen in the dialog, then replaced by a folder of the same name.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkpath(path));
    QCOMPARE(loadError(path), QStringLiteral("Access denied."));
    QCOMPARE(saveError(path), QStringLiteral("Access denied."));
    QVERIFY(QFileInfo(path).isDir());
    verifyUsable();
}

void RealFaultsTest::fileShrinksWhileRead()
{
    // Past the reader's first buffer, the file is cut short: what is gone
    // reads as missing values, 0, without an error.
    const QString path = m_folder->filePath(QStringLiteral("big.csm"));
    QVERIFY(grafok::test::writeAll(path, matrixFile(1500, 7)));
    grafok::CellStore cells;
    cells.resetZero(1500, 1500);
    grafok::InputFile file(QFile::encodeName(path).toStdString());
    grafok::IntReader reader(file);
    QCOMPARE(reader.readInt(), 1500);
    reader.endLine();
    QVERIFY(::truncate(QFile::encodeName(path).constData(), 4 << 20) == 0);
    grafok::readCells(reader, cells, {1500, 1500}, false);
    std::int32_t first = 0;
    std::int32_t last = -1;
    QVERIFY(cells.intValue(1, 1, first) && cells.intValue(1500, 1500, last));
    QCOMPARE(first, 7);
    QCOMPARE(last, 0);
    verifyUsable();
}

void RealFaultsTest::fileGrowsWhileRead()
{
    // Rows appended before the reader reaches the end are read like the
    // others; the file is taken as it is when its end is met.
    const QString path = m_folder->filePath(QStringLiteral("growing.csm"));
    const QByteArray whole = matrixFile(1500, 7);
    const int half = whole.size() / 2;
    QVERIFY(grafok::test::writeAll(path, whole.left(half)));
    grafok::CellStore cells;
    cells.resetZero(1500, 1500);
    grafok::InputFile file(QFile::encodeName(path).toStdString());
    grafok::IntReader reader(file);
    QCOMPARE(reader.readInt(), 1500);
    reader.endLine();
    QFile grow(path);
    QVERIFY(grow.open(QIODevice::Append));
    grow.write(whole.mid(half));
    grow.close();
    grafok::readCells(reader, cells, {1500, 1500}, false);
    std::int32_t last = 0;
    QVERIFY(cells.intValue(1500, 1500, last));
    QCOMPARE(last, 7);
    verifyUsable();
}

int main(int argc, char *argv[])
{
    mountSmallTmpfs();
    QApplication app(argc, argv);
    RealFaultsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_realfaults.moc"
