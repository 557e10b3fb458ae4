// The start-up sequence: the main window's show handler.
#include "data/EmailIni.h"
#include "data/UDMGeral.h"
#include "dispatch/UPrincipal.h"
#include "platform/Clock.h"
#include "platform/ExecutableFolder.h"
#include "platform/IniFile.h"
#include "platform/LocaleFormat.h"

void TFPrincipal::FormShow()
{
    caminhoini = ExecutableFolder();

    QString nome;
    QString host;
    {
        const IniFile arquivo(caminhoini + "Arquivo.ini");
        nome = arquivo.ReadString("bd", "nome");
        host = arquivo.ReadString("bd", "host");
    }

    EmailIni::WriteDefaults(caminhoini);

    Clock::Sleep(15000);

    Connection& erp = DMGeral->ZConnection1;
    erp.Disconnect();
    erp.Database = nome;
    erp.Server = host;
    erp.Connect();

    CachedQuery& settings = DMGeral->QConfiguracaoRelatorio;
    settings.Close();
    settings.Open();

    lblultimoenvio->setText(QString());
    lblproximoenvio->setText(QString());
    lblstatus->setText("Aguardando.");

    Query& general = DMGeral->QConfiguracaoGeral;
    general.Close();
    general.Open();

    const bool automatic = settings.AsBoolean("utilizarelatorioporemailautomatico");
    if (!automatic) {
        Connection& central = DMGeral->ZConnectNuvem;
        central.Disconnect();
        central.Database = general.AsString("nuvembancodedados");
        central.Server = general.AsString("nuvemservidor");
        central.User = general.AsString("nuvemusuario");
        central.Password = general.AsString("nuvemsenha");
        central.Port = StrToInt(general.AsString("nuvemporta"));
        central.Connect();
    }

    SetPreviewEnabled(automatic);

    codmovimentoacumuladorestaurante = 0;
    imprimirmodelo12restaurante = false;
    dataatualrelatorio = DateToStr(Clock::Today());

    BitbtnIniciarClick();
}
