-- The cancelled orders of the period that were no down payment.
SELECT COALESCE(SUM(valortotalpedido), 0) AS totalcancelado
FROM pedidovenda
WHERE datapedido BETWEEN :D1 AND :D2 AND tipo = 'P' AND status = 'C' AND entrada = false
