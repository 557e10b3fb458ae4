-- Takings per payment method: fiscal-printer coupons (model 2D) by their payment rows net of
-- change, and transmitted invoices (model 55) by the payment method of the sale, each invoice
-- once.
SELECT SUM(formas.total) AS total, formas.descricao
FROM (
    SELECT COALESCE(SUM({LIQUIDO(p.valorpago, p.troco)}), 0) AS total, fp.descricao
    FROM venda v
    JOIN pgtomovimentoecf p ON p.codvenda = v.codvenda
    JOIN cfop c ON c.codcfop = v.codcfop
    JOIN modeloserie ms ON ms.codmodeloserie = v.codmodeloserie
    JOIN formapagamento fp ON fp.codformapagamento = p.codformapagamento
    WHERE v.dataemisao BETWEEN :d1 AND :d2 AND v.ecf IS NOT NULL AND ms.modelo = '2D'
      AND v.situacao IS NULL AND p.cancelado = false AND p.estorno = 'N'
    GROUP BY fp.descricao
    UNION ALL
    SELECT COALESCE(SUM(v.valortotalnf), 0) AS total, fp.descricao
    FROM venda v
    JOIN modeloserie ms ON ms.codmodeloserie = v.codmodeloserie
    JOIN cfop c ON c.codcfop = v.codcfop
    JOIN formapagamento fp ON fp.codformapagamento = v.codformapagamento
    WHERE v.dataemisao BETWEEN :d1 AND :d2 AND v.ecf IS NULL AND ms.modelo = '55'
      AND {NFE_TRANSMITIDA} AND v.situacao IS NULL AND v.devcodcompra IS NULL
      AND c.codigo NOT IN ({CFOP_EXCLUIDOS})
    GROUP BY fp.descricao
) formas
GROUP BY formas.descricao
ORDER BY formas.descricao
