#pragma once
#include <QObject>

// Report model 1.
class TFModelo1 : public QObject {
    Q_OBJECT
public:
    explicit TFModelo1(QObject* owner = nullptr);
    ~TFModelo1() override;
};

extern TFModelo1* FModelo1;
