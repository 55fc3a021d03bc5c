// SIGTERM, as sent at log-off or shut-down, and SIGHUP, as sent when the terminal or login
// session closes, end the event loop instead of the process, so that the program ends through
// its usual end steps. A handler that runs goes on to its end first; an open error box closes.
// A signal that was ignored when the program started (nohup) stays ignored.
#pragma once

class QObject;

// Installs the handler; the notifier that ends the loop belongs to `owner`.
void QuitOnTerminationSignal(QObject* owner);
// Gives both signals back the action they had before; once one of them has been taken, both
// are ignored instead, as the program is ending. Called as the application object goes, after
// its event loop: the notifier still watches the pipe then, but no loop serves it any more.
void RestoreTerminationSignal();
