-- Each item of one sale gets its share of the discount of the sale, in proportion to its total.
UPDATE produtovenda
SET descontosped = (COALESCE(CAST(:desconto AS double precision), 0)
                    / COALESCE(CAST(:valortotalprodutos AS double precision), 0)) * valortotal
WHERE codvenda = :codvenda
