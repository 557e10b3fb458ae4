#include "dialogs/UConfiguracao.h"

TFConfiguracao* FConfiguracao = nullptr;

TFConfiguracao::TFConfiguracao(QWidget* parent) : QDialog(parent) { FConfiguracao = this; }

TFConfiguracao::~TFConfiguracao()
{
    if (FConfiguracao == this)
        FConfiguracao = nullptr;
}
