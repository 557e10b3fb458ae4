#pragma once
#include <QDate>
#include <QDateTime>
#include <QTime>

// The one seam through which the program reads the clock and waits.
// Production reads the real clock and really sleeps; a test sets the date and time,
// and then waits do not block but move the set clock forward.
namespace Clock {

QDateTime Now();
QDate Today();
QTime Time();

// Blocks the calling thread for `ms` milliseconds (no event is handled meanwhile).
void Sleep(int ms);

// Test control: fixes the clock at `now`; an invalid value returns to the real clock.
void SetNow(const QDateTime& now);
bool IsSet();

}  // namespace Clock
