// SIGTERM, as sent at log-off or shut-down, ends the event loop instead of the process,
// so that the program ends through its usual end steps.
#pragma once

class QObject;

// Installs the handler; the notifier that ends the loop belongs to `owner`.
void QuitOnTerminationSignal(QObject* owner);
// Gives SIGTERM its default action back, once nothing watches the pipe any more.
void RestoreTerminationSignal();
