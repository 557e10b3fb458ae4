#pragma once
#include <QString>

// What the report models keep in the main window between sendings, which holds it by
// deriving from it: the code of model 12's closed cash period taken up in this run, the flag
// that this period is still to be sent, and the report day, which model 12's build moves to
// its period's closing date and the report timer to each new day for the other models. The
// start-up sequence resets all three.
struct ReportRunState {
    int codmovimentoacumuladorestaurante = 0;
    bool imprimirmodelo12restaurante = false;
    QString dataatualrelatorio;
};

// The main window's, while it exists.
extern ReportRunState* MainRunState;
