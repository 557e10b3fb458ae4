-- A day of a small phone-accessory shop, today (and a little of yesterday): quotes and orders,
-- invoices, fiscal-printer and NFC-e coupons, receivables, bills, the till and the cash book.

INSERT INTO emitente (razaosocial, nomefantasia, cnpjcpf, inscricaoestadualrg)
SELECT 'CELULAR & CIA COMERCIO LTDA', 'Celular & Cia', '12.345.678/0001-90', '123.456.789.110'
WHERE NOT EXISTS (SELECT 1 FROM emitente);

INSERT INTO formapagamento (codformapagamento, descricao) VALUES
 (1, 'DINHEIRO'), (2, 'CARTÃO DE CRÉDITO'), (3, 'CARTÃO DE DÉBITO'), (4, 'PIX');
INSERT INTO cfop (codcfop, codigo) VALUES (1, '5102'), (2, '5929');
INSERT INTO modeloserie (codmodeloserie, modelo) VALUES (1, '55'), (2, '65'), (3, '2D');

INSERT INTO setor (setor) SELECT s FROM (VALUES ('ACESSÓRIOS'), ('APARELHOS'), ('SERVIÇOS')) v(s)
WHERE NOT EXISTS (SELECT 1 FROM setor WHERE setor = v.s);
INSERT INTO grupo (nomegrupo, codsetor)
SELECT g, (SELECT codsetor FROM setor WHERE setor = s)
FROM (VALUES ('CAPAS E PELÍCULAS', 'ACESSÓRIOS'), ('CARREGADORES E CABOS', 'ACESSÓRIOS'),
             ('ÁUDIO', 'ACESSÓRIOS'), ('CELULARES', 'APARELHOS')) v(g, s)
WHERE NOT EXISTS (SELECT 1 FROM grupo WHERE nomegrupo = v.g);

CREATE TEMPORARY TABLE demo_produto (ref integer, descricao varchar(50), grupo varchar(40), preco numeric(15,2),
                                     custo numeric(15,2));
INSERT INTO demo_produto VALUES
 (1, 'CAPA SILICONE GALAXY A15', 'CAPAS E PELÍCULAS', 35.00, 9.50),
 (2, 'CAPA ANTI-IMPACTO IPHONE 13', 'CAPAS E PELÍCULAS', 49.90, 14.00),
 (3, 'PELÍCULA VIDRO 3D', 'CAPAS E PELÍCULAS', 20.00, 3.20),
 (4, 'PELÍCULA HIDROGEL', 'CAPAS E PELÍCULAS', 30.00, 6.00),
 (5, 'CARREGADOR TURBO 20W USB-C', 'CARREGADORES E CABOS', 79.90, 32.00),
 (6, 'CABO USB-C 1M REFORÇADO', 'CARREGADORES E CABOS', 29.90, 8.40),
 (7, 'CABO LIGHTNING 2M', 'CARREGADORES E CABOS', 39.90, 11.00),
 (8, 'CARREGADOR VEICULAR DUPLO', 'CARREGADORES E CABOS', 45.00, 15.50),
 (9, 'FONE BLUETOOTH TWS', 'ÁUDIO', 129.90, 58.00),
 (10, 'CAIXA DE SOM PORTÁTIL', 'ÁUDIO', 159.00, 72.00),
 (11, 'SMARTPHONE GALAXY A15 128GB', 'CELULARES', 1199.00, 930.00),
 (12, 'SMARTPHONE MOTO G24 128GB', 'CELULARES', 999.00, 760.00);
INSERT INTO produto (codgrupo, descricao, preco, custoreal)
SELECT (SELECT codgrupo FROM grupo WHERE nomegrupo = d.grupo), d.descricao, d.preco, d.custo
FROM demo_produto d WHERE NOT EXISTS (SELECT 1 FROM produto p WHERE p.descricao = d.descricao);
-- Product code of a demo product by its reference.
CREATE TEMPORARY VIEW demo_codigo AS
SELECT d.ref, (SELECT min(p.codproduto) FROM produto p WHERE p.descricao = d.descricao) AS codproduto
FROM demo_produto d;

-- Quotes and orders: status A open / F closed, tipo O quote / P order.
INSERT INTO pedidovenda (codpedidovenda, datapedido, status, tipo, codformapagamento, valortotalprodutos,
                         desconto, acrescimo, valortotalpedido, observacao) VALUES
 (1, CURRENT_DATE, 'A', 'O', 2, 1199.00, 0, 0, 1199.00, 'Cliente vai pensar'),
 (2, CURRENT_DATE, 'F', 'O', 1, 85.00, 0, 0, 85.00, NULL),
 (3, CURRENT_DATE, 'A', 'P', 4, 159.00, 0, 0, 159.00, 'Entregar amanhã'),
 (4, CURRENT_DATE, 'F', 'P', 1, 129.80, 9.80, 0, 120.00, NULL),
 (5, CURRENT_DATE, 'F', 'P', 2, 999.00, 0, 0, 999.00, NULL),
 (6, CURRENT_DATE, 'F', 'P', 4, 209.70, 0, 0, 209.70, NULL),
 (7, CURRENT_DATE - 1, 'F', 'P', 1, 79.90, 0, 0, 79.90, NULL);
INSERT INTO produtopedidovenda (codpedidovenda, sequencia, codproduto, quantidade, valorunitario, valortotal)
SELECT o, n, (SELECT codproduto FROM demo_codigo WHERE ref = r), q, u, q * u
FROM (VALUES (1, 1, 11, 1, 1199.00), (2, 1, 1, 1, 35.00), (2, 2, 6, 1, 29.90), (2, 3, 3, 1, 20.10),
             (3, 1, 10, 1, 159.00), (4, 1, 6, 2, 29.90), (4, 2, 3, 1, 20.00), (4, 3, 4, 1, 30.00),
             (4, 4, 3, 1, 20.00), (5, 1, 12, 1, 999.00), (6, 1, 5, 2, 79.90), (6, 2, 6, 1, 29.90),
             (6, 3, 3, 1, 20.00), (7, 1, 5, 1, 79.90)) v(o, n, r, q, u);
-- Order 4 was paid 150,00 in cash with 30,00 change.
INSERT INTO pgtopedidovenda (codpedidovenda, codformapagamento, valorpagamento, troco) VALUES
 (2, 1, 85.00, 0), (4, 1, 150.00, 30.00), (5, 2, 999.00, 0), (6, 4, 209.70, 0), (7, 1, 79.90, 0);

-- Invoices (model 55): sale 1 with a 10,00 discount shared among its items, sale 2 plain;
-- sale 3 an entry under CFOP 5929, which the figures leave out.
INSERT INTO venda (codvenda, dataemisao, ecf, codcfop, codmodeloserie, codformapagamento, valortotalproduto,
                   descontoacrescimoproduto, valortotalnf) VALUES
 (1, CURRENT_DATE, NULL, 1, 1, 2, 1328.90, -10.00, 1318.90),
 (2, CURRENT_DATE, NULL, 1, 1, 4, 159.80, 0, 159.80),
 (3, CURRENT_DATE, NULL, 2, 1, 1, 49.90, 0, 49.90);
INSERT INTO nfe (codvenda, status) VALUES (1, 'Transmitida'), (2, 'Transmitida'), (3, 'Transmitida');

-- Fiscal-printer coupons (model 2D) on printer ECF-01; coupon 7 had its card payment cancelled.
INSERT INTO venda (codvenda, dataemisao, ecf, codcfop, codmodeloserie, codformapagamento, valortotalproduto,
                   descontoacrescimoproduto, valortotalnf) VALUES
 (4, CURRENT_DATE, 'ECF-01', 1, 3, 1, 55.00, 0, 55.00),
 (5, CURRENT_DATE, 'ECF-01', 1, 3, 3, 129.90, 0, 129.90),
 (6, CURRENT_DATE, 'ECF-01', 1, 3, 1, 109.80, 0, 109.80),
 (7, CURRENT_DATE, 'ECF-01', 1, 3, 2, 159.00, 0, 159.00),
 (8, CURRENT_DATE, 'ECF-01', 1, 3, 1, 29.90, 0, 29.90);
-- NFC-e coupons (model 65).
INSERT INTO venda (codvenda, dataemisao, ecf, codcfop, codmodeloserie, codformapagamento, valortotalproduto,
                   descontoacrescimoproduto, valortotalnf) VALUES
 (9, CURRENT_DATE, 'NFCE-01', 1, 2, 4, 79.90, 0, 79.90),
 (10, CURRENT_DATE, 'NFCE-01', 1, 2, 3, 89.80, 0, 89.80),
 (11, CURRENT_DATE, 'NFCE-01', 1, 2, 1, 20.00, 0, 20.00),
 (12, CURRENT_DATE - 1, 'NFCE-01', 1, 2, 1, 45.00, 0, 45.00);

INSERT INTO produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, desconto, acrescimo,
                          descontosped, acrescimosped)
SELECT s, (SELECT codproduto FROM demo_codigo WHERE ref = r), q, u, q * u, 0, 0, 0, 0
FROM (VALUES (1, 11, 1, 1199.00), (1, 9, 1, 129.90), (2, 5, 2, 79.90), (3, 2, 1, 49.90),
             (4, 1, 1, 35.00), (4, 3, 1, 20.00), (5, 9, 1, 129.90), (6, 6, 2, 29.90), (6, 4, 1, 30.00),
             (6, 3, 1, 20.00), (7, 10, 1, 159.00), (8, 6, 1, 29.90), (9, 5, 1, 79.90), (10, 7, 1, 39.90),
             (10, 6, 1, 29.90), (10, 3, 1, 20.00), (11, 3, 1, 20.00), (12, 8, 1, 45.00)) v(s, r, q, u);
-- The discount of invoice 1, shared as the apportioning writes it.
UPDATE produtovenda SET descontosped = 10.00 / 1328.90 * valortotal WHERE codvenda = 1;

INSERT INTO pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, estorno, cancelado) VALUES
 (4, 1, 60.00, 5.00, 'N', false),
 (5, 3, 129.90, 0, 'N', false),
 (6, 1, 50.00, 0, 'N', false), (6, 4, 59.80, 0, 'N', false),
 (7, 2, 159.00, 0, 'N', true),
 (8, 1, 29.90, 0, 'N', false),
 (9, 4, 79.90, 0, 'N', false),
 (10, 3, 89.80, 0, 'N', false),
 (11, 1, 50.00, 30.00, 'N', false),
 (12, 1, 45.00, 0, 'N', false);

INSERT INTO contasareceber (documento, parcela, dataemissao, datavencimento, valor, codformapagamento,
                            codformapagamentonorecebimento, datarecebido, valorrecebido) VALUES
 ('PED-0981', 2, CURRENT_DATE - 30, CURRENT_DATE, 150.00, 1, 1, CURRENT_DATE, 150.00),
 ('PED-0990', 1, CURRENT_DATE - 15, CURRENT_DATE + 15, 89.90, 4, 4, CURRENT_DATE, 89.90),
 ('PED-0995', 1, CURRENT_DATE - 10, CURRENT_DATE + 20, 300.00, 1, NULL, NULL, NULL);
INSERT INTO contasapagar (documento, dataemissao, datavencimento, valor, datapagamento, valorpago) VALUES
 ('NF 55871', CURRENT_DATE - 20, CURRENT_DATE, 642.35, CURRENT_DATE, 642.35),
 ('ENERGIA 12', CURRENT_DATE - 5, CURRENT_DATE + 5, 231.80, NULL, NULL);
INSERT INTO aberturacaixa (dataabertura, valorinicial) VALUES (CURRENT_DATE, 150.00), (CURRENT_DATE - 1, 150.00);
INSERT INTO retiradacaixa (data, valor) VALUES (CURRENT_DATE, 400.00);
INSERT INTO livrocaixa (datalancamento, descricao, tipo, valor, lancadomanual) VALUES
 (CURRENT_DATE, 'Aporte do sócio', 'E', 500.00, true),
 (CURRENT_DATE, 'Lanche da equipe', 'S', 42.50, true),
 (CURRENT_DATE, 'Venda balcão', 'E', 85.00, false);
INSERT INTO cheque (tipocheque, status, datacompensado, valor) VALUES
 ('Recebido', 'Compensado', CURRENT_DATE, 350.00),
 ('Recebido', 'Devolvido', CURRENT_DATE, 120.00);

-- Explicit codes above: move the sequences past them.
DO $$
BEGIN
    PERFORM setval('formapagamento_codformapagamento_seq', (SELECT max(codformapagamento) FROM formapagamento));
    PERFORM setval('cfop_codcfop_seq', (SELECT max(codcfop) FROM cfop));
    PERFORM setval('modeloserie_codmodeloserie_seq', (SELECT max(codmodeloserie) FROM modeloserie));
    PERFORM setval('pedidovenda_codpedidovenda_seq', (SELECT max(codpedidovenda) FROM pedidovenda));
    PERFORM setval('venda_codvenda_seq', (SELECT max(codvenda) FROM venda));
END
$$;
