SELECT v.nome,
       CAST(SUM(pg.valorpagamento) AS double precision) AS totalpedido
FROM pedidovenda pv
JOIN vendedor v ON v.codvendedor = pv.codvendedor
JOIN pgtopedidovenda pg ON pg.codpedidovenda = pv.codpedidovenda
JOIN formapagamento fp ON fp.codformapagamento = pg.codformapagamento
WHERE pv.datapedido BETWEEN :d1 AND :d2
  AND pv.status = 'F' AND pv.tipo = 'S'
  AND fp.codformapagamento <> 7
GROUP BY v.nome
ORDER BY v.nome
