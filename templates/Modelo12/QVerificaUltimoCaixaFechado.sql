-- The newest closed cash period of the till.
SELECT codmovimentoacumulado, datainicial, datafinal
FROM movimentoacumulado
WHERE datainicial IS NOT NULL AND datafinal IS NOT NULL
ORDER BY codmovimentoacumulado DESC
LIMIT 1
