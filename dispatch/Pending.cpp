// Handlers of the main window whose modules have not landed yet.
#include "dispatch/UPrincipal.h"

void TFPrincipal::RateiaDescontoAcrescimo(const QString&, const QString&) {}
