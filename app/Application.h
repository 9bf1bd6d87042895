#pragma once

// Start-up, in this order: Qt's Hungarian translations (before any window,
// so that the file dialogs speak Hungarian too), the four windows created
// hidden (main window first, then the matrix, list and edge-list editors,
// each into its process-wide pointer), and the main window shown alone.
// Split in three so that tests and the benchmark can run a real start-up.

struct SharedCounts;
class UserDialogs;

void installTranslations();
// The editors ask `user` for files and answers to errors.  With the
// windows comes the set of counts that the main window sets and the editors
// share, the application's own.
void createWindows(UserDialogs &user);
// That set, while the windows stand.
SharedCounts &sharedCounts();
void showMainWindow();
// The end: the windows go, editors first, and their pointers are cleared;
// the counts go last.
void deleteWindows();
