#pragma once
#include <QObject>

// Report model 4.
class TFModelo4 : public QObject {
    Q_OBJECT
public:
    explicit TFModelo4(QObject* owner = nullptr);
    ~TFModelo4() override;
};

extern TFModelo4* FModelo4;
