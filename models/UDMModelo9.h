#pragma once
#include <QObject>

// Report model 9.
class TFModelo9 : public QObject {
    Q_OBJECT
public:
    explicit TFModelo9(QObject* owner = nullptr);
    ~TFModelo9() override;
};

extern TFModelo9* FModelo9;
