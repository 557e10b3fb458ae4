-- The valid payment rows of the coupons (models 2D and 65) per payment method, net of change,
-- with the share of each method in their sum (null when the sum is 0).
SELECT f.total, f.tipoinfluencia, f.descricao,
       f.total / NULLIF(SUM(f.total) OVER (), 0) * 100 AS percentual
FROM (
    SELECT COALESCE(SUM({LIQUIDO(p.valorpago, p.troco)}), 0) AS total, 'ECF' AS tipoinfluencia, fp.descricao
    FROM venda v
    JOIN pgtomovimentoecf p ON p.codvenda = v.codvenda
    JOIN cfop c ON c.codcfop = v.codcfop
    JOIN modeloserie ms ON ms.codmodeloserie = v.codmodeloserie
    JOIN formapagamento fp ON fp.codformapagamento = p.codformapagamento
    WHERE v.dataemisao BETWEEN :d1 AND :d2 AND v.situacao IS NULL
      AND p.cancelado = false AND p.estorno = 'N' AND ms.modelo IN ('2D', '65')
      AND c.codigo NOT IN ({CFOP_EXCLUIDOS})
    GROUP BY fp.descricao
) f
ORDER BY f.total DESC, f.descricao
