#include "app/ProgramEntry.h"
#include "platform/ErrorHandler.h"
#include "tests/support/ModalWatcher.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Every test program runs on the offscreen platform, in Brazilian Portuguese regional
// settings and in the shop's time zone, with the report hooks that the program installs; a
// modal window that no test watches for fails the test.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "pt_BR.UTF-8");
    qputenv("LANG", "pt_BR.UTF-8");
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    ::testing::InitGoogleTest(&argc, argv);
    Application app(argc, argv);
    InstallReportHooks();
    FailUnexpectedModalWindows();
    return RUN_ALL_TESTS();
}
