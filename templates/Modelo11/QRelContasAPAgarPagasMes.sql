SELECT cp.documento,
       cp.parcela,
       f.razaossocialnome,
       cp.datapagamento,
       cp.valorpago
FROM contasapagar cp
JOIN fornecedor f ON f.codfornecedor = cp.codfornecedor
JOIN planoconta pc ON pc.codplanoconta = cp.codplanoconta
WHERE cp.situacao = '1'
  AND cp.datapagamento BETWEEN CAST(:d1 AS timestamp) AND CAST(:d2 AS timestamp)
ORDER BY cp.datapagamento
