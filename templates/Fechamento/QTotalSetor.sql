-- Sales, cost, profit and shares per product sector of the items of the closed orders; the
-- value of each order is shared among its items (see ItensPedidosFechados.sql).
SELECT s.codsetor, s.setor,
       SUM(i.custo) AS custoreal,
       SUM(i.valorpedido) AS valortotal,
       SUM(i.valorpedido - i.custo) AS lucro,
       100 * SUM(i.valorpedido / NULLIF(CAST(:totalgeral AS double precision), 0)) AS porcentagem_sobre_total_vendido,
       100 * SUM((i.valorpedido - i.custo) / NULLIF(CAST(:totallucro AS double precision), 0)) AS porcentagem_sobre_total_lucro
FROM (
{ITENS_PEDIDOS_FECHADOS}
) i
JOIN grupo g ON g.codgrupo = i.codgrupo
JOIN setor s ON s.codsetor = g.codsetor
GROUP BY s.codsetor, s.setor
ORDER BY valortotal DESC
