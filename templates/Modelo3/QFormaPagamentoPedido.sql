-- Takings of the closed orders per payment method of the order, of any order type.
SELECT COALESCE(SUM(pv.valortotalpedido), 0) AS total, fp.descricao
FROM pedidovenda pv
JOIN formapagamento fp ON fp.codformapagamento = pv.codformapagamento
WHERE pv.datapedido BETWEEN :d1 AND :d2 AND pv.status = 'F'
GROUP BY fp.descricao
ORDER BY total DESC, fp.descricao
