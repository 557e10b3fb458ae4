-- The items of the closed orders of the period, in their order within the order.
SELECT pp.codpedidovenda,
       pp.codproduto,
       p.descricao,
       pp.quantidade,
       pp.valorunitario,
       pp.valortotal,
       pp.sequencia
FROM produtopedidovenda pp
JOIN pedidovenda pv ON pv.codpedidovenda = pp.codpedidovenda
JOIN produto p ON p.codproduto = pp.codproduto
WHERE pv.datapedido BETWEEN :d1 AND :d2 AND pv.status = 'F'
ORDER BY pp.sequencia, pp.codpedidovenda
