#pragma once
#include <QString>

// "Email.ini" beside the executable: the mail settings. Section "smtp" holds `host` and
// `porta`; section "usuario" holds `login`, `senha`, `emitente`, `destinatario1` to
// `destinatario3`, `assunto`, `mensagem` and `ssl`, in that order. The password is stored
// protected for the current user (platform/DataProtection.h).
struct EmailIni {
    QString host;
    QString porta;
    QString login;
    QString senha;  // unprotected
    QString emitente;
    QString destinatario1;
    QString destinatario2;
    QString destinatario3;
    QString assunto;
    QString mensagem;
    bool ssl = true;

    // The program's own settings: its fixed server, "Relatório Fechamento" as subject, `ssl`
    // true, everything else empty.
    static EmailIni Defaults();

    // Reads the file in `folder` (with a trailing separator) into the fields; a missing key
    // reads as empty. Throws Error "'%s' is not a valid boolean value" when `ssl` does not
    // read as a boolean; the other fields then hold their new values.
    void Read(const QString& folder);
    // Builds the file in `folder` anew from the fields: every key, and nothing else.
    // Throws Error "Unable to write to %s" when the file system refuses.
    void Write(const QString& folder) const;
    // Writes the file as the program first writes it, the defaults without `mensagem`, when
    // `folder` holds none; an existing file is never touched.
    static void WriteDefaults(const QString& folder);

private:
    void Save(const QString& folder, bool withMensagem) const;
};
