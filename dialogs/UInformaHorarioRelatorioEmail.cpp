#include "dialogs/UInformaHorarioRelatorioEmail.h"

TFInformaHorarioRelatorioEmail* FInformaHorarioRelatorioEmail = nullptr;

TFInformaHorarioRelatorioEmail::TFInformaHorarioRelatorioEmail(QWidget* parent) : QDialog(parent) { FInformaHorarioRelatorioEmail = this; }

TFInformaHorarioRelatorioEmail::~TFInformaHorarioRelatorioEmail()
{
    if (FInformaHorarioRelatorioEmail == this)
        FInformaHorarioRelatorioEmail = nullptr;
}
