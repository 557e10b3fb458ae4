-- Coupons of one document model ({MODELO}) per payment form of the sale, each coupon once,
-- with its share.
SELECT f.total / NULLIF(SUM(f.total) OVER (), 0) * 100 AS percentual, f.total, f.descricao, f.tipoinfluencia
FROM (
    SELECT COALESCE(SUM(v.valortotalnf), 0) AS total, fp.descricao, 'NFE' AS tipoinfluencia
    FROM venda v
    JOIN formapagamento fp ON fp.codformapagamento = v.codformapagamento
    JOIN modeloserie ms ON ms.codmodeloserie = v.codmodeloserie
    WHERE v.dataemisao BETWEEN :d1 AND :d2 AND v.situacao IS NULL AND ms.modelo = '{MODELO}'
      AND EXISTS (SELECT 1 FROM pgtomovimentoecf p
                  WHERE p.codvenda = v.codvenda AND p.estorno = 'N' AND p.cancelado = false)
    GROUP BY fp.descricao
) f
ORDER BY f.total DESC, f.descricao
