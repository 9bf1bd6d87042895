#pragma once

// Start-up: installs Qt's Hungarian translations, creates the four windows
// hidden in their fixed order (main window first), shows the main window.
// Returns the windows so tests can drive a real start-up.
class TfmFoAblak;

void installTranslations();
void createWindows();
void showMainWindow();
