-- The cash-book entries of the period with a positive value and their clients; an exit
-- counts negative.
SELECT lc.codlivrocaixa, lc.descricao, lc.datalancamento,
       CASE lc.tipo WHEN 'E' THEN 'Entrada' WHEN 'S' THEN 'Saída' ELSE '' END AS tipo,
       CASE WHEN lc.tipo = 'S' THEN -lc.valor ELSE lc.valor END AS valor,
       lc.codcliente, c.razaosocialnome, lc.codpedidovenda
FROM livrocaixa lc
LEFT JOIN cliente c ON c.codcliente = lc.codcliente
WHERE lc.datalancamento BETWEEN :d1 AND :d2 AND lc.valor > 0
ORDER BY lc.descricao, lc.codlivrocaixa
