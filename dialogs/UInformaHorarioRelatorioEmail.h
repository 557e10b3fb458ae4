#pragma once
#include <QDialog>

// The report times dialog.
class TFInformaHorarioRelatorioEmail : public QDialog {
    Q_OBJECT
public:
    explicit TFInformaHorarioRelatorioEmail(QWidget* parent = nullptr);
    ~TFInformaHorarioRelatorioEmail() override;
};

extern TFInformaHorarioRelatorioEmail* FInformaHorarioRelatorioEmail;
