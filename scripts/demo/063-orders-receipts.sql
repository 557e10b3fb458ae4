-- What the closing by orders shows: when each order was placed, the orders' remarks and
-- charges, and the receivables settled today with their clients.
UPDATE pedidovenda SET datahorapedidovenda = datapedido + horapedido
WHERE datahorapedidovenda IS NULL AND horapedido IS NOT NULL;
UPDATE pedidovenda SET datahorapedidovenda = datapedido + time '08:30' + codpedidovenda * interval '25 minutes'
WHERE datahorapedidovenda IS NULL;

-- The cash closing's orders: their remarks, and their totals split into items and other charges.
UPDATE pedidovenda pv SET observacao = v.observacao
FROM (VALUES (901, 'Cliente retira na loja'), (902, 'Entrega no endereço do cadastro'),
             (903, 'Troca de tela com garantia de 90 dias')) v(pedido, observacao)
WHERE pv.codpedidovenda = v.pedido AND pv.observacao IS NULL;
UPDATE pedidovenda pv SET valortotalprodutos = t.produtos, desconto = 0, acrescimo = t.outros
FROM (SELECT p.codpedidovenda,
             COALESCE((SELECT sum(valortotal) FROM produtopedidovenda i WHERE i.codpedidovenda = p.codpedidovenda), 0) AS produtos,
             COALESCE((SELECT sum(valortotal) FROM outroslancamentos o WHERE o.codpedido = p.codpedidovenda), 0) AS outros
      FROM pedidovenda p WHERE p.codpedidovenda BETWEEN 901 AND 906) t
WHERE pv.codpedidovenda = t.codpedidovenda AND pv.valortotalprodutos IS NULL;

-- The receivables received today belong to clients and a plan; two more instalments of MARIA.
UPDATE contasareceber SET codcliente = CASE documento WHEN 'PED-0981' THEN 901 ELSE 902 END,
                          codplanoconta = 902, situacao = '1', valorjuros = 0, valordesconto = 0,
                          valortotal = valor, valorresto = 0
WHERE datarecebido = CURRENT_DATE AND codcliente IS NULL AND documento IN ('PED-0981', 'PED-0990');
INSERT INTO contasareceber (codcliente, codplanoconta, documento, parcela, dataemissao, datavencimento, valor,
                            valorjuros, valordesconto, valortotal, datarecebido, valorrecebido, valorresto,
                            codformapagamento, codformapagamentonorecebimento, situacao, observacao) VALUES
 (901, 902, 'PED-0975', 3, CURRENT_DATE - 60, CURRENT_DATE - 5, 120.00, 3.60, 0, 123.60, CURRENT_DATE, 123.60, 0,
  901, 901, '1', 'Parcela paga com atraso'),
 (901, 902, 'PED-0979', 1, CURRENT_DATE - 20, CURRENT_DATE + 10, 200.00, 0, 10.00, 190.00, CURRENT_DATE, 100.00, 90.00,
  902, 902, '1', NULL);
