// Starts the platform: Qt, the application object, and agreement when the session ends.
#include "PlatformApplication.h"

#include "PaintThreads.h"
#include "TerminationSignal.h"

#include <QGuiApplication>
#include <QSessionManager>

PlatformApplication::PlatformApplication(int& argc, char** argv)
    : QApplication(argc, argv), application_(std::make_unique<TApplication>())
{
    Application = application_.get();
    setDesktopFileName(QStringLiteral("io.github.stringsort.stringsort"));
    // Log-off and shut-down: agree at once; the session manager then ends the event loop,
    // and the program ends through its usual end steps. A plain SIGTERM does the same.
    connect(this, &QGuiApplication::commitDataRequest, this, &PlatformApplication::AgreeToEndSession);
    QuitOnTerminationSignal(this);
    ReservePaintThreads();
}

PlatformApplication::~PlatformApplication()
{
    RestoreTerminationSignal();
    application_.reset();
    Application = nullptr;
}

bool PlatformApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (Application != nullptr)
            Application->HandleException(nullptr);
        return false;
    }
}

void PlatformApplication::AgreeToEndSession(QSessionManager& manager)
{
    // Nothing is kept between runs, so there is nothing to save and no reason to restart.
    manager.setRestartHint(QSessionManager::RestartNever);
}
