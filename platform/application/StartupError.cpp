// Builds and shows the start-up error box.
#include "StartupError.h"

#include "ErrorBox.h"
#include "ErrorMessage.h"
#include "Executable.h"
#include "codepage/LocaleText.h"

QString StartupErrorText(const QString& className, const QString& moduleName, std::uint32_t address,
    const QString& message)
{
    QString text = QStringLiteral("Exception %1 in module %2 at %3.\r\n")
                       .arg(className, moduleName, QStringLiteral("%1").arg(address, 8, 16, QChar(u'0')).toUpper());
    text += message;
    if (!message.isEmpty() && !message.endsWith(u'.'))
        text += u'.';
    text += QStringLiteral("\r\n");
    return text;
}

void ShowStartupError() noexcept
{
    try {
        const ErrorDescription error = DescribeCurrentError();
        // Where in the module the error was raised is not known once it has been caught.
        const QString text = StartupErrorText(QString::fromStdString(error.ClassName), ExecutableFileName(), 0,
            QString::fromStdU16String(LocaleTextToUnicode(error.Message)));
        ShowErrorBox(QStringLiteral("Application Error"), text);
    } catch (...) {
        // Nothing more can be shown; the program ends with its error code all the same.
    }
}
