SELECT cr.codcontasarecebeer,
       CAST(LEFT(cr.documento, 80) AS varchar(80)) AS documento,
       CAST(cr.parcela AS varchar(10)) AS parcela,
       c.razaosocialnome,
       cr.datarecebido AS data,
       cr.valorrecebido
FROM contasareceber cr
JOIN cliente c ON c.codcliente = cr.codcliente
JOIN planoconta pc ON pc.codplanoconta = cr.codplanoconta
WHERE cr.situacao = '1'
  AND cr.datarecebido BETWEEN CAST(:d1 AS timestamp) AND CAST(:d2 AS timestamp)
UNION
SELECT l.codlivrocaixa,
       CAST(LEFT(l.descricao, 80) AS varchar(80)),
       CAST('1/1' AS varchar(10)),
       c.razaosocialnome,
       l.datalancamento,
       l.valor
FROM livrocaixa l
LEFT JOIN planoconta pc ON pc.codplanoconta = l.codplanoconta
LEFT JOIN cliente c ON c.codcliente = l.codcliente
LEFT JOIN pgtomovimentoecf pg ON pg.codpgtomovimentoecf = l.codpgtomovimentoecf
LEFT JOIN formapagamento fp ON fp.codformapagamento = pg.codformapagamento
WHERE l.datalancamento BETWEEN CAST(:d1 AS timestamp) AND CAST(:d2 AS timestamp)
  AND l.tipo = 'E'
  AND l.codpgtomovimentoecf > 0
  AND fp.tipotratamento = 'À Vista'
ORDER BY data
