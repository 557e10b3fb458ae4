SELECT COUNT(*) AS qtdvenda
FROM venda
WHERE ecf <> '' AND dataemisao BETWEEN :D1 AND :D2
