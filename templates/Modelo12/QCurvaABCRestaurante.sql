-- Products of the period with their shares of the period's quantity and value: the valid
-- items of the orders not billed on a sales document, net of their share of the order's
-- discount, and the items of the valid sales documents. A share of a total of 0 reads as 0.
-- `porcentual` repeats the curve's share (porcvalor or porcqtd), by which the rows are ordered.
SELECT curva.*, curva.{PORCENTUAL} AS porcentual
FROM (
    SELECT itens.codproduto, itens.descricao, itens.totalqtd, itens.totalvalor,
           SUM(itens.quantidade) AS qtd, SUM(itens.valor) AS valor,
           COALESCE(SUM(itens.quantidade) / NULLIF(itens.totalqtd, 0) * 100, 0) AS porcqtd,
           COALESCE(SUM(itens.valor) / NULLIF(itens.totalvalor, 0) * 100, 0) AS porcvalor
    FROM (
        SELECT periodo.*, SUM(periodo.quantidade) OVER () AS totalqtd, SUM(periodo.valor) OVER () AS totalvalor
        FROM (
            SELECT pr.codproduto, pr.descricao, pp.quantidade,
                   pp.valortotal - COALESCE(pp.desconto, 0)
                     - COALESCE(COALESCE(p.descontopedido, 0) / NULLIF(p.valortotalproduto, 0) * pp.valortotal, 0) AS valor
            FROM produtopedido pp
            JOIN pedido p ON p.codpedido = pp.codpedido
            JOIN produto pr ON pr.codproduto = pp.codproduto
            WHERE p.datahorafechamento BETWEEN :D1 AND :D2
              AND pp.situacao = 'Válido' AND p.cancelado = false AND pp.sequenciaacrescimo = 0
              AND p.valortotalgeral > 0 AND p.codvenda IS NULL
            UNION ALL
            SELECT pr.codproduto, pr.descricao, pv.quantidade, pv.valortotal - COALESCE(pv.desconto, 0) AS valor
            FROM produtovenda pv
            JOIN venda v ON v.codvenda = pv.codvenda
            JOIN produto pr ON pr.codproduto = pv.codproduto
            JOIN modeloserie ms ON ms.codmodeloserie = v.codmodeloserie
            WHERE CAST(v.dataemisao || ' ' || v.horasaida AS timestamp) BETWEEN :D1 AND :D2
              AND pv.statusatualizado IS NULL AND v.situacao IS NULL
              AND {DOCUMENTO_VALIDO}
        ) periodo
    ) itens
    GROUP BY itens.codproduto, itens.descricao, itens.totalqtd, itens.totalvalor
) curva
ORDER BY curva.{PORCENTUAL} DESC, curva.codproduto
