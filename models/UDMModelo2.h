#pragma once
#include <QObject>

// Report model 2.
class TFModelo2 : public QObject {
    Q_OBJECT
public:
    explicit TFModelo2(QObject* owner = nullptr);
    ~TFModelo2() override;
};

extern TFModelo2* FModelo2;
