#include "models/UDMModelo7.h"

TFModelo7* FModelo7 = nullptr;

TFModelo7::TFModelo7(QObject* owner) : QObject(owner) { FModelo7 = this; }

TFModelo7::~TFModelo7()
{
    if (FModelo7 == this)
        FModelo7 = nullptr;
}
