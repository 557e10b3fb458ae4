#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>

// What an OnBeforePrint handler sees of the report while its band is about to print.
// Changes to memos last until they are set again within the preparation; every preparation
// starts from the template's texts and colours.
namespace report {

class Preparation;

class BandContext {
public:
    const QString& BandName() const;

    // The band's running row number, from 1 within each run of its list or detail.
    int LineNumber() const;

    // A column of the current record of a binding; null when the binding has no record.
    QVariant Field(const QString& binding, const QString& column) const;

    // A memo's text (printed as given, no [expressions]) and colours, by memo name.
    void SetText(const QString& memo, const QString& text);
    void SetFontColor(const QString& memo, const QColor& color);
    void SetFillColor(const QString& memo, const QColor& color);

    // The report's variables, as Report::SetVariable keeps them.
    QVariant Variable(const QString& name) const;
    void SetVariable(const QString& name, const QVariant& value);

    // Handler state that starts empty (null) at every preparation.
    QVariant& ScriptVariable(const QString& name);

    // Zebra shading: the memo's background is light grey RGB(235, 235, 235) on odd lines
    // and white on even ones.
    void ZebraShade(const QString& memo);
    // Sign colouring: the memos' text turns blue when `value` > 0 and red when < 0, and
    // keeps its colour when `value` is 0.
    void SignColour(double value, const QStringList& memos);

private:
    friend class Preparation;
    BandContext(Preparation& preparation, int band) : preparation(preparation), band(band) {}
    Preparation& preparation;
    int band;
};

}  // namespace report
