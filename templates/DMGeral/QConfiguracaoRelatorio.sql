SELECT horaenvio, reenvioem, exibirnatela, modelorelatorio, relatoriounico, relatoriototalmes,
       loginemail, senhaemail, emitenteemail, destinatario1email, destinatario2email,
       destinatario3email, assuntoemail, mensagememail, fecharaoenviar, dataultimorelatorio,
       relatoriodiaanterior, horariopredefinidorelatorio, horarelatorio1, horarelatorio2,
       horarelatorio3, utilizarelatorioporemailautomatico, enviarconfiguracaonuvem,
       enviarprodutosnuvem, ctid::text AS ctid
FROM relatoriofechamento
