-- The receivables settled on the day, by client and, within a client, smallest amount first.
SELECT cr.codcontasarecebeer,
       cr.codplanoconta,
       pc.descicao,
       cr.codcliente,
       c.razaosocialnome,
       cr.documento,
       CAST(cr.parcela AS varchar(10)) AS parcela,
       cr.dataemissao,
       cr.datavencimento,
       cr.valor,
       cr.valorjuros,
       cr.valordesconto,
       cr.valortotal,
       cr.datarecebido,
       cr.valorrecebido,
       cr.valorresto,
       cr.codformapagamentonorecebimento,
       fp.descricao,
       cr.observacao
FROM contasareceber cr
JOIN planoconta pc ON pc.codplanoconta = cr.codplanoconta
JOIN cliente c ON c.codcliente = cr.codcliente
JOIN formapagamento fp ON fp.codformapagamento = cr.codformapagamentonorecebimento
WHERE cr.datarecebido = :d1 AND cr.situacao = '1'
ORDER BY cr.codcliente, cr.valorrecebido, cr.codcontasarecebeer
