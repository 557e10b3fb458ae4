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
    QStringList messages;
    std::function<void(QWidget*)> onDialog;

private:
    void Poll();
    QTimer timer;
};
