#pragma once
#include <QObject>

// Report model 11.
class TFModelo11 : public QObject {
    Q_OBJECT
public:
    explicit TFModelo11(QObject* owner = nullptr);
    ~TFModelo11() override;
};

extern TFModelo11* FModelo11;
