-- The cash book's running balance and counterparts, and the orders' own payment method and
-- total, as the cash book and the sales closing read them.
UPDATE planoconta SET tipodinheiro = codplanoconta <> 907 WHERE codplanoconta BETWEEN 901 AND 907;

INSERT INTO fornecedor (codfornecedor, razaossocialnome) VALUES (901, 'DISTRIBUIDORA DE LIMPEZA LTDA');
UPDATE livrocaixa SET codfornecedor = 901
 WHERE codplanoconta = 905 AND descricao = 'Material de limpeza' AND datalancamento = CURRENT_DATE;
UPDATE livrocaixa SET codcliente = 902
 WHERE codplanoconta = 903 AND descricao = 'Aparelho usado na troca' AND datalancamento = CURRENT_DATE;
UPDATE livrocaixa l SET codcliente = p.codcliente
  FROM pedidovenda p WHERE p.codpedidovenda = l.codpedidovenda AND l.codpedidovenda BETWEEN 901 AND 906;

UPDATE pedidovenda p SET codformapagamento = v.forma, valortotalpedido = v.total
  FROM (VALUES (901, 901, 99.70), (902, 902, 183.80), (903, 901, 250.00), (904, 902, 250.00),
               (906, 901, 89.00)) v(cod, forma, total)
 WHERE p.codpedidovenda = v.cod;
