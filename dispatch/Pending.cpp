// Handlers of the main window whose modules have not landed yet.
#include "dispatch/Pending.h"
#include "dispatch/UPrincipal.h"

void TFPrincipal::Timer1Timer() {}
void TFPrincipal::BitBtn1Click() {}
void TFPrincipal::VerificaModelo() {}
void TFPrincipal::PDFparaEmail() {}
bool TFPrincipal::EnviarEmail1() { return false; }
void TFPrincipal::RateiaDescontoAcrescimo(const QString&, const QString&) {}
