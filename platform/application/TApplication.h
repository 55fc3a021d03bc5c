// The application object: title, main window, event loop and the default error display.
#pragma once

#include "system/TObject.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <new>
#include <type_traits>
#include <vector>

class TApplication : public TObject {
public:
    // Takes the default title from the executable's name. The platform's start creates the
    // one instance (see PlatformApplication).
    TApplication();
    // Destroys the windows that are still there.
    ~TApplication() override;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Has nothing to prepare: no start-up hook is installed.
    void Initialize();

    // Builds a new T and stores it in Reference. Reference points at the window already while
    // it is being built, because code that runs during the build (the form's constructor, an
    // event a control sends as it is made) may reach the window through its variable, as
    // programs written for this platform do; it is cleared when building fails, so that
    // nothing is left pointing at a window that was never finished (the error goes on to the
    // caller).
    // The first window created gets its system window at once and becomes the main window.
    template <class T>
    void CreateForm(T*& Reference);

    // Shows the main window and dispatches events until it has closed (or the session ends).
    // An error that escapes an event goes to the error display and the loop goes on.
    void Run();

    // Destroys every window CreateForm made, with its controls, the last made first.
    void DestroyForms();

    QWidget* MainForm() const { return mainForm_; }

    // Shows the error that is being handled (call it from inside a catch block) in the
    // default error box, then returns so the event loop goes on. Never throws.
    void HandleException(TObject* Sender);

private:
    struct Form {
        QPointer<QWidget> Widget;
        void* Storage;
        void (*Destroy)(void* storage);
    };

    void AddForm(QWidget* widget, void* storage, void (*destroy)(void*));

    QString title_; // the caption of the error boxes, and the application's name
    QPointer<QWidget> mainForm_;
    std::vector<Form> forms_;
};

extern TApplication* Application;

template <class T>
void TApplication::CreateForm(T*& Reference)
{
    static_assert(std::is_base_of_v<QWidget, T>, "a form is a window");
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    forms_.reserve(forms_.size() + 1); // so that recording the built window cannot fail
    void* storage = ::operator new(sizeof(T));
    Reference = static_cast<T*>(storage);
    T* form = nullptr;
    try {
        form = ::new (storage) T();
    } catch (...) {
        Reference = nullptr;
        ::operator delete(storage);
        throw;
    }
    Reference = form;
    AddForm(form, storage, [](void* built) {
        std::launder(static_cast<T*>(built))->~T();
        ::operator delete(built);
    });
}
