#include "models/UDMModelo12.h"

TDMModelo12* DMModelo12 = nullptr;

TDMModelo12::TDMModelo12(QObject* owner) : QObject(owner) { DMModelo12 = this; }

TDMModelo12::~TDMModelo12()
{
    if (DMModelo12 == this)
        DMModelo12 = nullptr;
}
