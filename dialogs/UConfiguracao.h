#pragma once
#include <QDialog>

// The configuration dialog.
class TFConfiguracao : public QDialog {
    Q_OBJECT
public:
    explicit TFConfiguracao(QWidget* parent = nullptr);
    ~TFConfiguracao() override;
};

extern TFConfiguracao* FConfiguracao;
