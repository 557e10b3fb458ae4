#pragma once
#include <QLineEdit>
#include <QTime>

// A masked field for a time of day "HH:MM:SS": the first hour digit is optional (left
// blank, it reads as a leading blank), the other five digits are required, and the colons
// are fixed and part of the text. Empty positions show "_" and read as blanks, so an empty
// field reads "  :  :  ". Leaving the field after an edit that left required digits empty
// is refused with the mask message and the focus stays; Escape takes such an edit back.
class TimeMaskEdit : public QLineEdit {
public:
    explicit TimeMaskEdit(QWidget* parent = nullptr);

    // The field's text, blanks included.
    QString MaskedText() const;
    // The text read as a time of day in the system's time format. Throws the mask message
    // for an edit that left required digits empty, and "'%s' is not a valid time" for a
    // text that is no time (the empty field included); either way the focus goes back here.
    QTime AsTime();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool Incomplete() const { return isModified() && !hasAcceptableInput(); }

    QString textBeforeEdit;
    bool refusalPending = false;
};
