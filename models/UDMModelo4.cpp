#include "models/UDMModelo4.h"

TFModelo4* FModelo4 = nullptr;

TFModelo4::TFModelo4(QObject* owner) : QObject(owner) { FModelo4 = this; }

TFModelo4::~TFModelo4()
{
    if (FModelo4 == this)
        FModelo4 = nullptr;
}
