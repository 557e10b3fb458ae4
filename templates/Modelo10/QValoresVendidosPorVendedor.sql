SELECT v.nome,
       CAST(SUM(pv.valortotalpedido) AS double precision) AS totalpedido
FROM pedidovenda pv
JOIN vendedor v ON v.codvendedor = pv.codvendedor
JOIN formapagamento fp ON fp.codformapagamento = pv.codformapagamento
WHERE pv.datapedido = CAST(:d1 AS date)
  AND pv.status = 'F' AND pv.tipo = 'P'
GROUP BY v.nome
ORDER BY v.nome
