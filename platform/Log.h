#pragma once
#include <QLoggingCategory>

// What went wrong in unattended work, written to standard error with the time.
// Never a password and never a message body.
Q_DECLARE_LOGGING_CATEGORY(logMail)
Q_DECLARE_LOGGING_CATEGORY(logDispatch)
Q_DECLARE_LOGGING_CATEGORY(logUpload)
Q_DECLARE_LOGGING_CATEGORY(logDatabase)

// Sets the message pattern (time, category, text); the program entry calls it once.
void InstallLogFormat();
