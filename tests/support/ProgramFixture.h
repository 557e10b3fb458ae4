#pragma once
#include "tests/support/ModalWatcher.h"
#include "tests/support/TestServices.h"

#include <QDateTime>
#include <memory>

// The whole program on a test ERP database: a fresh database with the ERP schema, an
// executable folder whose "Arquivo.ini" points at it, a set clock, and the application
// objects created in the program's order (destroyed again at the end of the test).
// Message boxes are recorded by `watcher` and closed.
class ProgramFixture {
public:
    explicit ProgramFixture(const QDateTime& now = QDateTime(QDate(2026, 12, 21), QTime(8, 0)));
    ~ProgramFixture();

    // Inserts the settings row with the defaults of a new row, then applies `assignments`
    // ("horaenvio = '07:00', relatoriounico = true"); empty assignments keep the defaults.
    void InsertSettingsRow(const QString& assignments = QString()) const;
    // Inserts the general settings row pointing the central connection at the central test
    // server, port `nuvemporta`, database `nuvembancodedados`.
    void InsertGeneralRow(const QString& nuvemporta, bool automatic = false,
                          const QString& nuvembancodedados = QString()) const;

    // Shows the main window (running the start-up sequence), as the program entry does.
    void Start() const;

    ErpDatabase erp;
    TestFolder folder;
    ModalWatcher watcher;
};
