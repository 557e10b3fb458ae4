// The main window's mail operations, carried by its mail object.
#include "dispatch/UPrincipal.h"

bool TFPrincipal::PDFparaEmail()
{
    email.PDFparaEmail(caminhoini);
    return EnviarEmail1();
}

bool TFPrincipal::EnviarEmail1() { return email.EnviarEmail1({Anexo, Anexo2, Anexo3, Anexo4, Anexo5}); }
