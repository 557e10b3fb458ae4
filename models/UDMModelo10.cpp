#include "models/UDMModelo10.h"

TFModelo10* FModelo10 = nullptr;

TFModelo10::TFModelo10(QObject* owner) : QObject(owner) { FModelo10 = this; }

TFModelo10::~TFModelo10()
{
    if (FModelo10 == this)
        FModelo10 = nullptr;
}
