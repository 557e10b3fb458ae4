-- The sales of the period that carry a discount (negative amount) or a surcharge (positive).
SELECT codvenda, valortotalproduto,
       CASE WHEN descontoacrescimoproduto < 0 THEN descontoacrescimoproduto * -1 ELSE 0 END AS desconto,
       CASE WHEN descontoacrescimoproduto > 0 THEN descontoacrescimoproduto ELSE 0 END AS acrescimo
FROM venda
WHERE dataemisao >= :D1 AND dataemisao <= :D2 AND descontoacrescimoproduto <> 0
