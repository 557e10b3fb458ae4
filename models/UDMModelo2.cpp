#include "models/UDMModelo2.h"

TFModelo2* FModelo2 = nullptr;

TFModelo2::TFModelo2(QObject* owner) : QObject(owner) { FModelo2 = this; }

TFModelo2::~TFModelo2()
{
    if (FModelo2 == this)
        FModelo2 = nullptr;
}
