-- Products sold on coupons (fiscal printer and NFC-e), one row per product and unit price;
-- an item counts once, whatever the number of valid payment rows of its coupon.
SELECT pr.codproduto, pr.descricao, pv.valorunitario,
       SUM(pv.quantidade) AS totalquantidade,
       SUM(pv.quantidade * pv.valorunitario) AS total
FROM produtovenda pv
JOIN produto pr ON pr.codproduto = pv.codproduto
JOIN venda v ON v.codvenda = pv.codvenda
JOIN modeloserie ms ON ms.codmodeloserie = v.codmodeloserie
WHERE v.dataemisao BETWEEN :d1 AND :d2 AND v.situacao IS NULL AND ms.modelo IN ('65', '2D')
  AND EXISTS (SELECT 1 FROM pgtomovimentoecf p
              WHERE p.codvenda = v.codvenda AND p.estorno = 'N' AND p.cancelado = false)
GROUP BY pr.codproduto, pr.descricao, pv.valorunitario
ORDER BY pr.codproduto, pv.valorunitario
