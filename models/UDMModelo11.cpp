#include "models/UDMModelo11.h"

TFModelo11* FModelo11 = nullptr;

TFModelo11::TFModelo11(QObject* owner) : QObject(owner) { FModelo11 = this; }

TFModelo11::~TFModelo11()
{
    if (FModelo11 == this)
        FModelo11 = nullptr;
}
