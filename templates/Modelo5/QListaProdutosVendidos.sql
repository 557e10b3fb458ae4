-- Products sold on transmitted invoices (model 55) and on valid coupons (models 2D and 65),
-- one row per product and CFOP code. Each item counts once: a coupon qualifies by having a
-- valid payment row, however many it has.
SELECT pr.codproduto, pr.descricao,
       SUM(pv.quantidade) AS totalquantidade,
       ROUND(CAST(SUM((COALESCE(pv.valorunitario, 0) * COALESCE(pv.quantidade, 0)
                       - (COALESCE(pv.descontosped, 0) + COALESCE(pv.desconto, 0)))
                      + (COALESCE(pv.acrescimosped, 0) + COALESCE(pv.acrescimo, 0))) AS numeric), 2) AS total
FROM produtovenda pv
JOIN produto pr ON pr.codproduto = pv.codproduto
JOIN venda v ON v.codvenda = pv.codvenda
JOIN modeloserie ms ON ms.codmodeloserie = v.codmodeloserie
JOIN cfop c ON c.codcfop = v.codcfop
WHERE v.dataemisao BETWEEN :d1 AND :d2 AND c.codigo NOT IN ({CFOP_EXCLUIDOS})
  AND v.situacao IS NULL
  AND ((v.ecf IS NULL AND ms.modelo = '55' AND v.devcodcompra IS NULL
        AND {NFE_TRANSMITIDA})
    OR (v.ecf IS NOT NULL AND ms.modelo IN ('2D', '65')
        AND EXISTS (SELECT 1 FROM pgtomovimentoecf p
                    WHERE p.codvenda = v.codvenda AND p.cancelado = false AND p.estorno = 'N')))
GROUP BY pr.codproduto, pr.descricao, c.codigo
ORDER BY pr.codproduto
