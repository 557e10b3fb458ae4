-- Takings of the period per payment form shown on the order closing: gross, net and change of
-- the payments of the closed orders (no down payments, no credit or instalment forms), of the
-- receivables settled (by their payment rows, or as a whole without any), less the payables
-- paid, plus the manual cash-book entries and less its exits.
SELECT u.codformapagamento, u.descricao,
       SUM(COALESCE(u.valorbruto, 0)) AS valorbruto,
       SUM(COALESCE(u.valor, 0)) AS valor,
       SUM(COALESCE(u.troco, 0)) AS troco,
       u.exibirpagamentofechamentopedido
FROM (
    SELECT fp.codformapagamento, fp.descricao, fp.exibirpagamentofechamentopedido,
           SUM(CASE WHEN pp.codpedidovenda > 0 THEN pp.valorpagamento ELSE pv.valortotalpedido END) AS valorbruto,
           SUM(CASE WHEN pp.codpedidovenda > 0 THEN {LIQUIDO(pp.valorpagamento, pp.troco)}
                    ELSE pv.valortotalpedido END) AS valor,
           SUM(COALESCE(pp.troco, 0)) AS troco
    FROM pedidovenda pv
    JOIN pgtopedidovenda pp ON pp.codpedidovenda = pv.codpedidovenda
    JOIN formapagamento fp ON fp.codformapagamento =
         CASE WHEN pp.codpedidovenda > 0 THEN pp.codformapagamento ELSE pv.codformapagamento END
    WHERE pv.datapedido BETWEEN :D1 AND :D2 AND pv.tipo = 'P' AND pv.status = 'F' AND pv.entrada = false
      AND fp.credito = false AND fp.tipotratamento <> 'À Prazo'
    GROUP BY fp.codformapagamento, fp.descricao, fp.exibirpagamentofechamentopedido
    UNION ALL
    -- The change of a payment row is given back: it counts as change, not as takings.
    SELECT fp.codformapagamento, fp.descricao, fp.exibirpagamentofechamentopedido,
           SUM(CASE WHEN pc.codcontasareceber > 0 THEN pc.valorpagamento ELSE cr.valorrecebido END),
           SUM(CASE WHEN pc.codcontasareceber > 0 THEN {LIQUIDO(pc.valorpagamento, pc.troco)}
                    ELSE cr.valorrecebido END),
           SUM(CASE WHEN pc.codcontasareceber > 0 THEN COALESCE(pc.troco, 0) ELSE 0 END)
    FROM contasareceber cr
    LEFT JOIN pgtocontasareceber pc ON pc.codcontasareceber = cr.codcontasarecebeer
    JOIN formapagamento fp ON fp.codformapagamento =
         CASE WHEN pc.codcontasareceber > 0 THEN pc.codformapagamento ELSE cr.codformapagamentonorecebimento END
    WHERE cr.datarecebido BETWEEN :D1 AND :D2 AND cr.situacao = '1'
    GROUP BY fp.codformapagamento, fp.descricao, fp.exibirpagamentofechamentopedido
    UNION ALL
    SELECT fp.codformapagamento, fp.descricao, fp.exibirpagamentofechamentopedido,
           -SUM(cp.valorpago), -SUM(cp.valorpago), 0
    FROM contasapagar cp
    JOIN formapagamento fp ON fp.codformapagamento = cp.codformapagamentonopagamento
    WHERE cp.datapagamento BETWEEN :D1 AND :D2 AND cp.situacao = '1'
    GROUP BY fp.codformapagamento, fp.descricao, fp.exibirpagamentofechamentopedido
    UNION ALL
    SELECT fp.codformapagamento, fp.descricao, fp.exibirpagamentofechamentopedido,
           SUM(CASE WHEN l.tipo = 'E' THEN l.valor ELSE -l.valor END),
           SUM(CASE WHEN l.tipo = 'E' THEN l.valor ELSE -l.valor END), 0
    FROM livrocaixa l
    JOIN formapagamento fp ON fp.codformapagamento = l.codformapagamento
    WHERE l.datalancamento BETWEEN :D1 AND :D2 AND l.lancadomanual = true
    GROUP BY fp.codformapagamento, fp.descricao, fp.exibirpagamentofechamentopedido
) u
WHERE u.exibirpagamentofechamentopedido = true
GROUP BY u.codformapagamento, u.descricao, u.exibirpagamentofechamentopedido
ORDER BY u.descricao, u.codformapagamento
