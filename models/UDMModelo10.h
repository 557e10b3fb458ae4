#pragma once
#include <QObject>

// Report model 10.
class TFModelo10 : public QObject {
    Q_OBJECT
public:
    explicit TFModelo10(QObject* owner = nullptr);
    ~TFModelo10() override;
};

extern TFModelo10* FModelo10;
