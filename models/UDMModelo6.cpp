#include "models/UDMModelo6.h"

TFModelo6* FModelo6 = nullptr;

TFModelo6::TFModelo6(QObject* owner) : QObject(owner) { FModelo6 = this; }

TFModelo6::~TFModelo6()
{
    if (FModelo6 == this)
        FModelo6 = nullptr;
}
