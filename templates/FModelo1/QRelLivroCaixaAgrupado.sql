SELECT l.codplanoconta,
       CASE WHEN p.tipo IS NULL OR p.tipo = '' OR p.tipo = 'A' THEN l.tipoambos ELSE p.tipo END AS tipo,
       CAST(SUM(l.valor) AS double precision) AS valor,
       p.descicao AS descplanocontas
FROM livrocaixa l
LEFT JOIN planoconta p ON p.codplanoconta = l.codplanoconta
WHERE l.datalancamento BETWEEN :d1 AND :d2
GROUP BY l.codplanoconta, p.tipo, p.descicao, l.tipoambos
ORDER BY p.descicao
