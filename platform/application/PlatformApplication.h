// The platform's start: the Qt application, and the application object `Application`
// that lives as long as it does.
#pragma once

#include "TApplication.h"

#include <QApplication>

#include <memory>

class QSessionManager;

class PlatformApplication : public QApplication {
    Q_OBJECT
public:
    // Creates `Application`. argc and argv are Qt's own options only.
    PlatformApplication(int& argc, char** argv);
    ~PlatformApplication() override;

    // An error that escapes an event goes to the application's error display.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    void AgreeToEndSession(QSessionManager& manager);

    std::unique_ptr<TApplication> application_;
};
