#include "dialogs/TimeMaskEdit.h"

#include "platform/Error.h"
#include "platform/ErrorHandler.h"
#include "platform/LocaleFormat.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace {

const char* const MaskMessage = "Invalid input value.  Use escape key to abandon changes";

// The mask's digit rules: '0' a digit that may be left blank, '9' a required digit.
const char* const TimeMask = "09:99:99;_";

}  // namespace

TimeMaskEdit::TimeMaskEdit(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(TimeMask);
    setMaxLength(8);
}

QString TimeMaskEdit::MaskedText() const { return displayText().replace('_', ' '); }

QTime TimeMaskEdit::AsTime()
{
    refusalPending = false;
    QString text = MaskedText();
    if (Incomplete()) {
        setFocus();
        throw Error(MaskMessage);
    }
    // A blank first hour digit stands for a leading zero.
    if (text.startsWith(' ') && text.size() > 1 && text[1].isDigit())
        text[0] = '0';
    const QTime time = StrToTime(text);
    if (!time.isValid()) {
        setFocus();
        throw Error(QString("'%1' is not a valid time").arg(MaskedText()));
    }
    return time;
}

void TimeMaskEdit::keyPressEvent(QKeyEvent* event)
{
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    if (event->text() == " " && start == 0) {
        // A blank typed into the optional first position leaves it empty.
        del();
        setCursorPosition(1);
        event->accept();
    } else if (event->key() == Qt::Key_Escape && isModified()) {
        setText(textBeforeEdit);
        event->accept();
    } else {
        QLineEdit::keyPressEvent(event);
    }
}

void TimeMaskEdit::focusInEvent(QFocusEvent* event)
{
    if (!isModified())
        textBeforeEdit = displayText();
    QLineEdit::focusInEvent(event);
}

void TimeMaskEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason
        || !Incomplete())
        return;
    // Refused once the focus change has ended, unless AsTime reports it first.
    refusalPending = true;
    QTimer::singleShot(0, this, [this] {
        if (!refusalPending || !isVisible())
            return;
        refusalPending = false;
        setFocus();
        ShowMessage(MaskMessage);
    });
}
