-- The items of the closed orders of the period with their products, each with its share of
-- the value of its order: in proportion to the item totals, or equal shares when they add up to 0.
SELECT pr.codproduto, pr.codgrupo,
       ppv.quantidade * pr.custoreal AS custo,
       CASE WHEN SUM(ppv.valortotal) OVER pedido <> 0
            THEN pv.valortotalpedido * ppv.valortotal / SUM(ppv.valortotal) OVER pedido
            ELSE pv.valortotalpedido / COUNT(*) OVER pedido
       END AS valorpedido
FROM pedidovenda pv
JOIN produtopedidovenda ppv ON ppv.codpedidovenda = pv.codpedidovenda
JOIN produto pr ON pr.codproduto = ppv.codproduto
WHERE pv.datapedido BETWEEN :d1 AND :d2 AND pv.status = 'F' AND pv.tipo = 'P'
WINDOW pedido AS (PARTITION BY pv.codpedidovenda)
