#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// Per-user data protection: bytes sealed with a key that only the current user can read.
// The key is 32 random bytes in the user's configuration folder ("Marvento/data-protection.key",
// folder mode 0700, file mode 0600), created on first use. Sealing is AES-256-GCM with a
// random nonce; unsealing checks the tag, so altered bytes or another user's key fail.

// Throws Error "Unable to write to %s" when the key cannot be created.
QByteArray Protect(const QByteArray& plain);
// Empty when the bytes were not sealed with this user's key or were altered.
std::optional<QByteArray> Unprotect(const QByteArray& protectedBytes);

// The password in "Email.ini": empty stays empty; any other is the base64 text of its
// protected UTF-8 bytes.
QString ProtectPassword(const QString& password);
// Reverse of ProtectPassword. A value that does not decode and unprotect is taken as the
// password itself (a password typed into the file by hand).
QString UnprotectPassword(const QString& value);
