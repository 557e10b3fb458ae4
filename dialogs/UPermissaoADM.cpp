#include "dialogs/UPermissaoADM.h"

TFPermissaoADM* FPermissaoADM = nullptr;

TFPermissaoADM::TFPermissaoADM(QWidget* parent) : QDialog(parent) { FPermissaoADM = this; }

TFPermissaoADM::~TFPermissaoADM()
{
    if (FPermissaoADM == this)
        FPermissaoADM = nullptr;
}
