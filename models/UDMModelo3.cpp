#include "models/UDMModelo3.h"

TFModelo3* FModelo3 = nullptr;

TFModelo3::TFModelo3(QObject* owner) : QObject(owner) { FModelo3 = this; }

TFModelo3::~TFModelo3()
{
    if (FModelo3 == this)
        FModelo3 = nullptr;
}
