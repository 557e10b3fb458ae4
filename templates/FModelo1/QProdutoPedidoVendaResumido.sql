SELECT pv.codpedidovenda AS codpedido,
       pp.codproduto,
       CAST(pp.quantidade AS double precision) AS quantidade,
       CAST(pp.valortotal AS double precision) AS valortotal,
       CAST(p.descricao AS text) AS descricao
FROM produtopedidovenda pp
JOIN pedidovenda pv ON pv.codpedidovenda = pp.codpedidovenda
JOIN produto p ON p.codproduto = pp.codproduto
WHERE pv.datapedido BETWEEN :d1 AND :d2
  AND pv.status = 'F'
UNION
SELECT o.codpedido,
       0 AS codproduto,
       CAST(o.quantidade AS double precision) AS quantidade,
       CAST(o.valortotal AS double precision) AS valortotal,
       CAST(o.descricao AS text) AS descricao
FROM outroslancamentos o
JOIN pedidovenda pv ON pv.codpedidovenda = o.codpedido
WHERE pv.datapedido BETWEEN :d1 AND :d2
  AND pv.status = 'F'
ORDER BY codpedido, descricao
