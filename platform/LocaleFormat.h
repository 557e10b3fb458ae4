#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

// Dates, times and numbers as the running system's regional settings write them.
// The short date has a four-digit year (pt_BR "dd/MM/yyyy"); the long time is the time of
// day with seconds and no time zone (pt_BR "HH:mm:ss").
QString ShortDateFormat();
QString LongTimeFormat();

QString DateToStr(const QDate& date);
QString TimeToStr(const QTime& time);
QString DateTimeToStr(const QDateTime& dateTime);

// A value's text as the platform writes it: null as empty, a date, a time or a date-time in
// the formats above (a date-time at midnight as its date alone), a boolean as "True" or
// "False", anything else as QVariant gives it. Numbers are for each caller to write.
QString VariantToStr(const QVariant& value);

// Parse texts in the formats above; an invalid text gives an invalid value.
QDate StrToDate(const QString& text);
QTime StrToTime(const QString& text);

// Decimal text to integer, leading blanks skipped; throws Error "'%s' is not a valid integer
// value" for anything else that is not a whole number (trailing blanks included).
int StrToInt(const QString& text);

// Text to boolean as the platform reads it ("True"/"False", "1"/"0" and other numbers);
// returns false in `ok` for any other text.
bool StrToBool(const QString& text, bool* ok);
