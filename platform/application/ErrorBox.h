// The message box of the error displays: stop icon, one OK button, application modal.
#pragma once

#include <QString>

// Releases any mouse grab, shows `text` (plain text, up to its first NUL) in a stop-icon box
// with a single OK button over the window that is active, and waits until the box is closed;
// then gives the activation back to that window and the focus back to the control that had it.
void ShowErrorBox(const QString& caption, const QString& text);
