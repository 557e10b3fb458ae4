#pragma once
#include <QDialog>
#include <QStyle>
#include <functional>

class QPushButton;

// The frame that the settings dialogs share: a fixed-size tool window, centred on the
// desktop and shown modally. Every showing runs FormShow under the default error handler.
// Escape does not close it, and no button is a default button.
class ToolDialog : public QDialog {
public:
    explicit ToolDialog(const QString& caption, QWidget* parent = nullptr);

protected:
    virtual void FormShow() = 0;
    // A button of the bottom bar that runs `handler` under the default error handler.
    QPushButton* Button(const QString& text, QStyle::StandardPixmap glyph, std::function<void()> handler);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
