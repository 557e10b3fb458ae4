#pragma once
#include "data/UDMGeral.h"
#include "tests/support/ProgramFixture.h"

#include <QDateTime>

// The program's objects on a fresh ERP database with the ERP connection open, the clock set
// to `now` (by default 21/12/2026 18:30:00).
class ModelFixture : public ProgramFixture {
public:
    explicit ModelFixture(const QDateTime& now = QDateTime(QDate(2026, 12, 21), QTime(18, 30)))
        : ProgramFixture(now)
    {
        Connection& connection = DMGeral->ZConnection1;
        connection.Database = erp.Name();
        connection.Connect();
    }
};
