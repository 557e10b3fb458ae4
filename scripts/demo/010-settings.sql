-- A shop's settings for the demo: model 5 every hour from 07:00, products uploaded.
INSERT INTO relatoriofechamento (horaenvio, reenvioem, exibirnatela, modelorelatorio, relatoriounico,
    relatoriototalmes, loginemail, emitenteemail, destinatario1email, destinatario2email,
    assuntoemail, mensagememail, fecharaoenviar, relatoriodiaanterior, horariopredefinidorelatorio,
    utilizarelatorioporemailautomatico, enviarconfiguracaonuvem, enviarprodutosnuvem)
VALUES ('07:00', 60, false, 'Modelo 05', false, false, 'loja@demo.local', 'loja@demo.local',
    'gerente@demo.local', 'contador@demo.local', 'Relatório Fechamento', 'Fechamento do dia em anexo.',
    false, false, false, true, false, false);

INSERT INTO configuracao (utilizarelatorioporemailautomatico, nuvemservidor, nuvemusuario, nuvemsenha,
    nuvembancodedados, nuvemporta)
VALUES (true, '127.0.0.1', 'marvento', 'marvento-test', 'central_demo', '53306');

INSERT INTO funcionario (usuario, senha, administrador) VALUES
    ('ADMIN', '1234', true),
    ('CAIXA', '1111', false);
