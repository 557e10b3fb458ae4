-- The cash book of the period over the plan accounts that move cash, per plan account and
-- entry type: a plan of type "A" takes the type of the entry. Entries add, any other type
-- subtracts.
SELECT l.codplanoconta,
       CASE WHEN p.tipo = 'A' THEN l.tipoambos ELSE p.tipo END AS tipo,
       CASE WHEN (CASE WHEN p.tipo = 'A' THEN l.tipoambos ELSE p.tipo END) = 'E'
            THEN SUM(l.valor) ELSE -SUM(l.valor) END AS valor,
       p.descicao AS descplanocontas
FROM livrocaixa l
LEFT JOIN planoconta p ON p.codplanoconta = l.codplanoconta
WHERE l.datalancamento BETWEEN :D1 AND :D2 AND p.tipodinheiro = true
GROUP BY l.codplanoconta, p.tipo, p.descicao, l.tipoambos
ORDER BY p.descicao, tipo
