#pragma once
#include <QString>

// The times that the report timer and the product timer share. Times are texts in the
// long time format and are compared as texts: a time is reached when its text is less than
// or equal to the current time's text (`HORAATUAL`).

// The next sending time (`testehora`): "23:59:59" while nothing was sent since the start
// (`ultimoenvio` empty), else the time of day of `ultimoenvio` plus `reenvioem` minutes.
QString NextSendingTime(const QString& ultimoenvio, int reenvioem);

// The first sending of a run: `horaenvio` is reached and nothing was sent since the start.
bool FirstSendingReached(const QString& horaenvio, const QString& ultimoenvio, const QString& HORAATUAL);

// The interval has passed: the next sending time is reached. A next sending time that
// passes midnight is reached only once the clock has passed midnight too, that is once
// `HORAATUAL` reads earlier than `ultimoenvio`.
bool IntervalPassed(const QString& ultimoenvio, int reenvioem, const QString& HORAATUAL);
