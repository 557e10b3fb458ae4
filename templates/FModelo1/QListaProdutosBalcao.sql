SELECT pp.codproduto,
       CAST(p.descricao AS text) AS descricao,
       CAST(p.quantidade AS double precision) AS estoque,
       p.codgrupo,
       CAST(g.nomegrupo AS text) AS nomegrupo,
       CAST(pp.valorunitario AS double precision) AS valorunitario,
       CAST(SUM(pp.quantidade) AS double precision) AS quantidade,
       CAST(SUM(pp.valorunitario * pp.quantidade) AS double precision) AS valorprodutos
FROM produtopedidovenda pp
LEFT JOIN pedidovenda pv ON pv.codpedidovenda = pp.codpedidovenda
LEFT JOIN produto p ON p.codproduto = pp.codproduto
LEFT JOIN grupo g ON g.codgrupo = p.codgrupo
LEFT JOIN cliente c ON c.codcliente = pv.codcliente
WHERE pv.datapedido BETWEEN :d1 AND :d2
  AND pv.status <> 'C' AND pv.status <> 'A'
  AND pv.tipo IN ('P', 'S')
  AND c.naoinfluencia = false
GROUP BY pp.codproduto, p.codgrupo, p.descricao, g.nomegrupo, pv.status, pp.valorunitario, p.quantidade
UNION
SELECT 0 AS codproduto,
       CAST(o.descricao AS text) AS descricao,
       CAST(0 AS double precision) AS estoque,
       0 AS codgrupo,
       CAST('' AS text) AS nomegrupo,
       CAST(o.valorunitairo AS double precision) AS valorunitario,
       CAST(SUM(o.quantidade) AS double precision) AS quantidade,
       CAST(SUM(o.valorunitairo * o.quantidade) AS double precision) AS valorprodutos
FROM outroslancamentos o
LEFT JOIN pedidovenda pv ON pv.codpedidovenda = o.codpedido
LEFT JOIN cliente c ON c.codcliente = pv.codcliente
WHERE pv.datapedido BETWEEN :d1 AND :d2
  AND pv.status = 'F'
  AND pv.tipo IN ('P', 'S')
  AND c.naoinfluencia = false
  AND o.descricao IS NOT NULL AND o.descricao <> ''
GROUP BY o.descricao, pv.status, o.valorunitairo
ORDER BY descricao
