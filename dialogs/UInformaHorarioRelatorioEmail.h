#pragma once
#include "dialogs/TimeMaskEdit.h"
#include "dialogs/ToolDialog.h"

#include <QGroupBox>
#include <QPushButton>

// The report times dialog: three times of day of the settings row, loaded at every
// showing and copied into the row only by "Gravar".
class TFInformaHorarioRelatorioEmail : public ToolDialog {
    Q_OBJECT
public:
    explicit TFInformaHorarioRelatorioEmail(QWidget* parent = nullptr);
    ~TFInformaHorarioRelatorioEmail() override;

    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    QGroupBox* GroupBox3;
    TimeMaskEdit* MaskEdit1;
    TimeMaskEdit* MaskEdit2;
    TimeMaskEdit* MaskEdit3;
    QPushButton* BitBtnGravar;
    QPushButton* BitBtn2;

    void BitBtnGravarClick();
    void BitBtn2Click();

protected:
    void FormShow() override;
};

extern TFInformaHorarioRelatorioEmail* FInformaHorarioRelatorioEmail;
