-- Payments of the closed orders of the period, of any type, net of change, per payment form
-- description and treatment.
SELECT SUM({LIQUIDO(pp.valorpagamento, pp.troco)}) AS valor, fp.descricao, fp.tipotratamento
FROM pedidovenda pv
JOIN pgtopedidovenda pp ON pp.codpedidovenda = pv.codpedidovenda
JOIN formapagamento fp ON fp.codformapagamento = pp.codformapagamento
WHERE pv.datapedido BETWEEN :d1 AND :d2 AND pv.status = 'F'
GROUP BY fp.descricao, fp.tipotratamento
ORDER BY fp.descricao, valor
