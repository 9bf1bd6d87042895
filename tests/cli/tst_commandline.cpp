// grafok --convert, --draw and --help: good and bad invocations with their
// exit status, their message on standard error and the file they write.

#include "ProgramRun.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

// Runs the program as a separate process with --convert, --draw or --help and compares its exit
// status, its messages and the files it leaves with what is expected. Each test makes a temporary
// folder of its own, writes its input files there, starts the program in it and reads the output
// back with read(). Most go through run(), but the test of a crashed layout drives a QProcess
// itself, because it has to step in while the program is still working. Failures are held to the
// same rule throughout: a message on standard error, a nonzero status and no half-made file.
QString g_program;

// The same graph in three kinds: 1 → 2 (7), 1 → 3 (2), 2 → 3 (4), 3 → 1 (5). The tests use these
// both as input and as the exact expected output, so the leading blanks and the CRLF line ends
// matter.
const QByteArray kExampleCsm = "3\r\n 0 7 2\r\n 0 0 4\r\n 5 0 0\r\n";
// The first line gives 3 points and 2 columns; a row with fewer neighbours is filled up with 0.
// The lengths are lost in this kind.
const QByteArray kExampleCsl = "3 2\r\n 2 3\r\n 3 0\r\n 1 0\r\n";
const QByteArray kExampleEl = "4\r\n 1 2 7\r\n 1 3 2\r\n 2 3 4\r\n 3 1 5\r\n";

using Run = ProgramRun::Result;

// Starts g_program and passes kernels on as the GRAFOK_KERNELS choice, which most tests leave at
// its null default.
Run run(const QStringList &args, const QString &folder, const QString &kernels = QString())
{
    return ProgramRun::run(g_program, args, folder, kernels);
}

// Standard error holds nothing, or begins with the expected message.
bool saysOnly(const Run &result, const QString &message)
{
    // The empty message needs its own case, because any text starts with an empty string and a
    // stray warning would pass unnoticed.
    return message.isEmpty() ? result.err.isEmpty() : QString::fromUtf8(result.err).startsWith(message);
}

using ProgramRun::write;

// Gives the mark <missing> for a file that cannot be opened, so a table row can demand the absence
// of a file in the same column as its bytes, and an empty file still differs from none.
QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The layout's child process of `parent`, 0 while it has none.
int layoutChildOf(int parent)
{
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        // A process may end between the listing and the opening, and some folders of /proc are no
        // processes at all; what cannot be opened is skipped.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!stat.open(QIODevice::ReadOnly) || !command.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks.
        const QByteArray line = stat.readAll();
        // Cutting after the last closing bracket copes with a name that holds blanks or brackets
        // itself. From "812 (a b) S 700 ..." it leaves "S 700 ...", so field 0 is the state and
        // field 1 the parent.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        // The parent alone would not do: just after a fork the child still shows its parent's
        // command line. The option is there once the child has started as the layout process.
        if (fields.size() > 1 && fields.at(1).toInt() == parent && command.readAll().contains("--layout-child"))
            return pid.toInt();
    }
    return 0;
}

} // namespace

// Holds no folder or other state between the slots, so a row that replaces old.csl or leaves a
// picture cannot affect the next.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void invocations_data();
    void invocations();
    void drawings_data();
    void drawings();
    void aFullDiskKeepsTheFormerPicture_data();
    void aFullDiskKeepsTheFormerPicture();
    void aCrashedLayoutIsTold_data();
    void aCrashedLayoutIsTold();
    void help();
    void kernelChoice_data();
    void kernelChoice();
};

void TestCommandLine::invocations_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message"); // the start of standard error
    QTest::addColumn<QString>("output");  // the file that must be written
    // The bytes <missing> stand for a file that must not exist, as read() reports it. An empty
    // output name means that no file is compared.
    QTest::addColumn<QByteArray>("bytes");

    // The folder holds graf.csm, graf.csl, graf.el (the example graph),
    // bad.el (a used row from point 0), zero.el (a length 0), words.csm (a
    // letter where a number belongs) and old.csl (to be replaced).
    QTest::newRow("csm to csl") << QStringList{"--convert", "graf.csm", "out.csl"} << 0 << "" << "out.csl"
                                << kExampleCsl;
    QTest::newRow("csm to el") << QStringList{"--convert", "graf.csm", "out.el"} << 0 << "" << "out.el" << kExampleEl;
    QTest::newRow("el to csm") << QStringList{"--convert", "graf.el", "out.csm"} << 0 << "" << "out.csm"
                               << kExampleCsm;
    // The list has no lengths, so each edge gets 1.
    QTest::newRow("csl to el, lengths 1") << QStringList{"--convert", "graf.csl", "out.el"} << 0 << "" << "out.el"
                                          << QByteArray("4\r\n 1 2 1\r\n 1 3 1\r\n 2 3 1\r\n 3 1 1\r\n");
    // The folder starts with other content in old.csl, which must be gone after a successful
    // conversion.
    QTest::newRow("an existing file is replaced") << QStringList{"--convert", "graf.el", "old.csl"} << 0 << ""
                                                  << "old.csl" << kExampleCsl;
    QTest::newRow("upper-case extensions") << QStringList{"--convert", "graf.csm", "OUT.EL"} << 0 << "" << "OUT.EL"
                                           << kExampleEl;

    QTest::newRow("missing input") << QStringList{"--convert", "nincs.csm", "out.el"} << 1
                                   << "grafok: „nincs.csm” nem olvasható: File not found" << "out.el"
                                   << QByteArray("<missing>");
    QTest::newRow("letters in a cell") << QStringList{"--convert", "words.csm", "out.el"} << 1
                                       << "grafok: „words.csm” nem olvasható: Invalid input" << "out.el"
                                       << QByteArray("<missing>");
    // The row 0 1 1 has a point and a length beside its 0, so it is an error and not an unused
    // row. The message counts rows after the heading line and gives the cell.
    QTest::newRow("point 0 in a used row") << QStringList{"--convert", "bad.el", "out.csm"} << 1
                                           << "grafok: bad.el: Hibás cella (2. sor, 1. oszlop): 0 nem pont sorszáma"
                                           << "out.csm" << QByteArray("<missing>");
    // In a matrix 0 means that there is no edge, so an edge of length 0 would vanish; the
    // conversion is refused instead.
    QTest::newRow("length 0 into a matrix") << QStringList{"--convert", "zero.el", "out.csm"} << 1
                                            << "grafok: zero.el: Hibás cella (1. sor, 3. oszlop): 0 hosszú él"
                                            << "out.csm" << QByteArray("<missing>");
    // The list stores neighbours without lengths, so nothing is lost here. Point 2 has no
    // neighbour and its row is filled with 0.
    QTest::newRow("length 0 into a list is fine") << QStringList{"--convert", "zero.el", "out.csl"} << 0 << ""
                                                  << "out.csl" << QByteArray("2 1\r\n 2\r\n 0\r\n");
    QTest::newRow("folder missing") << QStringList{"--convert", "graf.csm", "nincs/out.el"} << 1
                                    << "grafok: „nincs/out.el” nem írható: Invalid filename" << "nincs/out.el"
                                    << QByteArray("<missing>");
    // The counterpart of the replaced file: on failure the former bytes must still be there, so
    // the output cannot be emptied before the input has proved good.
    QTest::newRow("failed conversion keeps the old file")
        << QStringList{"--convert", "bad.el", "old.csl"} << 1 << "grafok: bad.el: Hibás cella" << "old.csl"
        << QByteArray("régi");

    // graf.txt holds a good edge list, so the extension is the one reason to refuse it.
    QTest::newRow("unknown input kind") << QStringList{"--convert", "graf.txt", "out.el"} << 2
                                        << "grafok: „graf.txt”: ismeretlen fájlfajta" << "" << QByteArray();
    QTest::newRow("unknown output kind") << QStringList{"--convert", "graf.csm", "out.png"} << 2
                                         << "grafok: „out.png”: ismeretlen fájlfajta" << "" << QByteArray();
    QTest::newRow("one file only") << QStringList{"--convert", "graf.csm"} << 2
                                   << "grafok: --convert: két fájlnév kell" << "" << QByteArray();
    QTest::newRow("three files") << QStringList{"--convert", "graf.csm", "a.el", "b.el"} << 2
                                 << "grafok: --convert: két fájlnév kell" << "" << QByteArray();
    QTest::newRow("unknown option") << QStringList{"--convertt", "graf.csm", "a.el"} << 2
                                    << "grafok: ismeretlen kapcsoló: --convertt" << "" << QByteArray();
}

void TestCommandLine::invocations()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(QString, output);
    QFETCH(QByteArray, bytes);

    QTemporaryDir dir;
    // Writes a file into this row's own folder; the result goes to QVERIFY, so a fixture that
    // could not be written stops the row before the program runs.
    const auto put = [&dir](const char *name, const QByteArray &content) {
        return write(dir.filePath(QString::fromLatin1(name)), content);
    };
    QVERIFY(put("graf.csm", kExampleCsm) && put("graf.csl", kExampleCsl) && put("graf.el", kExampleEl));
    QVERIFY(put("bad.el", "2\r\n 1 2 3\r\n 0 1 1\r\n") && put("zero.el", "1\r\n 1 2 0\r\n"));
    QVERIFY(put("words.csm", "2\r\n 0 x\r\n 0 0\r\n") && put("old.csl", "régi") && put("graf.txt", kExampleEl));

    const Run result = run(args, dir.path());
    QCOMPARE(result.status, status);
    QVERIFY2(saysOnly(result, message), result.err.constData());
    // A wrong invocation ends with the pointer to the help; together with saysOnly() this checks
    // both ends of the message.
    if (status == 2)
        QVERIFY(result.err.endsWith("Segítség: grafok --help\n"));
    QCOMPARE(result.out, QByteArray());
    if (!output.isEmpty())
        QCOMPARE(read(dir.filePath(output)), bytes);
    // A conversion leaves no stray file beside its output.
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    // Taking away a name that is not in the list changes nothing, so the same steps serve
    // successful and failed rows. Whatever remains, hidden files included, was left behind by the
    // program.
    for (const char *fixture : {"graf.csm", "graf.csl", "graf.el", "bad.el", "zero.el", "words.csm", "old.csl",
                                "graf.txt"})
        left.removeOne(QLatin1String(fixture));
    left.removeOne(output);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
}

void TestCommandLine::drawings_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // Left empty in the failing rows, where drawings() returns before it looks at a picture.
    QTest::addColumn<QByteArray>("start"); // the picture's first bytes

    QTest::newRow("svg") << QStringList{"--draw", "graf.el", "rajz.svg"} << 0 << "" << QByteArray("<?xml");
    // The fixed signature at the start of a PNG shows the kind of file without tying the test to
    // the drawing itself.
    QTest::newRow("png") << QStringList{"--draw", "graf.csl", "rajz.png"} << 0 << ""
                         << QByteArray::fromHex("89504e470d0a1a0a");
    // Graphviz packed each point without an edge apart: minutes for these.
    QTest::newRow("many points without edges")
        << QStringList{"--draw", "zeros.csm", "rajz.svg"} << 0 << "" << QByteArray("<?xml");
    QTest::newRow("bad cell") << QStringList{"--draw", "bad.el", "rajz.svg"} << 1
                              << "grafok: bad.el: Hibás cella (2. sor, 1. oszlop)" << QByteArray();
    // As the drawing window shows it: the picture of no points is its message.
    QTest::newRow("no points") << QStringList{"--draw", "empty.el", "rajz.svg"} << 0 << "" << QByteArray("<?xml");
    // Just past the limit: 10001 points are refused, while zeros.csm with 10000 must still be
    // drawn.
    QTest::newRow("too big") << QStringList{"--draw", "big.csl", "rajz.svg"} << 1
                             << "grafok: big.csl: A gráf túl nagy a rajzhoz: 10 001 pont." << QByteArray();
    QTest::newRow("unknown picture kind") << QStringList{"--draw", "graf.csm", "rajz.jpg"} << 2
                                          << "grafok: „rajz.jpg”: a kép kiterjesztése .svg vagy .png legyen"
                                          << QByteArray();
    QTest::newRow("unknown input kind") << QStringList{"--draw", "graf.txt", "rajz.svg"} << 2
                                        << "grafok: „graf.txt”: ismeretlen fájlfajta" << QByteArray();
    QTest::newRow("input without extension") << QStringList{"--draw", "graf", "rajz.png"} << 2
                                             << "grafok: „graf”: ismeretlen fájlfajta" << QByteArray();
    QTest::newRow("folder missing") << QStringList{"--draw", "graf.csm", "nincs/rajz.png"} << 1
                                    << "grafok: A fájl nem írható" << QByteArray();
    QTest::newRow("one file only") << QStringList{"--draw", "graf.csm"} << 2 << "grafok: --draw: két fájlnév kell"
                                   << QByteArray();
}

void TestCommandLine::drawings()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(QByteArray, start);

    QTemporaryDir dir;
    QVERIFY(write(dir.filePath("graf.csm"), kExampleCsm) && write(dir.filePath("graf.csl"), kExampleCsl));
    QVERIFY(write(dir.filePath("graf.el"), kExampleEl) && write(dir.filePath("bad.el"), "2\r\n 1 2 3\r\n 0 1 1\r\n"));
    // The single row 0 0 0 of empty.el is unused, which leaves a graph without points. big.csl is
    // a heading alone and is refused for the number of points it gives.
    QVERIFY(write(dir.filePath("empty.el"), "1\r\n 0 0 0\r\n") && write(dir.filePath("big.csl"), "10001 1\r\n"));
    QVERIFY(write(dir.filePath("graf.txt"), kExampleEl) && write(dir.filePath("graf"), kExampleEl));
    // A heading without rows is enough for a matrix of 10000 points and no edges.
    QVERIFY(write(dir.filePath("zeros.csm"), "10000\r\n"));

    const Run result = run(args, dir.path());
    QCOMPARE(result.status, status);
    QVERIFY2(saysOnly(result, message), result.err.constData());
    // Everything below needs a picture, and the row with one file name has no args.at(2) to ask
    // for.
    if (status != 0)
        return;
    const QString picture = dir.filePath(args.at(2));
    QVERIFY(read(picture).startsWith(start));
    if (args.at(1) == QLatin1String("empty.el"))
        QVERIFY(read(picture).contains("A gráfnak nincs pontja."));
    // The same graph, the same picture.
    const QByteArray first = read(picture);
    // The second run writes over the first picture, so the bytes had to be kept before it. Equal
    // bytes mean that neither the layout nor the file depends on the run.
    QCOMPARE(run(args, dir.path()).status, 0);
    QCOMPARE(read(picture), first);
}

void TestCommandLine::aFullDiskKeepsTheFormerPicture_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("former");
    QTest::newRow("svg over a picture") << "rajz.svg" << true;
    QTest::newRow("png over a picture") << "rajz.png" << true;
    QTest::newRow("new svg") << "rajz.svg" << false;
}

// A write that fails half-way (a file size limit, as a full disk does):
// the message, exit 1, no part of the picture, the former file kept.
void TestCommandLine::aFullDiskKeepsTheFormerPicture()
{
    QFETCH(QString, picture);
    QFETCH(bool, former);
    QTemporaryDir dir;
    QByteArray el = "60\r\n";
    // Row k leads from k to k % 20 + 1, as 19 → 20 and 20 → 1, so the 60 edges all differ. They
    // make the picture large enough to run into the limit set below.
    for (int k = 1; k <= 60; ++k)
        el += QByteArray(" ") + QByteArray::number(k) + " " + QByteArray::number(k % 20 + 1) + " 7\r\n";
    QVERIFY(write(dir.filePath("graf.el"), el));
    if (former)
        QVERIFY(write(dir.filePath(picture), "former"));
    // Taken after the input files are written and before the run, so the same list afterwards
    // proves that no new picture or temporary file stayed behind.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);

    // 4096 is the limit on the size of a written file. The test writes graf.el itself beforehand,
    // outside that limit.
    const Run result = ProgramRun::run(g_program, {"--draw", "graf.el", picture}, dir.path(), QString(), 4096);
    QCOMPARE(result.status, 1);
    // The whole text is compared, so nothing else, such as a second message from a library, may
    // appear on standard error.
    QCOMPARE(QString::fromUtf8(result.err), "grafok: A fájl nem írható: " + picture + " (Disk Full)\n");
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), before);
    if (former)
        QCOMPARE(read(dir.filePath(picture)), QByteArray("former"));
}

void TestCommandLine::aCrashedLayoutIsTold_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("edges");
    QTest::newRow("drawing") << "--draw" << "rajz.png" << 5000 << 20000;
    // Within what a TikZ picture may hold.
    QTest::newRow("tikz") << "--convert" << "rajz.tex" << 1000 << 4000;
}

// Graphviz runs in a child process of the program: its crash ends the
// child only, and the program tells it in Hungarian.
void TestCommandLine::aCrashedLayoutIsTold()
{
    QFETCH(QString, option);
    QFETCH(QString, out);
    QFETCH(int, points);
    QFETCH(int, edges);
    QTemporaryDir dir;
    // Big enough for the layout to take a while.
    QByteArray el = QByteArray::number(edges) + "\r\n";
    // For 5000 points, k = 1 gives the edge 2 → 2920. The pattern starts again after as many edges
    // as there are points, so each edge occurs four times in both rows. The largest product, 19999
    // * 7919, still fits into an int.
    for (int k = 0; k < edges; ++k)
        el += " " + QByteArray::number(k % points + 1) + " " + QByteArray::number((k * 7919) % points + 1) + " 3\r\n";
    QVERIFY(write(dir.filePath("graf.el"), el));
    QProcess program;
    program.setWorkingDirectory(dir.path());
    // Started directly and not through run(), which hands back a finished result: the child has to
    // be found while the program is working.
    program.start(g_program, {option, "graf.el", out});
    QVERIFY(program.waitForStarted());
    int child = 0;
    // Looks again and again until the child shows up, for 30 seconds at most. If the layout were
    // over before the first look, no child would be found and the test would fail, hence the large
    // graph.
    QVERIFY(QTest::qWaitFor([&] { return (child = layoutChildOf(int(program.processId()))) != 0; }, 30000));
    // The signal of a memory fault goes to the child alone; kill() returns 0 when it could be
    // sent.
    QCOMPARE(::kill(child, SIGSEGV), 0);
    QVERIFY(program.waitForFinished(30000));
    // NormalExit means that the program ended by itself and was not taken down by the signal that
    // ended its child.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
             QStringLiteral("grafok: A Graphviz nem tudta elrendezni a gráfot: A rajzoló folyamat váratlanul leállt.\n"));
    // The output name must not exist, not even as an empty file.
    QCOMPARE(read(dir.filePath(out)), QByteArray("<missing>"));
}

void TestCommandLine::help()
{
    QTemporaryDir dir;
    const Run result = run({QStringLiteral("--help")}, dir.path());
    // Asking for help is no error: the text goes to standard output with status 0, unlike the hint
    // after a wrong invocation.
    QCOMPARE(result.status, 0);
    QCOMPARE(result.err, QByteArray());
    for (const char *option : {"--convert BE KI", "--draw BE KI.svg", "--help"})
        QVERIFY2(result.out.contains(option), result.out.constData());
}

void TestCommandLine::kernelChoice_data()
{
    QTest::addColumn<QString>("kernels");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // A null QString stands for a variable that is not set, the empty one below for a variable set
    // to nothing; both leave the choice to the program.
    QTest::newRow("unset") << QString() << 0 << "";
    QTest::newRow("empty") << "" << 0 << "";
    QTest::newRow("portable") << "portable" << 0 << "";
    QTest::newRow("misspelt") << "portabel" << 2 << "grafok: GRAFOK_KERNELS=portabel: ismeretlen érték";
    // The value is compared with regard to case, so the right word in capitals is refused like a
    // misspelt one.
    QTest::newRow("upper case") << "PORTABLE" << 2 << "grafok: GRAFOK_KERNELS=PORTABLE: ismeretlen érték";
}

// A kernel choice the program cannot follow is refused before anything
// runs: a typing error would otherwise test the other kernels unnoticed.
void TestCommandLine::kernelChoice()
{
    QFETCH(QString, kernels);
    QFETCH(int, status);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(write(dir.filePath("graf.csm"), kExampleCsm));
    const Run result = run({"--convert", "graf.csm", "out.el"}, dir.path(), kernels);
    QCOMPARE(result.status, status);
    QVERIFY2(saysOnly(result, message), result.err.constData());
    // The accepted choices must give the same bytes, and a refused one must leave no output, which
    // shows that the conversion did not take place.
    QCOMPARE(read(dir.filePath("out.el")), status == 0 ? kExampleEl : QByteArray("<missing>"));
}

int main(int argc, char *argv[])
{
    // Hands over g_program, which is empty until then and which the slots need as the path of the
    // program to start.
    return ProgramRun::execWithProgram<TestCommandLine>(argc, argv, g_program);
}

#include "tst_commandline.moc"
