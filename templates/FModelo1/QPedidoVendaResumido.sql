SELECT pv.codpedidovenda,
       pv.datapedido,
       pv.horapedido,
       pv.codcliente,
       pv.status,
       c.razaosocialnome,
       c.cnpjcpf,
       c.telefone,
       c.celular,
       c.nascimento,
       v.nome
FROM pedidovenda pv
LEFT JOIN cliente c ON c.codcliente = pv.codcliente
LEFT JOIN vendedor v ON v.codvendedor = pv.codvendedor
WHERE pv.datapedido BETWEEN :d1 AND :d2
  AND pv.status = 'F'
ORDER BY pv.codpedidovenda, c.razaosocialnome
