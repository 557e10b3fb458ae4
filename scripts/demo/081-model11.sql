-- The month's open business: open and settled receivables and payables with their clients,
-- suppliers and plans, the open order's items, a cash sale paid at once and the cash book's
-- stored running balance.
UPDATE formapagamento SET tipotratamento = CASE WHEN descricao = 'CREDIÁRIO' THEN 'À Prazo' ELSE 'À Vista' END
WHERE tipotratamento IS NULL;

UPDATE contasareceber SET situacao = CASE WHEN datarecebido IS NULL THEN '0' ELSE '1' END WHERE situacao IS NULL;
UPDATE contasareceber SET codcliente = 903 WHERE codcliente IS NULL;
UPDATE contasareceber SET codplanoconta = 902 WHERE codplanoconta IS NULL;

UPDATE contasapagar SET situacao = CASE WHEN datapagamento IS NULL THEN '0' ELSE '1' END WHERE situacao IS NULL;
UPDATE contasapagar SET codfornecedor = 901 WHERE codfornecedor IS NULL;
UPDATE contasapagar SET codplanoconta = 905 WHERE codplanoconta IS NULL;
UPDATE contasapagar SET parcela = '1/1' WHERE parcela IS NULL;

INSERT INTO produtopedidovenda (codpedidovenda, codproduto, quantidade, valorunitario, valortotal, sequencia)
SELECT 905, v.produto, v.quantidade, v.unitario, v.quantidade * v.unitario, v.sequencia
FROM (VALUES (903, 1, 89.00, 1), (901, 2, 29.90, 2)) v(produto, quantidade, unitario, sequencia)
WHERE NOT EXISTS (SELECT 1 FROM produtopedidovenda WHERE codpedidovenda = 905);
UPDATE pedidovenda SET valortotalpedido = 148.80 WHERE codpedidovenda = 905 AND valortotalpedido IS NULL;

UPDATE livrocaixa SET codpgtomovimentoecf = (SELECT min(pg.codpgtomovimentoecf) FROM pgtomovimentoecf pg
                                             WHERE pg.codvenda = 12)
WHERE descricao = 'Venda balcão' AND codplanoconta IS NULL AND codpgtomovimentoecf IS NULL;

UPDATE livrocaixa l SET saldoacumulado = s.saldo
FROM (SELECT l2.codlivrocaixa,
             SUM(CASE COALESCE(NULLIF(p.tipo, 'A'), l2.tipoambos, l2.tipo) WHEN 'S' THEN -l2.valor ELSE l2.valor END)
                 OVER (ORDER BY l2.datalancamento, l2.codlivrocaixa) AS saldo
      FROM livrocaixa l2 LEFT JOIN planoconta p ON p.codplanoconta = l2.codplanoconta) s
WHERE l.codlivrocaixa = s.codlivrocaixa AND l.saldoacumulado IS NULL;
