SELECT ppv.codpedidovenda,
       ppv.codproduto,
       p.descricao,
       ppv.quantidade,
       ppv.valorunitario,
       ppv.valortotal
FROM produtopedidovenda ppv
JOIN produto p ON p.codproduto = ppv.codproduto
ORDER BY ppv.sequencia
