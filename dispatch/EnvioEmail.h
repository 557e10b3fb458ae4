#pragma once
#include <QString>
#include <QStringList>

// The SMTP host that a new "Email.ini" names.
extern const char* const DefaultSmtpHost;

// The main window's mail sending: the settings of "Email.ini" as the last sending read
// them, and the sending of one message with the exported reports attached.
class EnvioEmail {
public:
    QString host;
    QString porta;
    QString login;
    QString senha;  // unprotected
    QString emitente;
    QString destinatario1;
    QString destinatario2;
    QString destinatario3;
    QString assunto;
    QString mensagem;  // the whole body text: the configured text, a carriage return, the signature
    bool ssl = true;

    // Reads "Email.ini" in `caminhoini` (a folder with a trailing separator) into the
    // fields above. Throws Error "'%s' is not a valid boolean value" when `ssl` does not
    // read as a boolean; the fields read before it hold their new values.
    void PDFparaEmail(const QString& caminhoini);

    // Sends one message over implicit TLS to the server of the fields, logged in as
    // `emitente`, with the files of `anexos` attached in order: the first always, the
    // others when not empty. The server's certificate is checked against the system's
    // trusted authorities and the installation's extra certificate file. Up to three
    // attempts, as long as no message data went out. True only when the server accepted
    // the message; any failure gives false and throws nothing.
    bool EnviarEmail1(const QStringList& anexos);

    // Why the last EnviarEmail1 failed; empty after a success. For diagnosis only.
    const QString& LastError() const { return lastError; }

private:
    QString lastError;
};
