SELECT e.codlivrocaixa,
       e.datalancamento,
       e.descricao,
       e.valor,
       e.saldoacumulado,
       e.descplanocontas,
       e.tipo,
       e.razaosocialnome,
       CASE e.tipo WHEN 'E' THEN e.valor WHEN 'S' THEN -e.valor ELSE 0 END AS valortratado,
       CASE e.tipo WHEN 'E' THEN e.valor ELSE 0 END AS valorpositovo,
       CASE e.tipo WHEN 'S' THEN -e.valor ELSE 0 END AS valornegativo
FROM (
    SELECT l.codlivrocaixa,
           l.datalancamento,
           l.descricao,
           l.valor,
           l.saldoacumulado,
           p.descicao AS descplanocontas,
           CAST(CASE WHEN p.tipo IS NULL OR p.tipo = '' OR p.tipo = 'A' THEN l.tipoambos ELSE p.tipo END
                AS varchar(1)) AS tipo,
           COALESCE(crc.razaosocialnome, cpf.razaossocialnome, c.razaosocialnome, f.razaossocialnome, '')
               AS razaosocialnome
    FROM livrocaixa l
    LEFT JOIN planoconta p ON p.codplanoconta = l.codplanoconta
    LEFT JOIN contasareceber cr ON cr.codcontasarecebeer = l.codcontasareceber
    LEFT JOIN cliente crc ON crc.codcliente = cr.codcliente
    LEFT JOIN contasapagar cp ON cp.codcontasapagar = l.codcontasapagar
    LEFT JOIN fornecedor cpf ON cpf.codfornecedor = cp.codfornecedor
    LEFT JOIN cliente c ON c.codcliente = l.codcliente
    LEFT JOIN fornecedor f ON f.codfornecedor = l.codfornecedor
    WHERE l.datalancamento BETWEEN CAST(:d1 AS timestamp) AND CAST(:d2 AS timestamp)
) e
ORDER BY e.datalancamento, e.codlivrocaixa
