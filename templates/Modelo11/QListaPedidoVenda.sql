SELECT pv.codpedidovenda,
       pv.datapedido,
       c.razaosocialnome,
       pv.valortotalpedido
FROM pedidovenda pv
JOIN cliente c ON c.codcliente = pv.codcliente
JOIN vendedor v ON v.codvendedor = pv.codvendedor
WHERE pv.status = 'A'
ORDER BY pv.codpedidovenda
