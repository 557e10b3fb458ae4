-- Settings and users of the ERP, as the program reads and edits them.
CREATE TABLE relatoriofechamento (
    horaenvio time,
    reenvioem integer,
    exibirnatela boolean,
    modelorelatorio varchar(60),
    relatoriounico boolean,
    relatoriototalmes boolean,
    loginemail varchar(60),
    senhaemail varchar(60),
    emitenteemail varchar(60),
    destinatario1email varchar(60),
    destinatario2email varchar(60),
    destinatario3email varchar(60),
    assuntoemail varchar(60),
    mensagememail varchar(100),
    fecharaoenviar boolean,
    dataultimorelatorio date,
    relatoriodiaanterior boolean,
    horariopredefinidorelatorio boolean,
    horarelatorio1 time,
    horarelatorio2 time,
    horarelatorio3 time,
    utilizarelatorioporemailautomatico boolean,
    enviarconfiguracaonuvem boolean,
    enviarprodutosnuvem boolean
);

CREATE TABLE configuracao (
    utilizarelatorioporemailautomatico boolean,
    nuvemservidor varchar(100),
    nuvemusuario varchar(100),
    nuvemsenha varchar(100),
    nuvembancodedados varchar(100),
    nuvemporta varchar(100)
);

CREATE TABLE funcionario (
    usuario varchar(20),
    senha varchar(20),
    administrador boolean
);
