#pragma once
#include <QString>

// The folder of the running executable, with a trailing separator. The program's files
// ("Arquivo.ini", "Email.ini", "Instalacao.ini", the report folder) all lie there.
QString ExecutableFolder();

// Tests run each case in a folder of its own; an empty path returns to the real one.
void SetExecutableFolder(const QString& folder);
