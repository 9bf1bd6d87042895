#pragma once

#include <QStringList>

class UserDialogs;

// `grafok FILE` (a file manager's double-click): once the windows stand, the
// file opens in its editor, chosen as its main-window button would be: a
// .csm, .csl or .el by the editor's own load, another tool's file by the
// edge-list editor's import (an edge list holds any graph: lengths, loops,
// parallel edges).  Qt's own options are gone from `arguments` by then; the
// first other argument not starting with "-" is the file.  A failure is
// shown in a warning and the program goes on.
void openFileArgument(const QStringList &arguments, UserDialogs &user);
