// The application object: forms, the event loop and the default error display.
#include "TApplication.h"

#include "ErrorBox.h"
#include "ErrorMessage.h"
#include "Executable.h"
#include "codepage/LocaleText.h"
#include "system/MemoryReserve.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMetaObject>
#include <QObject>

TApplication* Application = nullptr;

namespace {

// Ends the event loop once the main window has closed. A close that the window refuses
// leaves it visible, hence the look afterwards rather than at the close request itself.
class MainFormCloseWatch : public QObject {
public:
    explicit MainFormCloseWatch(QWidget* form) : form_(form) { form->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == form_ && event->type() == QEvent::Close) {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (!form_ || !form_->isVisible())
                        QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPointer<QWidget> form_;
};

} // namespace

TApplication::TApplication() : title_(DefaultTitle(QFile::decodeName(ExecutablePath().c_str())))
{
    // The name the desktop shows for the program in its task switcher.
    QCoreApplication::setApplicationName(title_);
    TakeMemoryReserve();
}

TApplication::~TApplication()
{
    DestroyForms();
    ReleaseMemoryReserve();
}

void TApplication::Initialize() {}

void TApplication::AddForm(QWidget* widget, void* storage, void (*destroy)(void*))
{
    if (!mainForm_) {
        mainForm_ = widget;
        widget->winId();
    }
    forms_.push_back({widget, storage, destroy});
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    // Only the main window's close ends the loop, not the last of any windows.
    QApplication::setQuitOnLastWindowClosed(false);
    MainFormCloseWatch watch(mainForm_);
    mainForm_->show();
    QApplication::exec();
}

void TApplication::DestroyForms()
{
    while (!forms_.empty()) {
        const Form form = forms_.back();
        forms_.pop_back();
        if (form.Widget) // unless something else has deleted it already
            form.Destroy(form.Storage);
    }
}

void TApplication::HandleException(TObject* /*Sender*/)
{
    // The error may be that memory ran out: what the box needs is there all the same.
    ReleaseMemoryReserve();
    try {
        const ErrorDescription error = DescribeCurrentError();
        const AnsiString text = ErrorBoxText(error.Message);
        ShowErrorBox(title_, QString::fromStdU16String(LocaleTextToUnicode(text)));
    } catch (...) {
        // The error cannot be shown; the program carries on all the same.
    }
    TakeMemoryReserve();
}
