#include "report/Report.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// The report engine's core tests run without an application object for windows. A report
// error that no test takes with its own error hook fails the test.
int main(int argc, char** argv)
{
    SetUpTestProgram(argc, argv);
    QCoreApplication app(argc, argv);
    report::Report::SetDefaultHooks({}, [](const QString& errors) {
        ADD_FAILURE() << "Unexpected report error: " << errors.toStdString();
    });
    return RUN_ALL_TESTS();
}
