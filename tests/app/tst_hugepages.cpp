// Big malloc blocks are marked for huge pages, the rest left as glibc
// gives them: the mark shows as "hg" among the mapping's VmFlags.

#include <QtTest>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The VmFlags line of the mapping that holds `address`.
QString vmFlagsAt(const void *address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t begin = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> begin >> dash >> end && dash == '-') {
            inside = begin <= at && at < end;
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0)
            return QString::fromStdString(line);
    }
    return QString();
}

bool markedForHugePages(const void *address)
{
    return vmFlagsAt(address).split(' ', Qt::SkipEmptyParts).contains(QStringLiteral("hg"));
}

} // namespace

class TestHugePages : public QObject
{
    Q_OBJECT

private slots:
    void bigBlocksAreMarked();
    void everyAllocatorMarksBigBlocks_data();
    void everyAllocatorMarksBigBlocks();
};

void TestHugePages::bigBlocksAreMarked()
{
    if (!QFileInfo::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage")))
        QSKIP("This system has no transparent huge pages.");
    constexpr std::size_t big = std::size_t(64) << 20;
    void *block = std::malloc(big);
    QVERIFY(block);
    QVERIFY2(markedForHugePages(block), qPrintable(vmFlagsAt(block)));
    std::free(block);

    // A small block grown into a big one is marked too.
    void *grown = std::malloc(std::size_t(1) << 20);
    QVERIFY(grown);
    QVERIFY2(!markedForHugePages(grown), qPrintable(vmFlagsAt(grown)));
    grown = std::realloc(grown, big);
    QVERIFY(grown);
    std::memset(grown, 1, big);
    QVERIFY2(markedForHugePages(grown), qPrintable(vmFlagsAt(grown)));
    std::free(grown);
}

using Allocate = std::function<void *(std::size_t)>;
Q_DECLARE_METATYPE(Allocate)

void TestHugePages::everyAllocatorMarksBigBlocks_data()
{
    QTest::addColumn<Allocate>("allocate");
    QTest::newRow("calloc") << Allocate([](std::size_t size) { return std::calloc(size / 8, 8); });
    QTest::newRow("aligned_alloc") << Allocate([](std::size_t size) { return std::aligned_alloc(64, size); });
    QTest::newRow("posix_memalign") << Allocate([](std::size_t size) {
        void *block = nullptr;
        return posix_memalign(&block, 4096, size) == 0 ? block : nullptr;
    });
    QTest::newRow("memalign") << Allocate([](std::size_t size) { return memalign(256, size); });
    QTest::newRow("valloc") << Allocate([](std::size_t size) { return valloc(size); });
    QTest::newRow("malloc") << Allocate([](std::size_t size) { return std::malloc(size); });
}

// Every way a library may ask glibc for a big block gets it marked, and a
// successful call leaves errno as it was (the mark's madvise may fail where
// the system has no huge pages).
void TestHugePages::everyAllocatorMarksBigBlocks()
{
    QFETCH(Allocate, allocate);
    if (!QFileInfo::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage")))
        QSKIP("This system has no transparent huge pages.");
    errno = 4242;
    void *block = allocate(std::size_t(64) << 20);
    QCOMPARE(errno, 4242);
    QVERIFY(block);
    QVERIFY2(markedForHugePages(block), qPrintable(vmFlagsAt(block)));
    std::free(block);
    void *small = allocate(std::size_t(1) << 16);
    QVERIFY(small);
    QVERIFY2(!markedForHugePages(small), qPrintable(vmFlagsAt(small)));
    std::free(small);
}

QTEST_APPLESS_MAIN(TestHugePages)
#include "tst_hugepages.moc"
