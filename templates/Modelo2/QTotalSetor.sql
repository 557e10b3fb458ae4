-- Sales, cost, profit and shares per sector of the items that QTotal sums. A share of a total
-- of 0 is null.
SELECT s.codsetor, s.setor,
       SUM(pv.quantidade * COALESCE(pr.custoreal, 0)) AS custoreal,
       SUM(pv.valortotal - COALESCE(pv.descontosped, 0)) AS valortotal,
       SUM(pv.valortotal - COALESCE(pv.descontosped, 0) - pv.quantidade * COALESCE(pr.custoreal, 0)) AS lucro,
       100 * SUM((pv.valortotal - COALESCE(pv.descontosped, 0))
                 / NULLIF(CAST(:totalgeral AS double precision), 0)) AS porcentagem_sobre_total_vendido,
       100 * SUM((pv.valortotal - COALESCE(pv.descontosped, 0) - pv.quantidade * COALESCE(pr.custoreal, 0))
                 / NULLIF(CAST(:totallucro AS double precision), 0)) AS porcentagem_sobre_total_lucro
FROM produtovenda pv
JOIN venda v ON v.codvenda = pv.codvenda
JOIN modeloserie ms ON ms.codmodeloserie = v.codmodeloserie
JOIN produto pr ON pr.codproduto = pv.codproduto
JOIN grupo g ON g.codgrupo = pr.codgrupo
JOIN setor s ON s.codsetor = g.codsetor
JOIN cfop c ON c.codcfop = v.codcfop
WHERE v.dataemisao BETWEEN :d1 AND :d2 AND v.situacao IS NULL AND pv.statusatualizado IS NULL
  AND c.codigo NOT IN ({CFOP_EXCLUIDOS})
GROUP BY s.codsetor, s.setor
ORDER BY valortotal DESC, s.setor
