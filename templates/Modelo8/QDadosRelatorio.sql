SELECT dados.codcliente, dados.razaosocialnome, dados.totalvencidas, dados.dias_sem_comprar, dados.nomecidade
FROM (
  SELECT cliente.codcliente,
         cliente.razaosocialnome,
         COALESCE((SELECT SUM(contasareceber.valor)
                   FROM contasareceber
                   WHERE contasareceber.codcliente = cliente.codcliente
                     AND contasareceber.situacao = '0'
                     AND contasareceber.datavencimento <= CURRENT_DATE), 0)::double precision AS totalvencidas,
         COALESCE(LEFT((CURRENT_DATE - (SELECT MAX(pedidovenda.datapedido)
                                        FROM pedidovenda
                                        WHERE pedidovenda.codcliente = cliente.codcliente))::text || ' dias', 20),
                  'Não compra pelo pedido') AS dias_sem_comprar,
         cidade.nomecidade
  FROM cliente
  INNER JOIN cidade ON cidade.codcidade = cliente.codcidade
  WHERE cliente.inativo = false
) dados
WHERE dados.dias_sem_comprar <> 'Não compra pelo pedido'
ORDER BY dados.nomecidade, dados.razaosocialnome
