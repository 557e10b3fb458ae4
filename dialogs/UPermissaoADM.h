#pragma once
#include "dialogs/ToolDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The administrator login: asks for an ERP user and password and grants access to a user
// whose administrator flag is true. The result goes only into the main window's
// `permissao` (dialogs/SettingsHost.h), which the caller sets to false before showing the
// window modally.
// Enter moves the focus to the next control and presses a focused button; the key never
// reaches the control.
class TFPermissaoADM : public ToolDialog {
    Q_OBJECT
public:
    explicit TFPermissaoADM(QWidget* parent = nullptr);
    ~TFPermissaoADM() override;

    QLabel* Label3;
    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    QLineEdit* Edit2;
    QPushButton* btGravar;
    QPushButton* btCancelar;

    void btGravarClick();
    void btCancelarClick();

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ClearFields();
};

extern TFPermissaoADM* FPermissaoADM;
