#include "models/UDMModelo5.h"

TFModelo5* FModelo5 = nullptr;

TFModelo5::TFModelo5(QObject* owner) : QObject(owner) { FModelo5 = this; }

TFModelo5::~TFModelo5()
{
    if (FModelo5 == this)
        FModelo5 = nullptr;
}
