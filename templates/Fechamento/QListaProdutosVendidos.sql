-- Products of the closed orders, one row per product and unit price.
SELECT pr.codproduto, pr.descricao, ppv.valorunitario,
       SUM(ppv.quantidade) AS totalquantidade,
       SUM(ppv.quantidade * ppv.valorunitario) AS total
FROM pedidovenda pv
JOIN produtopedidovenda ppv ON ppv.codpedidovenda = pv.codpedidovenda
JOIN produto pr ON pr.codproduto = ppv.codproduto
WHERE pv.datapedido BETWEEN :D1 AND :D2 AND pv.status = 'F' AND pv.tipo = 'P'
GROUP BY pr.codproduto, pr.descricao, ppv.valorunitario
ORDER BY pr.codproduto, ppv.valorunitario
