// The box for an error that arises before the event loop runs: it cannot reach the
// application object, so it is shown here, captioned "Application Error".
#pragma once

#include <QString>

#include <cstdint>

// "Exception <class> in module <module> at <address>.\r\n<message><.>\r\n": the address as
// eight upper-case hex digits, "." only when the message is not empty and does not end in one.
QString StartupErrorText(const QString& className, const QString& moduleName, std::uint32_t address,
    const QString& message);

// Shows the exception being handled in the start-up error box and waits until it is
// closed. Call it only from inside a catch block. Never throws.
void ShowStartupError() noexcept;
