#pragma once
#include <QJsonArray>
#include <QString>

// The SMTP test server that scripts/smtp-service.sh starts, read back as a mail client reads it.

// Whether the environment names the SMTP test server: port, certificate authority, mail
// folder, user and password.
bool HaveMailServer();

// The messages that reached the server and mention `token` in their envelope or text, oldest
// first, each summarised by tests/support/read_mail.py (headers, body, attachments, defects).
QJsonArray ReceivedMail(const QString& token);
