-- Zeroes both shares of every item of the sales of the period that have an item with a share
-- other than 0 (or none at all).
UPDATE produtovenda SET descontosped = 0, acrescimosped = 0
WHERE codvenda IN (
    SELECT pv.codvenda
    FROM produtovenda pv
    JOIN venda v ON v.codvenda = pv.codvenda
    WHERE v.dataemisao >= :D1 AND v.dataemisao <= :D2
      AND (pv.descontosped <> 0 OR pv.acrescimosped <> 0 OR pv.descontosped IS NULL OR pv.acrescimosped IS NULL)
)
