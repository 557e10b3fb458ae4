SELECT cr.documento,
       cr.parcela,
       c.razaosocialnome,
       cr.datavencimento,
       fp.descricao,
       cr.valor
FROM contasareceber cr
JOIN cliente c ON c.codcliente = cr.codcliente
JOIN planoconta pc ON pc.codplanoconta = cr.codplanoconta
LEFT JOIN formapagamento fp ON fp.codformapagamento = cr.codformapagamento
WHERE cr.situacao = '0'
ORDER BY cr.datavencimento
