#pragma once
#include <QDialog>

// The administrator login.
class TFPermissaoADM : public QDialog {
    Q_OBJECT
public:
    explicit TFPermissaoADM(QWidget* parent = nullptr);
    ~TFPermissaoADM() override;
};

extern TFPermissaoADM* FPermissaoADM;
