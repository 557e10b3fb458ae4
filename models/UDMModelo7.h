#pragma once
#include <QObject>

// Report model 7.
class TFModelo7 : public QObject {
    Q_OBJECT
public:
    explicit TFModelo7(QObject* owner = nullptr);
    ~TFModelo7() override;
};

extern TFModelo7* FModelo7;
