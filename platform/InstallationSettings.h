#pragma once
#include <QString>

// Settings of one installation that are not the shop's to edit: the ERP connection's port
// and password, the central connection's stored server, account and port, and an extra
// certificate file that the mailer trusts besides the system's. They live in
// "Instalacao.ini" beside the executable (see the README); a missing file or key gives the
// defaults below. Passwords are never logged or shown.
struct InstallationSettings {
    int erpPorta = 5432;
    QString erpSenha;

    QString nuvemServidor;
    int nuvemPorta = 3306;
    QString nuvemUsuario;
    QString nuvemSenha;
    QString nuvemBancoDeDados;

    QString smtpCertificados;

    static InstallationSettings Read();
};
