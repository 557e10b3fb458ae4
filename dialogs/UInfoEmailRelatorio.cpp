#include "dialogs/UInfoEmailRelatorio.h"

TFInfoEmailRelatorio* FInfoEmailRelatorio = nullptr;

TFInfoEmailRelatorio::TFInfoEmailRelatorio(QWidget* parent) : QDialog(parent) { FInfoEmailRelatorio = this; }

TFInfoEmailRelatorio::~TFInfoEmailRelatorio()
{
    if (FInfoEmailRelatorio == this)
        FInfoEmailRelatorio = nullptr;
}
