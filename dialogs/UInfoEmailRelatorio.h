#pragma once
#include "dialogs/ToolDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// The e-mail settings dialog: the mail fields of the settings row, bound to it. "Gravar"
// applies the whole row and rebuilds "Email.ini" beside the executable from the fields.
class TFInfoEmailRelatorio : public ToolDialog {
    Q_OBJECT
public:
    explicit TFInfoEmailRelatorio(QWidget* parent = nullptr);
    ~TFInfoEmailRelatorio() override;

    QLineEdit* DBEdit1;
    QLineEdit* DBEdit2;
    QLineEdit* DBEdit3;
    QLineEdit* DBEdit4;
    QLineEdit* DBEdit5;
    QLineEdit* DBEdit6;
    QLineEdit* DBEdit7;
    QPlainTextEdit* DBMemo1;
    QPushButton* BitBtnImprimir;
    QPushButton* BitBtn2;

    // The executable's folder, with the path separator at its end.
    QString caminhoini;

    void BitBtnImprimirClick();
    void BitBtn2Click();

protected:
    void FormShow() override;

private:
    bool bound = false;
};

extern TFInfoEmailRelatorio* FInfoEmailRelatorio;
