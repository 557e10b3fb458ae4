SELECT l.codplanoconta,
       CASE WHEN p.tipo IS NULL OR p.tipo = '' OR p.tipo = 'A' THEN l.tipoambos ELSE p.tipo END AS tipo,
       CAST(SUM(l.valor) AS double precision) AS valor,
       p.descicao AS descplanocontas,
       l.descricao
FROM livrocaixa l
LEFT JOIN planoconta p ON p.codplanoconta = l.codplanoconta
WHERE l.codpedidovenda IS NULL
  AND l.datalancamento BETWEEN :d1 AND :d2
  AND p.influenciarelatoriogerencial = true
GROUP BY l.codplanoconta, p.tipo, p.descicao, l.tipoambos, l.descricao
ORDER BY descplanocontas
