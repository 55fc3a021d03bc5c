// Shows an error box and puts activation and focus back where they were.
#include "ErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

void ShowErrorBox(const QString& caption, const QString& text)
{
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();

    const QPointer<QWidget> active = QApplication::activeWindow();
    const QPointer<QWidget> focused = QApplication::focusWidget();

    // A control keeps its text NUL-terminated, and so does the box.
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    // Over the active window, hence on its screen; the box keeps the whole program from input.
    QMessageBox box(QMessageBox::Critical, caption, nul < 0 ? text : text.left(nul), QMessageBox::Ok, active.data());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();

    if (active)
        active->activateWindow();
    if (focused)
        focused->setFocus(Qt::ActiveWindowFocusReason);
}
