#include "models/UDMModelo13.h"

TFModelo13* FModelo13 = nullptr;

TFModelo13::TFModelo13(QObject* owner) : QObject(owner) { FModelo13 = this; }

TFModelo13::~TFModelo13()
{
    if (FModelo13 == this)
        FModelo13 = nullptr;
}
