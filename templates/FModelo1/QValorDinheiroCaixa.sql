SELECT l.codplanoconta,
       CASE WHEN p.tipo IS NULL OR p.tipo = '' OR p.tipo = 'A' THEN l.tipoambos ELSE p.tipo END AS tipo,
       CAST(SUM(l.valor) AS double precision) AS valor,
       p.descicao AS descplanocontas
FROM livrocaixa l
LEFT JOIN planoconta p ON p.codplanoconta = l.codplanoconta
LEFT JOIN pedidovenda pv ON pv.codpedidovenda = l.codpedidovenda
LEFT JOIN vendedor v ON v.codvendedor = pv.codvendedor
WHERE l.datalancamento BETWEEN :d1 AND :d2
  AND p.influenciarelatoriocaixa = true
  AND v.nome <> 'EXTERNO' AND v.nome <> 'BARRA' AND v.nome <> 'CENTRO'
GROUP BY l.codplanoconta, p.tipo, p.descicao, l.tipoambos
UNION ALL
SELECT l.codplanoconta,
       CASE WHEN p.tipo IS NULL OR p.tipo = '' OR p.tipo = 'A' THEN l.tipoambos ELSE p.tipo END AS tipo,
       CAST(SUM(l.valor) AS double precision) AS valor,
       p.descicao AS descplanocontas
FROM livrocaixa l
LEFT JOIN planoconta p ON p.codplanoconta = l.codplanoconta
WHERE l.datalancamento BETWEEN :d1 AND :d2
  AND p.influenciarelatoriocaixa = true
  AND l.codpedidovenda IS NULL
GROUP BY l.codplanoconta, p.tipo, p.descicao, l.tipoambos
ORDER BY descplanocontas
