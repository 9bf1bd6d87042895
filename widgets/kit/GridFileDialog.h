#pragma once

#include <QFileDialog>

class UserDialogs;

// The editors' open and save dialogs.  Beyond QFileDialog: a name without an
// extension gets the default one unless a file of exactly that name exists;
// a name with wildcards filters the list instead of being returned; the
// open dialog returns only an existing file, the save dialog only a path in
// an existing folder.  fileName() keeps the last confirmed path, or is empty
// after a cancel, and the next use starts from it.
class GridFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    enum class Purpose { Open, Save };

    // `suffix` without the dot ("csm"), `filterName` as shown ("Csúcsmátrix").
    GridFileDialog(Purpose purpose, const QString &title, const QString &suffix, const QString &filterName,
                   QWidget *parent);

    // Offers one more kind of file; a name typed without an extension gets
    // the suffix of the kind chosen in the dialog.
    void addNameFilter(const QString &suffix, const QString &filterName);
    // Several filters in place of the one named at construction, separated
    // by ";;" ("GraphML (*.graphml);;GML (*.gml)"); the first is selected.
    // A name typed without an extension gets the first suffix of the
    // filter chosen.
    void setFilters(const QString &filters);

    // Prepares the dialog and lets `user` choose; true when a name was
    // confirmed.
    bool execute(UserDialogs &user);
    QString fileName() const { return m_fileName; }

    // Shows the dialog modally: the confirmed path, or "" after a cancel.
    QString runModal();

public slots:
    void accept() override;

private:
    // The path the dialog returns for a typed file name (neither a pattern
    // nor a folder), or an empty string with `refusal` set.
    QString resolve(const QString &typed, QString *refusal) const;

    Purpose m_purpose;
    QString m_suffix;
    QStringList m_filters;   // "Csúcsmátrix (*.csm)", …
    QStringList m_suffixes;  // one for each filter
    QString m_fileName;
    QString m_chosen;
    bool m_used = false;
};
