/*
 * Runs a reusable, non-native file dialog and turns what the user types into a path. execute()
 * restores the filters and a starting name, then hands the dialog to UserDialogs::chooseFile(),
 * whose result becomes m_fileName. accept() sorts the input into a pattern, a folder or a file
 * name; a file name goes through resolve(), and the path it gives lands in m_chosen, which
 * runModal() returns. m_filters and m_suffixes are parallel lists and must change together.
 */
#include "GridFileDialog.h"

#include "UserDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>

namespace {

bool hasWildcard(const QString &name)
{
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

} // namespace

GridFileDialog::GridFileDialog(Purpose purpose, const QString &title, const QString &suffix,
                               const QString &filterName, QWidget *parent)
    : QFileDialog(parent, title)
    , m_purpose(purpose)
    , m_suffix(suffix)
{
    setOption(QFileDialog::DontUseNativeDialog);
    // Replacing an existing file asks nothing; we check names ourselves, so
    // the dialog takes any name and adds no suffix of its own.
    setOption(QFileDialog::DontConfirmOverwrite);
    setFileMode(QFileDialog::AnyFile);
    setAcceptMode(purpose == Purpose::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setViewMode(QFileDialog::Detail);
    addNameFilter(suffix, filterName);
    setSizeGripEnabled(true);
}

void GridFileDialog::addNameFilter(const QString &suffix, const QString &filterName)
{
    m_filters << QStringLiteral("%1 (*.%2)").arg(filterName, suffix);
    m_suffixes << suffix;
    setNameFilters(m_filters);
}

void GridFileDialog::setFilters(const QString &filters)
{
    // Captures what follows the first "*." up to a space or closing parenthesis: "GraphML
    // (*.graphml *.xml)" gives "graphml".
    static const QRegularExpression firstSuffix(QStringLiteral("\\*\\.([^ )]+)"));
    m_filters = filters.split(QStringLiteral(";;"));
    m_suffixes.clear();
    for (const QString &filter : m_filters) {
        const QRegularExpressionMatch match = firstSuffix.match(filter);
        // A filter without such a pattern still gets an entry, so that one index serves both
        // lists.
        m_suffixes << (match.hasMatch() ? match.captured(1) : m_suffix);
    }
    setNameFilters(m_filters);
}

bool GridFileDialog::execute(UserDialogs &user)
{
    // A pattern typed in an earlier use filtered that use only.
    setNameFilters(m_filters);
    if (!m_used) {
        selectFile(QStringLiteral("*.") + m_suffix);
        m_used = true;
    } else if (!m_fileName.isEmpty()) {
        setDirectory(QFileInfo(m_fileName).absolutePath());
        selectFile(QFileInfo(m_fileName).fileName());
    } else if (auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
        // selectFile() ignores an empty name: clear what the cancelled use
        // left in the name field.
        name->clear();
    }

    // A cancel empties m_fileName while m_used stays true, which sends the next use to the branch
    // that clears the name field.
    m_fileName = user.chooseFile(*this);
    return !m_fileName.isEmpty();
}

QString GridFileDialog::runModal()
{
    m_chosen.clear();
    return exec() == QDialog::Accepted ? m_chosen : QString();
}

QString GridFileDialog::resolve(const QString &typed, QString *refusal) const
{
    refusal->clear();
    if (typed.isEmpty())
        return QString();
    const QFileInfo typedInfo(QDir(directory()).absoluteFilePath(typed));

    QString path = typedInfo.absoluteFilePath();
    // Any dot counts as an extension, so "a.b" stays as typed; "graph" becomes "graph.csm" under a
    // csm filter, unless something named exactly "graph" exists.
    if (!typedInfo.fileName().contains(QLatin1Char('.')) && !typedInfo.exists()) {
        const qsizetype chosen = m_filters.indexOf(selectedNameFilter());
        // After accept() has put a typed pattern in place of the filters, the selected one is not
        // in m_filters: indexOf() gives -1 and the default suffix is used.
        path += QLatin1Char('.') + (chosen >= 0 ? m_suffixes.at(chosen) : m_suffix);
    }

    const QFileInfo info(path);
    if (!QFileInfo(info.absolutePath()).isDir()) {
        *refusal = tr("A mappa nem létezik:\n%1").arg(info.absolutePath());
        return QString();
    }
    if (m_purpose == Purpose::Open && !info.isFile()) {
        *refusal = tr("A fájl nem létezik:\n%1").arg(path);
        return QString();
    }
    return path;
}

void GridFileDialog::accept()
{
    const QStringList typed = selectedFiles();
    const QString name = typed.isEmpty() ? QString() : typed.first();
    const QFileInfo info(name);
    // The dialog stays open with the pattern as its one filter; execute() puts the full list back
    // for the next use.
    if (hasWildcard(info.fileName())) {
        setNameFilter(info.fileName());
        return;
    }
    if (info.isDir()) {
        setDirectory(info.absoluteFilePath());
        selectFile(QString());
        return;
    }
    QString refusal;
    const QString path = resolve(name, &refusal);
    if (!refusal.isEmpty())
        QMessageBox::warning(this, windowTitle(), refusal);
    if (path.isEmpty())
        return;
    m_chosen = path;
    // The name field's completion list may still be open; left alone it
    // would swallow the user's first click after the dialog.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    // Goes straight to QDialog, because QFileDialog::accept() would run its own checks on the
    // name; the result is read from m_chosen.
    QDialog::accept();
}
