#include "models/UDMModelo9.h"

TFModelo9* FModelo9 = nullptr;

TFModelo9::TFModelo9(QObject* owner) : QObject(owner) { FModelo9 = this; }

TFModelo9::~TFModelo9()
{
    if (FModelo9 == this)
        FModelo9 = nullptr;
}
