#pragma once
#include <QObject>

// Report model 3.
class TFModelo3 : public QObject {
    Q_OBJECT
public:
    explicit TFModelo3(QObject* owner = nullptr);
    ~TFModelo3() override;
};

extern TFModelo3* FModelo3;
