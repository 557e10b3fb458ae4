-- Sales and profit of the day over the sold items of products with a sector, net of the
-- discount shares of the items; a product without a cost counts with cost 0.
SELECT SUM(pv.valortotal - COALESCE(pv.descontosped, 0)) AS totalvenda,
       SUM(pv.valortotal - COALESCE(pv.descontosped, 0) - pv.quantidade * COALESCE(pr.custoreal, 0)) AS totallucro
FROM produtovenda pv
JOIN venda v ON v.codvenda = pv.codvenda
JOIN modeloserie ms ON ms.codmodeloserie = v.codmodeloserie
JOIN produto pr ON pr.codproduto = pv.codproduto
JOIN grupo g ON g.codgrupo = pr.codgrupo
JOIN setor s ON s.codsetor = g.codsetor
JOIN cfop c ON c.codcfop = v.codcfop
WHERE v.dataemisao BETWEEN :d1 AND :d2 AND v.situacao IS NULL AND pv.statusatualizado IS NULL
  AND c.codigo NOT IN ({CFOP_EXCLUIDOS})
