#pragma once
#include "dialogs/TimeMaskEdit.h"
#include "dialogs/ToolDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The configuration dialog: the report model, the first sending time, the re-sending
// interval and the schedule's options, all in the settings row. The model list and the
// time field are loaded at every showing and copied into the row only by "Gravar"; the
// other controls are bound to the row. The general settings row decides which options
// can be changed.
class TFConfiguracao : public ToolDialog {
    Q_OBJECT
public:
    explicit TFConfiguracao(QWidget* parent = nullptr);
    ~TFConfiguracao() override;

    QGroupBox* GroupBox1;
    QLabel* Label1;
    QComboBox* CBModeloRelatorio;
    QLabel* Label2;
    TimeMaskEdit* MskEditHora;
    QLabel* Label3;
    QLineEdit* DBEdit1;
    QGroupBox* GroupBox2;
    QCheckBox* DBCheckBox1;
    QCheckBox* DBCheckBox2;
    QCheckBox* DBCheckBox3;
    QCheckBox* DBCheckBox4;
    QCheckBox* DBCheckBox6;
    QCheckBox* DBCheckBox7;
    QCheckBox* DBCheckBox8;
    QCheckBox* DBCheckBox5;
    QPushButton* Button1;
    QPushButton* BitBtnImprimir;
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;

    void BitBtnImprimirClick();
    void BitBtn2Click();
    void BitBtn1Click();
    void Button1Click();

protected:
    void FormShow() override;

private:
    bool bound = false;
};

extern TFConfiguracao* FConfiguracao;
