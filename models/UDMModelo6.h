#pragma once
#include <QObject>

// Report model 6.
class TFModelo6 : public QObject {
    Q_OBJECT
public:
    explicit TFModelo6(QObject* owner = nullptr);
    ~TFModelo6() override;
};

extern TFModelo6* FModelo6;
