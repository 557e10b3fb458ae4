-- Products of the closed orders of the period, of any type.
SELECT ppv.codproduto, pr.descricao, SUM(ppv.quantidade) AS quantidade, SUM(ppv.valortotal) AS total
FROM produtopedidovenda ppv
JOIN produto pr ON pr.codproduto = ppv.codproduto
JOIN pedidovenda pv ON pv.codpedidovenda = ppv.codpedidovenda
WHERE pv.datapedido BETWEEN :d1 AND :d2 AND pv.status = 'F'
GROUP BY ppv.codproduto, pr.descricao
ORDER BY pr.descricao, ppv.codproduto
