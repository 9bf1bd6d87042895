// Big malloc blocks are marked for huge pages, the rest left as glibc
// gives them: the mark shows as "hg" among the mapping's VmFlags.

#include <QtTest>

#include <cstdlib>
#include <cstring>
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

QTEST_APPLESS_MAIN(TestHugePages)
#include "tst_hugepages.moc"
