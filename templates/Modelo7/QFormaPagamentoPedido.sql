-- Takings of the closed orders per payment form of their payment rows, net of change, with
-- the share of each form in percent. An order paid in several forms counts in each with what
-- was paid in it.
SELECT {PERCENTUAL} AS percentual, f.total, f.descricao, f.tipoinfluencia
FROM (
    SELECT COALESCE(SUM({LIQUIDO(pp.valorpagamento, pp.troco)}), 0) AS total, fp.descricao,
           'PEDIDO' AS tipoinfluencia
    FROM pedidovenda pv
    JOIN pgtopedidovenda pp ON pp.codpedidovenda = pv.codpedidovenda
    JOIN formapagamento fp ON fp.codformapagamento = pp.codformapagamento
    WHERE pv.datapedido BETWEEN :d1 AND :d2 AND pv.status = 'F' AND pv.tipo = 'P'
    GROUP BY fp.descricao
) f
ORDER BY f.total DESC, f.descricao
