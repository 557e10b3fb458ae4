#include "models/UDMModelo1.h"

TFModelo1* FModelo1 = nullptr;

TFModelo1::TFModelo1(QObject* owner) : QObject(owner) { FModelo1 = this; }

TFModelo1::~TFModelo1()
{
    if (FModelo1 == this)
        FModelo1 = nullptr;
}
