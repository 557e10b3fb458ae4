-- Transmitted invoices per payment form of the sale, each invoice once, with its share.
SELECT f.total / NULLIF(SUM(f.total) OVER (), 0) * 100 AS percentual, f.total, f.descricao, f.tipoinfluencia
FROM (
    SELECT COALESCE(SUM(v.valortotalnf), 0) AS total, fp.descricao, 'NFE' AS tipoinfluencia
    FROM venda v
    JOIN formapagamento fp ON fp.codformapagamento = v.codformapagamento
    JOIN cfop c ON c.codcfop = v.codcfop
    WHERE v.dataemisao BETWEEN :d1 AND :d2 AND v.situacao IS NULL
      AND c.codigo NOT IN ({CFOP_EXCLUIDOS})
      AND EXISTS (SELECT 1 FROM produtovenda pv
                  WHERE pv.codvenda = v.codvenda AND pv.statusatualizado IS NULL AND pv.statusatualizacao IS NULL)
      AND {NFE_TRANSMITIDA}
    GROUP BY fp.descricao
) f
ORDER BY f.total DESC, f.descricao
