SELECT l.codlivrocaixa,
       l.codplanoconta,
       p.codcentrocusto,
       l.datalancamento,
       CAST(l.valor AS double precision) AS valor,
       CAST(l.descricao AS varchar(55)) AS descricao,
       p.tipodinheiro,
       l.codcontasapagar,
       l.codcontasareceber,
       p.descicao AS descplanocontas,
       l.tipo AS tipoatolancamento,
       e.tipo,
       CAST(CASE WHEN l.codcontasareceber IS NOT NULL THEN crc.razaosocialnome
                 WHEN l.codcontasapagar IS NOT NULL THEN cpf.razaossocialnome
                 WHEN l.codcliente IS NOT NULL THEN lc.razaosocialnome
                 WHEN l.codfornecedor IS NOT NULL THEN lf.razaossocialnome
                 ELSE '' END AS text) AS razaosocialnome,
       CAST(SUM(CASE WHEN p.tipodinheiro AND e.tipo = 'E' THEN l.valor
                     WHEN p.tipodinheiro AND e.tipo = 'S' THEN -l.valor
                     ELSE 0 END)
            OVER (ORDER BY l.datalancamento, l.codlivrocaixa ROWS UNBOUNDED PRECEDING) AS double precision)
           AS saldoacumulado
FROM livrocaixa l
LEFT JOIN planoconta p ON p.codplanoconta = l.codplanoconta
LEFT JOIN contasareceber cr ON cr.codcontasarecebeer = l.codcontasareceber
LEFT JOIN cliente crc ON crc.codcliente = cr.codcliente
LEFT JOIN contasapagar cp ON cp.codcontasapagar = l.codcontasapagar
LEFT JOIN fornecedor cpf ON cpf.codfornecedor = cp.codfornecedor
LEFT JOIN cliente lc ON lc.codcliente = l.codcliente
LEFT JOIN fornecedor lf ON lf.codfornecedor = l.codfornecedor
CROSS JOIN LATERAL (
    SELECT CASE WHEN p.tipo IS NULL OR p.tipo = '' OR p.tipo = 'A' THEN l.tipoambos ELSE p.tipo END AS tipo
) e
WHERE l.datalancamento BETWEEN CAST(:d1 AS timestamp) AND CAST(:d2 AS timestamp)
ORDER BY l.datalancamento, l.codlivrocaixa
