SELECT pg.codpedidovenda,
       pg.codformapagamento,
       fp.descricao,
       CAST(SUM(pg.valorpagamento) AS double precision) AS valorpagamento
FROM pgtopedidovenda pg
JOIN formapagamento fp ON fp.codformapagamento = pg.codformapagamento
JOIN pedidovenda pv ON pv.codpedidovenda = pg.codpedidovenda
JOIN cliente c ON c.codcliente = pv.codcliente
WHERE pv.datapedido BETWEEN :d1 AND :d2
  AND pv.status = 'F'
GROUP BY pg.codpedidovenda, pg.codformapagamento, fp.descricao
ORDER BY pg.codpedidovenda, pg.codformapagamento
