#pragma once
#include <QDialog>

// The e-mail settings dialog.
class TFInfoEmailRelatorio : public QDialog {
    Q_OBJECT
public:
    explicit TFInfoEmailRelatorio(QWidget* parent = nullptr);
    ~TFInfoEmailRelatorio() override;
};

extern TFInfoEmailRelatorio* FInfoEmailRelatorio;
