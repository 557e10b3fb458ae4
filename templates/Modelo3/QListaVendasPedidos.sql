-- The closed orders of the period (of any type) that have their seller, client and payment
-- method, in the order they were placed.
SELECT pv.codpedidovenda,
       pv.datapedido,
       pv.codcliente,
       c.razaosocialnome,
       pv.codvendedor,
       v.nome,
       pv.codformapagamento,
       fp.descricao,
       pv.desconto,
       pv.acrescimo,
       pv.valortotalprodutos,
       pv.valortotalpedido,
       pv.observacao,
       pv.status,
       pv.datahorapedidovenda
FROM pedidovenda pv
JOIN vendedor v ON v.codvendedor = pv.codvendedor
JOIN cliente c ON c.codcliente = pv.codcliente
JOIN formapagamento fp ON fp.codformapagamento = pv.codformapagamento
WHERE pv.datapedido BETWEEN :d1 AND :d2 AND pv.status = 'F'
ORDER BY pv.datahorapedidovenda, pv.codpedidovenda
