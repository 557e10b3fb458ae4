-- Sales and profit of the closed orders: the value of each order once, over the orders that have
-- items of existing products.
SELECT SUM(i.valorpedido) AS totalvenda, SUM(i.valorpedido - i.custo) AS totallucro
FROM (
{ITENS_PEDIDOS_FECHADOS}
) i
