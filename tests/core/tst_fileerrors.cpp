// Opening, reading, saving and their failures on a real file system: the
// user's messages, the advisory lock, and what a save leaves behind when it
// fails or succeeds.

#include "CoreTestSupport.h"
#include "GrafokError.h"
#include "GridFile.h"
#include "IntFile.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace grafok;
using namespace grafok::test;

namespace {

const QByteArray kFormer("2\r\n 1 2\r\n 3 4\r\n");
// What saveMatrix() writes for n = 2.
const QByteArray kSmall("2\r\n -1234567 -1234567\r\n -1234567 -1234567\r\n");

QString readError(const QString &path)
{
    return errorOf([&] {
        InputFile file(str(path));
        IntReader reader(file);
        reader.readInt();
    });
}

QString saveError(const QString &path, const QByteArray &bytes = QByteArray("1\r\n 5\r\n"))
{
    return errorOf([&] {
        SaveFile file(str(path));
        file.write(bytes.constData(), std::size_t(bytes.size()));
        file.commit();
    });
}

// A matrix of n x n cells, all -1234567: about 9 bytes a cell.
void saveMatrix(const QString &path, int n)
{
    CellStore cells;
    cells.resetZero(n, n);
    for (int row = 1; row <= n; ++row)
        for (int col = 1; col <= n; ++col)
            cells.setInt(col, row, -1234567);
    saveGrid(path, FileFormat{FileFormat::Kind::Matrix}, {n}, cells);
}

mode_t modeOf(const QString &path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

// Takes a lock (exclusive, or shared: LOCK_SH) through a descriptor of its
// own, as another program would; flock locks belong to the open file
// description, so a second one in this process stands for another process.
class ForeignLock
{
public:
    explicit ForeignLock(const QString &path, int kind = LOCK_EX)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
        m_locked = m_fd >= 0 && ::flock(m_fd, kind | LOCK_NB) == 0;
    }
    ~ForeignLock() { ::close(m_fd); }
    bool locked() const { return m_locked; }

private:
    int m_fd;
    bool m_locked = false;
};

// True when another open file description can lock `path` right now.
bool lockable(const QString &path, int kind = LOCK_EX)
{
    return ForeignLock(path, kind).locked();
}

// Lowers the soft limit of open descriptors to exactly those in use, and
// puts the old limit back on destruction.
class NoMoreDescriptors
{
public:
    NoMoreDescriptors()
    {
        ::getrlimit(RLIMIT_NOFILE, &m_saved);
        const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ::close(lowestFree);
        rlimit lowered = m_saved;
        lowered.rlim_cur = rlim_t(lowestFree);
        m_active = ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~NoMoreDescriptors() { ::setrlimit(RLIMIT_NOFILE, &m_saved); }
    bool active() const { return m_active; }

private:
    rlimit m_saved {};
    bool m_active = false;
};

bool writeProcFile(const char *path, const std::string &text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    return ok;
}

// In a forked child: a private mount namespace (through a user namespace
// when not privileged).  Returns "" or why it is not possible.
std::string enterPrivateMountNamespace()
{
    if (::unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return std::string("no private mount namespace: ") + std::strerror(errno);
        writeProcFile("/proc/self/setgroups", "deny");
        if (!writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")
            || !writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return "cannot map the user into a user namespace";
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("cannot make mounts private: ") + std::strerror(errno);
    return std::string();
}

// In a forked child: become the unprivileged user "nobody" when running as
// root, so that file permissions apply.  Returns "" or why it failed.
std::string dropPrivileges()
{
    if (::geteuid() != 0)
        return std::string();
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
        return std::string("cannot become uid 65534: ") + std::strerror(errno);
    return std::string();
}

} // namespace

class TestFileErrors : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void openFailures_data();
    void openFailures();
    void lockedFile_data();
    void lockedFile();
    void fileIsLockedWhileInUse();
    void tooManyOpenFiles();
    void permissions();
    void diskFull();
    void failedSaveKeepsFormerFile();
    void saveReplacesWholeFile();
    void saveKeepsPermissions();
    void saveThroughSymlink();
    void longPaths();
    void otherErrorNumbers_data();
    void otherErrorNumbers();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString &name) const { return m_dir->filePath(name); }
};

void TestFileErrors::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestFileErrors::openFailures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("message");

    // The folder holds "former.csm" (a file), "folder.csm" (a folder) and
    // "fifo.csm" (a named pipe).
    QTest::newRow("missing file") << "missing.csm" << false << "File not found";
    QTest::newRow("read, missing folder") << "nofolder/a.csm" << false << "Invalid filename";
    QTest::newRow("save, missing folder") << "nofolder/a.csm" << true << "Invalid filename";
    QTest::newRow("read, file as folder") << "former.csm/a.csm" << false << "Invalid filename";
    QTest::newRow("save, file as folder") << "former.csm/a.csm" << true << "Invalid filename";
    QTest::newRow("read, a folder") << "folder.csm" << false << "Access denied";
    QTest::newRow("save, a folder") << "folder.csm" << true << "Access denied";
    QTest::newRow("read, a FIFO") << "fifo.csm" << false << "Access denied";
}

// Nothing is created or changed by a save that fails to open.
void TestFileErrors::openFailures()
{
    QFETCH(QString, name);
    QFETCH(bool, save);
    QFETCH(QString, message);

    QVERIFY(writeAll(path("former.csm"), kFormer));
    QVERIFY(QDir(m_dir->path()).mkdir("folder.csm"));
    QCOMPARE(::mkfifo(QFile::encodeName(path("fifo.csm")).constData(), 0644), 0);
    const QStringList before = entries(m_dir->path());

    QCOMPARE(save ? saveError(path(name)) : readError(path(name)), message);
    QCOMPARE(entries(m_dir->path()), before);
    QVERIFY(entries(path("folder.csm")).isEmpty());
    QCOMPARE(readAll(path("former.csm")), kFormer);
}

void TestFileErrors::lockedFile_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("readMessage");

    // Another program saving the file: no read while it writes.
    QTest::newRow("exclusive lock") << LOCK_EX << "Access denied";
    // Another program reading it: reads go on side by side.
    QTest::newRow("shared lock") << LOCK_SH << "";
}

void TestFileErrors::lockedFile()
{
    QFETCH(int, kind);
    QFETCH(QString, readMessage);

    const QString file = path("locked.csm");
    QVERIFY(writeAll(file, kFormer));
    {
        ForeignLock lock(file, kind);
        QVERIFY(lock.locked());
        QCOMPARE(readError(file), readMessage);
        QCOMPARE(saveError(file), QStringLiteral("Access denied"));
        QCOMPARE(readAll(file), kFormer);
        QCOMPARE(entries(m_dir->path()), QStringList{"locked.csm"});
    }
    // Once the other program lets go, both work.
    QCOMPARE(readError(file), QString());
    QCOMPARE(saveError(file, "0\r\n"), QString());
    QCOMPARE(readAll(file), QByteArray("0\r\n"));
}

// While a load reads a file, other reads go on and nothing replaces it;
// while a save replaces it, nobody else can lock it or read it.
void TestFileErrors::fileIsLockedWhileInUse()
{
    const QString file = path("inuse.csm");
    QVERIFY(writeAll(file, kFormer));
    {
        InputFile input(str(file));
        QVERIFY(!lockable(file));
        QVERIFY(lockable(file, LOCK_SH));
        // A second reader of the same file at the same time.
        InputFile second(str(file));
        IntReader reader(second);
        QCOMPARE(reader.readInt(), 2);
        QCOMPARE(saveError(file), QStringLiteral("Access denied"));
    }
    QVERIFY(lockable(file));
    {
        SaveFile output(str(file));
        QVERIFY(!lockable(file));
        QVERIFY(!lockable(file, LOCK_SH));
        QCOMPARE(readError(file), QStringLiteral("Access denied"));
        output.write("0\r\n", 3);
        output.commit();
    }
    QVERIFY(lockable(file));
    QCOMPARE(readAll(file), QByteArray("0\r\n"));
}

void TestFileErrors::tooManyOpenFiles()
{
    const QString existing = path("existing.csm");
    QVERIFY(writeAll(existing, kFormer));
    QString readMessage, saveNewMessage, saveExistingMessage;
    {
        NoMoreDescriptors limit;
        QVERIFY(limit.active());
        readMessage = readError(existing);
        saveNewMessage = saveError(path("new.csm"));
        saveExistingMessage = saveError(existing);
    }
    QCOMPARE(readMessage, QStringLiteral("Too many open files"));
    QCOMPARE(saveNewMessage, QStringLiteral("Too many open files"));
    QCOMPARE(saveExistingMessage, QStringLiteral("Too many open files"));
    QCOMPARE(entries(m_dir->path()), QStringList{"existing.csm"});
    QCOMPARE(readAll(existing), kFormer);
}

// A file or folder the user may not read or write.  Root passes every
// permission check, so then the checks run in a child as "nobody".
void TestFileErrors::permissions()
{
    const QString root = m_dir->path();
    QCOMPARE(::chmod(QFile::encodeName(root).constData(), 0777), 0);
    QVERIFY(writeAll(path("readonly.csm"), kFormer));
    QVERIFY(writeAll(path("secret.csm"), kFormer));
    QCOMPARE(::chmod(QFile::encodeName(path("readonly.csm")).constData(), 0444), 0);
    QCOMPARE(::chmod(QFile::encodeName(path("secret.csm")).constData(), 0000), 0);
    QVERIFY(QDir(root).mkdir("rofolder"));
    QCOMPARE(::chmod(QFile::encodeName(path("rofolder")).constData(), 0555), 0);

    const QString result = inChild([&]() -> std::string {
        const std::string dropped = dropPrivileges();
        if (!dropped.empty())
            return "SKIP " + dropped;
        if (::access(QFile::encodeName(root).constData(), W_OK | X_OK) != 0)
            return "SKIP the temporary folder is out of reach of uid 65534";
        const QStringList messages{readError(path("secret.csm")), saveError(path("readonly.csm")),
                                   saveError(path("secret.csm")), saveError(path("rofolder/new.csm")),
                                   readError(path("readonly.csm"))};
        return messages.join('|').toStdString();
    });
    if (result.startsWith("SKIP "))
        QSKIP(qPrintable(result.mid(5)));
    QCOMPARE(result, QStringLiteral("Access denied|Access denied|Access denied|Access denied|"));
    QCOMPARE(readAll(path("readonly.csm")), kFormer);
    QCOMPARE(entries(root), (QStringList{"readonly.csm", "rofolder", "secret.csm"}));
    QVERIFY(entries(path("rofolder")).isEmpty());
}

// A full device: a tiny tmpfs mounted in a private mount namespace of a
// forked child.
void TestFileErrors::diskFull()
{
    const QString small = path("small");
    QVERIFY(QDir(m_dir->path()).mkdir("small"));

    const QString result = inChild([&]() -> std::string {
        const std::string entered = enterPrivateMountNamespace();
        if (!entered.empty())
            return "SKIP " + entered;
        if (::mount("grafok-test", QFile::encodeName(small).constData(), "tmpfs", 0, "size=64k") != 0)
            return std::string("SKIP cannot mount a tmpfs: ") + std::strerror(errno);

        QStringList out;
        // A new file that does not fit: nothing is left behind.
        out << errorOf([&] { saveMatrix(small + "/new.csm", 150); });
        out << entries(small).join(',');
        // Over a former file: the former file stays as it was.
        writeAll(small + "/former.csm", kFormer);
        out << errorOf([&] { saveMatrix(small + "/former.csm", 150); });
        out << entries(small).join(',');
        out << (readAll(small + "/former.csm") == kFormer ? "kept" : "changed");
        // A save that fits still works on the same device.
        out << errorOf([&] { saveMatrix(small + "/former.csm", 2); });
        out << (readAll(small + "/former.csm") == kSmall ? "saved" : "not saved");
        return out.join('|').toStdString();
    });
    if (result.startsWith("SKIP "))
        QSKIP(qPrintable(result.mid(5)));
    QCOMPARE(result, QStringLiteral("Disk Full||Disk Full|former.csm|kept||saved"));
    // The mount never left the child.
    QVERIFY(entries(small).isEmpty());
}

// A save that stops before its commit (an error while writing) leaves the
// former file as it was and no temporary file.
void TestFileErrors::failedSaveKeepsFormerFile()
{
    const QString former = path("former.csm");
    QVERIFY(writeAll(former, kFormer));
    {
        SaveFile file(str(former));
        file.write("9\r\n", 3);
        QCOMPARE(readAll(former), kFormer);
    }
    QCOMPARE(readAll(former), kFormer);
    QCOMPARE(entries(m_dir->path()), QStringList{"former.csm"});

    {
        SaveFile file(str(path("new.csm")));
        file.write("9\r\n", 3);
    }
    QCOMPARE(entries(m_dir->path()), QStringList{"former.csm"});

    // A save refused by its cell check creates nothing.
    CellStore cells;
    cells.resetZero(2, 2);
    cells.setText(2, 2, "x");
    QCOMPARE(errorOf([&] { saveGrid(former, FileFormat{FileFormat::Kind::Matrix}, {2}, cells); }),
             QStringLiteral("Invalid input Cell[Col=2 Row=2]"));
    QCOMPARE(errorOf([&] { saveGrid(path("new.csm"), FileFormat{FileFormat::Kind::Matrix}, {3}, cells); }),
             QStringLiteral("Index Out of range Cell[Col=3 Row=1]"));
    QCOMPARE(readAll(former), kFormer);
    QCOMPARE(entries(m_dir->path()), QStringList{"former.csm"});
}

void TestFileErrors::saveReplacesWholeFile()
{
    const QString file = path("grid.csm");
    saveMatrix(file, 40);
    const qint64 bigSize = QFileInfo(file).size();
    QVERIFY(bigSize > 10000);
    saveMatrix(file, 2);
    QCOMPARE(readAll(file), kSmall);
    QCOMPARE(entries(m_dir->path()), QStringList{"grid.csm"});
}

void TestFileErrors::saveKeepsPermissions()
{
    const QString file = path("grid.csm");
    QVERIFY(writeAll(file, kFormer));
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    saveMatrix(file, 2);
    QCOMPARE(modeOf(file), mode_t(0640));
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0604), 0);
    saveMatrix(file, 2);
    QCOMPARE(modeOf(file), mode_t(0604));

    // A new file gets the usual mode for the process's umask.
    const mode_t old = ::umask(027);
    saveMatrix(path("new.csm"), 2);
    ::umask(old);
    QCOMPARE(modeOf(path("new.csm")), mode_t(0640));
}

// Saving through a symbolic link replaces the file it points to, in that
// file's folder; the link stays a link.
void TestFileErrors::saveThroughSymlink()
{
    QVERIFY(QDir(m_dir->path()).mkdir("real"));
    const QString target = path("real/target.csm");
    const QString link = path("link.csm");
    QVERIFY(writeAll(target, kFormer));
    QVERIFY(QFile::link(target, link));

    saveMatrix(link, 2);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    QCOMPARE(readAll(target), kSmall);
    QCOMPARE(entries(m_dir->path()), (QStringList{"link.csm", "real"}));
    QCOMPARE(entries(path("real")), QStringList{"target.csm"});
    QCOMPARE(readError(link), QString());
}

// Paths are used whole: a file name of 255 bytes, and paths far longer
// than 255 characters.
void TestFileErrors::longPaths()
{
    const QString longName = QString(251, 'n') + ".csm";
    QString deep = m_dir->path();
    for (int i = 0; i < 4; ++i) {
        deep += '/' + QString(120, QChar('a' + i));
        QVERIFY(QDir().mkdir(deep));
    }
    for (const QString &file : {path(longName), deep + "/grid.csm", deep + '/' + longName}) {
        QVERIFY(file.size() > 255);
        QCOMPARE(errorOf([&] { saveMatrix(file, 2); }), QString());
        QCOMPARE(readAll(file), kSmall);
        QCOMPARE(readError(file), QString());
    }
    QCOMPARE(entries(m_dir->path()), (QStringList{QString(120, 'a'), longName}));
    QCOMPARE(entries(deep), (QStringList{"grid.csm", longName}));
}

void TestFileErrors::otherErrorNumbers_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");

    QTest::newRow("EIO") << EIO << "Unknown Run-Time error : 005";
    QTest::newRow("EINVAL") << EINVAL << "Unknown Run-Time error : 022";
    QTest::newRow("four digits") << 1234 << "Unknown Run-Time error : 1234";
    QTest::newRow("read-only file system") << EROFS << "Access denied";
    QTest::newRow("quota") << EDQUOT << "Disk Full";
    QTest::newRow("system file table") << ENFILE << "Too many open files";
}

// Conditions this machine cannot bring about on demand.
void TestFileErrors::otherErrorNumbers()
{
    QFETCH(int, error);
    QFETCH(QString, message);
    QCOMPARE(QString::fromStdString(fileErrorMessage(error, FileOp::Write, str(path("x.csm")))), message);
    QCOMPARE(errorOf([&] { throwFileError(error, FileOp::Read, str(path("x.csm"))); }), message);
}

QTEST_APPLESS_MAIN(TestFileErrors)
#include "tst_fileerrors.moc"
