-- Each item of one sale gets its share of the surcharge of the sale, in proportion to its total.
UPDATE produtovenda
SET acrescimosped = (COALESCE(CAST(:acrescimo AS double precision), 0)
                     / COALESCE(CAST(:valortotalprodutos AS double precision), 0)) * valortotal
WHERE codvenda = :codvenda
