#pragma once
#include <QObject>

// Report model 12.
class TDMModelo12 : public QObject {
    Q_OBJECT
public:
    explicit TDMModelo12(QObject* owner = nullptr);
    ~TDMModelo12() override;
};

extern TDMModelo12* DMModelo12;
