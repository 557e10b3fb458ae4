SELECT utilizarelatorioporemailautomatico, nuvemservidor, nuvemusuario, nuvemsenha,
       nuvembancodedados, nuvemporta
FROM configuracao
