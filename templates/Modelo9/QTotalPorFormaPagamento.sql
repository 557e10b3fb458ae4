-- Payments of the closed orders of the period, of any type, net of change (a payment without
-- change counts whole), per payment form description and treatment.
SELECT SUM(pp.valorpagamento - COALESCE(pp.troco, 0)) AS valor, fp.descricao, fp.tipotratamento
FROM pedidovenda pv
JOIN pgtopedidovenda pp ON pp.codpedidovenda = pv.codpedidovenda
JOIN formapagamento fp ON fp.codformapagamento = pp.codformapagamento
WHERE pv.datapedido BETWEEN :d1 AND :d2 AND pv.status = 'F'
GROUP BY fp.descricao, fp.tipotratamento
ORDER BY fp.descricao, valor
