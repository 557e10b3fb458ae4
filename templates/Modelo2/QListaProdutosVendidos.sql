-- Products sold on transmitted invoices (model 55) and on coupons (models 2D and 65), one row
-- per product, document model, item discounts and CFOP code. The amount of an NFC-e item
-- leaves out the apportioned shares; that of the others includes them. An item counts once,
-- however many invoice rows its sale has.
SELECT pr.codproduto, pr.descricao,
       SUM(pv.quantidade) AS totalquantidade,
       SUM(CASE WHEN ms.modelo = '65'
                THEN (COALESCE(pv.valorunitario, 0) * COALESCE(pv.quantidade, 0) - COALESCE(pv.desconto, 0))
                     + COALESCE(pv.acrescimo, 0)
                ELSE (COALESCE(pv.valorunitario, 0) * COALESCE(pv.quantidade, 0)
                      - (COALESCE(pv.descontosped, 0) + COALESCE(pv.desconto, 0)))
                     + (COALESCE(pv.acrescimosped, 0) + COALESCE(pv.acrescimo, 0))
           END) AS total
FROM produtovenda pv
JOIN produto pr ON pr.codproduto = pv.codproduto
JOIN venda v ON v.codvenda = pv.codvenda
JOIN modeloserie ms ON ms.codmodeloserie = v.codmodeloserie
JOIN cfop c ON c.codcfop = v.codcfop
WHERE v.dataemisao BETWEEN :d1 AND :d2 AND c.codigo NOT IN ({CFOP_EXCLUIDOS})
  AND v.situacao IS NULL AND pv.statusatualizado IS NULL AND pv.statusatualizacao IS NULL
  AND ((ms.modelo = '55'
        AND {NFE_TRANSMITIDA})
    OR ms.modelo IN ('2D', '65'))
GROUP BY pr.codproduto, ms.modelo, pv.descontosped, pv.desconto, pr.descricao, c.codigo
ORDER BY pr.codproduto, ms.modelo, pv.descontosped, pv.desconto, c.codigo
