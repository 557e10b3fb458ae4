#pragma once
#include <QString>
#include <QVariant>

// How a memo shows the values of its expressions, in the system's regional settings.
//   "%2.2m"  currency: symbol, thousands separators, 2 decimals    1234.5 -> "R$ 1.234,50"
//   "%2.2n"  number with thousands separators                      1234.5 -> "1.234,50"
//   "%2.2f"  fixed decimals, no thousands separators               1234.5 -> "1234,50"
// The digit before the point is a minimum width with no visible effect. Without a format a
// number prints in its shortest form (up to 15 significant digits), a date in the short date
// format, a time in the long time format. Formats apply to numbers and to null values (as 0);
// texts and dates print as they are. Rounding is to the nearest, halves away from zero, and a
// value that rounds to zero has no minus sign. A negative amount is "-R$ 12,50".
namespace report {

// The regional settings that formats use, taken from QLocale::system().
struct Regional {
    QString decimal;
    QString thousands;
    QString currencyPrefix;  // "R$ " in pt_BR
    QString currencySuffix;
    QString minus = "-";
    // The short date format when it holds only numeric days, months and years ("dd/MM/yyyy")
    // and the locale writes ASCII digits; empty otherwise, and dates go through the platform.
    QString numericDate;

    static Regional System();
};

struct DisplayFormat {
    enum class Kind { None, Currency, Number, Fixed };
    Kind kind = Kind::None;
    int decimals = 0;
    QString decimalSeparator;  // a memo's own separator; empty: the regional one

    // Reads "%2.2m", "%2.2n", "%2.4f"; an empty text is no format. Throws Error.
    static DisplayFormat Parse(const QString& text);

    QString Apply(const QVariant& value, const Regional& regional) const;
};

// Digits of |value| rounded to `decimals` places, halves away from zero, split at the point.
struct RoundedDigits {
    QString integer;
    QString fraction;
    bool negative = false;  // false when the rounded value is zero
};
RoundedDigits RoundDecimal(double value, int decimals);

// A number as "R$ 0.0,0" style texts are built: grouped integer part, decimals, sign.
QString FormatDecimal(double value, int decimals, bool grouped, const QString& decimalSeparator,
                      const Regional& regional);

}  // namespace report
