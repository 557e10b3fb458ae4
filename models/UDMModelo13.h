#pragma once
#include <QObject>

// Report model 13.
class TFModelo13 : public QObject {
    Q_OBJECT
public:
    explicit TFModelo13(QObject* owner = nullptr);
    ~TFModelo13() override;
};

extern TFModelo13* FModelo13;
