#pragma once
#include <QObject>

// Report model 5.
class TFModelo5 : public QObject {
    Q_OBJECT
public:
    explicit TFModelo5(QObject* owner = nullptr);
    ~TFModelo5() override;
};

extern TFModelo5* FModelo5;
