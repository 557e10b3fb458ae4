#pragma once
#include <QObject>

// Report model 8.
class TFModelo8 : public QObject {
    Q_OBJECT
public:
    explicit TFModelo8(QObject* owner = nullptr);
    ~TFModelo8() override;
};

extern TFModelo8* FModelo8;
