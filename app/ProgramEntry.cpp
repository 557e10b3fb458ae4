/*
 * Allocates the program's long-lived objects in one fixed order and frees them in the reverse
 * order. The results of `new` are dropped here, so the teardown reaches the objects through their
 * global pointers.
 */
#include "app/ProgramEntry.h"

#include "data/UDMGeral.h"
#include "dialogs/UConfiguracao.h"
#include "dialogs/UInfoEmailRelatorio.h"
#include "dialogs/UInformaHorarioRelatorioEmail.h"
#include "dialogs/UPermissaoADM.h"
#include "dispatch/UPrincipal.h"
#include "models/UDMModelo1.h"
#include "models/UDMModelo10.h"
#include "models/UDMModelo11.h"
#include "models/UDMModelo12.h"
#include "models/UDMModelo13.h"
#include "models/UDMModelo2.h"
#include "models/UDMModelo3.h"
#include "models/UDMModelo4.h"
#include "models/UDMModelo5.h"
#include "models/UDMModelo6.h"
#include "models/UDMModelo7.h"
#include "models/UDMModelo9.h"
#include "models/UModelo8.h"

void CreateApplicationObjects()
{
    // The main window is the first object created and the last deleted, so it outlives the rest of
    // the list.
    new TFPrincipal;
    new TFModelo1;
    new TFConfiguracao;
    new TDMGeral;
    new TFPermissaoADM;
    new TFInfoEmailRelatorio;
    new TFModelo2;
    new TFModelo4;
    new TFModelo5;
    new TFModelo6;
    new TFModelo7;
    new TFModelo8;
    new TFInformaHorarioRelatorioEmail;
    new TFModelo9;
    new TFModelo10;
    new TFModelo11;
    new TDMModelo12;
    new TFModelo13;
    // Report model 3 is created by the dispatcher or the preview on first use.
}

void DestroyApplicationObjects()
{
    // Deleting a null pointer does nothing, which covers a run that never needed model 3.
    delete FModelo3;
    delete FModelo13;
    delete DMModelo12;
    delete FModelo11;
    delete FModelo10;
    delete FModelo9;
    delete FInformaHorarioRelatorioEmail;
    delete FModelo8;
    delete FModelo7;
    delete FModelo6;
    delete FModelo5;
    delete FModelo4;
    delete FModelo2;
    delete FInfoEmailRelatorio;
    delete FPermissaoADM;
    // FConfiguracao, FModelo1 and FPrincipal still exist after this line, so their destructors
    // cannot rely on the data form.
    delete DMGeral;
    delete FConfiguracao;
    delete FModelo1;
    delete FPrincipal;
}
