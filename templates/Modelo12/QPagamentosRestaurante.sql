-- Sales of the period by payment method: the orders not billed on a sales document by their
-- total, and the valid sales documents by their payment rows net of change. A document
-- qualifies once, however many invoice rows or re-issues it has.
SELECT pagamentos.codformapagamento, pagamentos.descricao, SUM(pagamentos.valor) AS valortotal
FROM (
    SELECT fp.codformapagamento, fp.descricao, SUM(p.valortotalgeral) AS valor
    FROM pedido p
    JOIN formapagamento fp ON fp.codformapagamento = p.codformapagamento
    WHERE p.datahorafechamento BETWEEN :D1 AND :D2
      AND p.cancelado = false AND p.valortotalgeral > 0 AND p.codvenda IS NULL
    GROUP BY fp.codformapagamento, fp.descricao
    UNION ALL
    SELECT fp.codformapagamento, fp.descricao, SUM({LIQUIDO(pg.valorpago, pg.troco)}) AS valor
    FROM venda v
    JOIN pgtomovimentoecf pg ON pg.codvenda = v.codvenda
    JOIN formapagamento fp ON fp.codformapagamento = pg.codformapagamento
    JOIN modeloserie ms ON ms.codmodeloserie = v.codmodeloserie
    WHERE CAST(v.dataemisao || ' ' || v.horasaida AS timestamp) BETWEEN :D1 AND :D2
      AND v.situacao IS NULL AND pg.cancelado = false
      AND {DOCUMENTO_VALIDO}
    GROUP BY fp.codformapagamento, fp.descricao
) pagamentos
GROUP BY pagamentos.codformapagamento, pagamentos.descricao
ORDER BY pagamentos.descricao, pagamentos.codformapagamento
