/*
 * Types three report times into masked fields and checks that they are saved together or not at
 * all, and that cancelling restores the stored ones. ReportTimes opens the dialog through the
 * configuration dialog; its Show returns when both are closed, so the table can then be read for
 * the outcome.
 */
#include "dialogs/UConfiguracao.h"
#include "dialogs/UInformaHorarioRelatorioEmail.h"
#include "tests/dialogs/SettingsDialogs.h"

#include <gtest/gtest.h>

namespace {

// The report times dialog, reached through the configuration dialog's hidden button.
struct ReportTimes : DialogsProgram {
    ReportTimes() : DialogsProgram(true, "horaenvio = '06:00'") {}

    void Show(std::function<void()> script)
    {
        When(FConfiguracao, [this] {
            // click() also works on a button that is not visible, where a mouse event would not
            // do. It returns when the times dialog has closed.
            FConfiguracao->Button1->click();
            FConfiguracao->reject();
        });
        When(FInformaHorarioRelatorioEmail, std::move(script));
        FConfiguracao->exec();
    }
};

}  // namespace

TEST(InformaHorarioRelatorioEmail, AllThreeTimesAreNeededAndAreShownAgainAfterSaving)
{
    ReportTimes times;
    TFInformaHorarioRelatorioEmail* window = FInformaHorarioRelatorioEmail;
    times.Show([&] {
        EXPECT_EQ(window->windowTitle(), "Informar Horário Relatórios Por Email");
        EXPECT_EQ(window->GroupBox2->title(), " Relatório 02 ");
        EXPECT_EQ(window->focusWidget(), window->MaskEdit1);
        for (TimeMaskEdit* edit : {window->MaskEdit1, window->MaskEdit2, window->MaskEdit3})
            EXPECT_EQ(edit->MaskedText(), "  :  :  ");

        // Just the digits are typed; the mask supplies the colons, so 070000 becomes 07:00:00.
        DialogsProgram::Type(window->MaskEdit1, "070000");
        DialogsProgram::Type(window->MaskEdit3, "190000");
        QTest::mouseClick(window->BitBtnGravar, Qt::LeftButton);
        // The second time is still blank, and the message quotes its empty mask. The two valid
        // times are not stored either.
        EXPECT_EQ(times.program.watcher.messages, QStringList{"'  :  :  ' is not a valid time"});
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(times.Row("horarelatorio1::text, horarelatorio2::text, horarelatorio3::text"),
                  QStringList{"NULL|NULL|NULL"});

        DialogsProgram::Type(window->MaskEdit2, "123000");
        QTest::mouseClick(window->BitBtnGravar, Qt::LeftButton);
        EXPECT_FALSE(window->isVisible());
    });
    // Still the one message from the refused attempt: a successful save closes the window without
    // another.
    EXPECT_EQ(times.program.watcher.messages.size(), 1);
    EXPECT_EQ(times.Row("horarelatorio1::text, horarelatorio2::text, horarelatorio3::text"),
              QStringList{"07:00:00|12:30:00|19:00:00"});

    times.Show([&] {
        EXPECT_EQ(window->MaskEdit2->MaskedText(), "12:30:00");
        // 13:00:00 is typed but cancelled, so the row keeps 12:30:00.
        DialogsProgram::Type(window->MaskEdit2, "130000");
        QTest::mouseClick(window->BitBtn2, Qt::LeftButton);
    });
    EXPECT_EQ(times.program.watcher.messages.last(), "Operação cancelada com sucesso!");
    EXPECT_EQ(times.Row("horarelatorio2::text"), QStringList{"12:30:00"});
}
