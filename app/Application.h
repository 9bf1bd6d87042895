#pragma once

// Start-up, in this order: Qt's Hungarian translations (before any window,
// so that the file dialogs speak Hungarian too), the four windows created
// hidden (main window first, then the matrix, list and edge-list editors,
// each into its process-wide pointer), and the main window shown alone.
// Split in three so that tests and the benchmark can run a real start-up.

void installTranslations();
void createWindows();
void showMainWindow();
