-- The snack bar's till: yesterday evening's closed period (18:00 to 00:40 today), an earlier one
-- and today's, still open; the period's orders with their items and its NFC-e coupons.
INSERT INTO movimentoacumulado (codmovimentoacumulado, datainicial, datafinal) VALUES
 (1201, CURRENT_DATE - 2 + TIME '18:00', CURRENT_DATE - 1 + TIME '00:20'),
 (1202, CURRENT_DATE - 1 + TIME '18:00', CURRENT_DATE + TIME '00:40'),
 (1203, CURRENT_DATE + TIME '18:00', NULL);

INSERT INTO produto (codproduto, descricao, preco) VALUES
 (1201, 'PIZZA MUSSARELA', 45.00), (1202, 'LANCHE X-SALADA', 22.00), (1203, 'PORÇÃO DE FRITAS', 28.00),
 (1204, 'REFRIGERANTE LATA', 6.00), (1205, 'SUCO NATURAL', 9.00), (1206, 'ÁGUA MINERAL', 4.00);

INSERT INTO pedido (codpedido, datahorafechamento, cancelado, codformapagamento, codvenda, valortotalproduto,
                    descontopedido, valortotalgeral) VALUES
 (1201, CURRENT_DATE - 1 + TIME '19:10', false, 1, NULL, 102.00, 2.00, 100.00),
 (1202, CURRENT_DATE - 1 + TIME '20:35', false, 2, NULL, 78.00, 0, 78.00),
 (1203, CURRENT_DATE - 1 + TIME '21:50', false, 4, NULL, 56.00, 0, 56.00),
 (1204, CURRENT_DATE - 1 + TIME '22:15', true, 1, NULL, 45.00, 0, 45.00),
 (1205, CURRENT_DATE + TIME '00:05', false, 2, NULL, 61.00, 1.00, 60.00);
INSERT INTO produtopedido (codpedido, codproduto, quantidade, valortotal, desconto, situacao, sequenciaacrescimo) VALUES
 (1201, 1201, 2, 90.00, 0, 'Válido', 0), (1201, 1204, 2, 12.00, 0, 'Válido', 0),
 (1202, 1202, 3, 66.00, 0, 'Válido', 0), (1202, 1204, 2, 12.00, 0, 'Válido', 0),
 (1203, 1203, 2, 56.00, 0, 'Válido', 0), (1203, 1205, 1, 9.00, 0, 'Cancelado', 0),
 (1204, 1201, 1, 45.00, 0, 'Válido', 0),
 (1205, 1201, 1, 45.00, 0, 'Válido', 0), (1205, 1205, 1, 9.00, 0, 'Válido', 0), (1205, 1206, 1, 4.00, 0, 'Válido', 0),
 (1205, 1204, 1, 3.00, 0, 'Válido', 1);

INSERT INTO venda (codvenda, dataemisao, horasaida, ecf, codmodeloserie, codcfop) VALUES
 (1201, CURRENT_DATE - 1, '20:00', 'NFCE-01', 2, 1), (1202, CURRENT_DATE - 1, '23:30', 'NFCE-01', 2, 1);
INSERT INTO nfce (codvenda, status) VALUES (1201, 'Transmitida'), (1202, 'Contingência');
INSERT INTO pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, estorno, cancelado) VALUES
 (1201, 1, 60.00, 3.00, 'N', false), (1202, 3, 40.00, 0, 'N', false);
INSERT INTO produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, desconto) VALUES
 (1201, 1202, 2, 22.00, 44.00, 0), (1201, 1205, 1, 9.00, 9.00, 0), (1201, 1206, 1, 4.00, 4.00, 0),
 (1202, 1203, 1, 28.00, 28.00, 0), (1202, 1204, 2, 6.00, 12.00, 0);
