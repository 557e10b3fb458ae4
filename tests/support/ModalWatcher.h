#pragma once
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

class QWidget;

// Watches for modal windows while a test drives the program: every message box that
// appears is recorded by its text and closed with its default button; other modal windows
// are handed to `onDialog` (which must close them), or rejected when it is empty.
class ModalWatcher : public QObject {
public:
    ModalWatcher();
    ~ModalWatcher() override;
    QStringList messages;
    std::function<void(QWidget*)> onDialog;

private:
    void Poll();
    QTimer timer;
};

// Installed by the test main: a modal window that appears while no ModalWatcher exists fails
// the running test at once, with the box's text or the window's class and title, and is
// closed, so that the test goes on instead of waiting for someone to close it.
void FailUnexpectedModalWindows();
