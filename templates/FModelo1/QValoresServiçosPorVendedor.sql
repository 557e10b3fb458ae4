SELECT v.nome,
       CAST(SUM(pg.valorpagamento) AS double precision) AS totalpedido
FROM pedidovenda pv
JOIN vendedor v ON v.codvendedor = pv.codvendedor
JOIN pgtopedidovenda pg ON pg.codpedidovenda = pv.codpedidovenda
JOIN formapagamento fp ON fp.codformapagamento = pg.codformapagamento
WHERE pv.datapedido BETWEEN CAST(:d1 AS timestamp) AND CAST(:d2 AS timestamp)
  AND pv.status = 'F' AND pv.tipo = 'S'
  AND fp.codformapagamento <> 7
GROUP BY v.nome
ORDER BY v.nome
