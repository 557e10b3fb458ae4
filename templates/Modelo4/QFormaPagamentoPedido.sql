-- Takings of the closed orders per payment method of the order, with the share of each method
-- in the sum of the day (null when that sum is 0).
SELECT f.total / NULLIF(SUM(f.total) OVER (), 0) * 100 AS percentual, f.total, f.descricao, f.tipoinfluencia
FROM (
    SELECT COALESCE(SUM(pv.valortotalpedido), 0) AS total, fp.descricao, 'PEDIDO' AS tipoinfluencia
    FROM pedidovenda pv
    JOIN formapagamento fp ON fp.codformapagamento = pv.codformapagamento
    WHERE pv.datapedido BETWEEN :d1 AND :d2 AND pv.status = 'F' AND pv.tipo = 'P'
    GROUP BY fp.descricao
) f
ORDER BY f.total DESC, f.descricao
