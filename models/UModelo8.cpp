#include "models/UModelo8.h"

TFModelo8* FModelo8 = nullptr;

TFModelo8::TFModelo8(QObject* owner) : QObject(owner) { FModelo8 = this; }

TFModelo8::~TFModelo8()
{
    if (FModelo8 == this)
        FModelo8 = nullptr;
}
