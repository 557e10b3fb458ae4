-- A shop's cash book, orders and clients for the cash closing, dated around today.
INSERT INTO emitente (razaosocial, nomefantasia, cnpjcpf, inscricaoestadualrg)
SELECT 'LOJA DEMONSTRAÇÃO LTDA', 'LOJA DEMO', '12.345.678/0001-90', '123.456.789'
WHERE NOT EXISTS (SELECT 1 FROM emitente);

INSERT INTO planoconta (codplanoconta, descicao, tipo, influenciarelatoriocaixa, influenciarelatoriogerencial) VALUES
 (901, 'ABERTURA DE CAIXA', 'E', true, true),
 (902, 'VENDAS', 'E', true, true),
 (903, 'RECEBIMENTO ENTRADA APARELHO', 'E', true, true),
 (904, 'SUPRIMENTO', 'E', true, true),
 (905, 'DESPESAS GERAIS', 'S', true, true),
 (906, 'AJUSTE DE CAIXA', 'A', true, true),
 (907, 'TRANSFERÊNCIA BANCÁRIA', 'S', false, false);

INSERT INTO vendedor (codvendedor, nome) VALUES (901, 'ANA'), (902, 'CARLOS'), (903, 'EXTERNO');

INSERT INTO cliente (codcliente, razaosocialnome, cnpjcpf, telefone, celular, nascimento, naoinfluencia) VALUES
 (901, 'MARIA DAS GRAÇAS SOUZA', '123.456.789-09', '(11) 3232-1010', '(11)98888-1010', make_date(1980, EXTRACT(MONTH FROM CURRENT_DATE + 1)::int, EXTRACT(DAY FROM CURRENT_DATE + 1)::int), false),
 (902, 'JOSÉ CARLOS PEREIRA', '987.654.321-00', '(11) 3232-2020', '(11)97777-2020', '1975-06-15', false),
 (903, 'CONSTRUTORA EXEMPLO LTDA', '11.222.333/0001-44', '(11) 3030-3030', NULL, '1990-03-10', true);

INSERT INTO formapagamento (codformapagamento, descricao)
SELECT v.cod, v.descricao FROM (VALUES (901, 'DINHEIRO'), (902, 'CARTÃO DE CRÉDITO'), (7, 'CREDIÁRIO')) v(cod, descricao)
WHERE NOT EXISTS (SELECT 1 FROM formapagamento f WHERE f.codformapagamento = v.cod);

INSERT INTO produto (codproduto, descricao, quantidade) VALUES
 (901, 'CAPA DE SILICONE', 40), (902, 'PELÍCULA DE VIDRO', 85), (903, 'CARREGADOR TURBO', 12), (904, 'TROCA DE TELA', 0);

INSERT INTO pedidovenda (codpedidovenda, datapedido, horapedido, status, tipo, codcliente, codvendedor) VALUES
 (901, CURRENT_DATE, '09:15', 'F', 'P', 901, 901),
 (902, CURRENT_DATE, '11:40', 'F', 'P', 902, 902),
 (903, CURRENT_DATE, '14:05', 'F', 'S', 901, 901),
 (904, CURRENT_DATE, '16:30', 'F', 'P', 903, 903),
 (905, CURRENT_DATE, '17:10', 'A', 'P', 902, 902),
 (906, CURRENT_DATE - 1, '10:00', 'F', 'P', 902, 901);

INSERT INTO produtopedidovenda (codpedidovenda, sequencia, codproduto, quantidade, valorunitario, valortotal) VALUES
 (901, 1, 901, 2, 29.90, 59.80), (901, 2, 902, 1, 39.90, 39.90),
 (902, 1, 903, 1, 89.00, 89.00), (902, 2, 902, 2, 39.90, 79.80),
 (903, 1, 904, 1, 250.00, 250.00),
 (904, 1, 901, 10, 25.00, 250.00),
 (906, 1, 903, 1, 89.00, 89.00);
INSERT INTO outroslancamentos (codpedido, descricao, quantidade, valorunitairo, valortotal) VALUES
 (902, 'ENTREGA', 1, 15.00, 15.00);

INSERT INTO pgtopedidovenda (codpedidovenda, codformapagamento, valorpagamento) VALUES
 (901, 901, 99.70), (902, 902, 150.00), (902, 7, 33.80), (903, 901, 250.00), (904, 902, 250.00), (906, 901, 89.00);

INSERT INTO livrocaixa (datalancamento, codplanoconta, codpedidovenda, tipoambos, descricao, valor) VALUES
 (CURRENT_DATE, 901, NULL, 'E', 'Abertura do caixa', 200.00),
 (CURRENT_DATE, 902, 901, 'E', 'Pedido 901', 99.70),
 (CURRENT_DATE, 902, 902, 'E', 'Pedido 902', 150.00),
 (CURRENT_DATE, 902, 903, 'E', 'Pedido 903', 250.00),
 (CURRENT_DATE, 902, 904, 'E', 'Pedido 904', 250.00),
 (CURRENT_DATE, 903, NULL, 'E', 'Aparelho usado na troca', 350.00),
 (CURRENT_DATE, 904, NULL, 'E', 'Reforço de troco', 1500.00),
 (CURRENT_DATE, 905, NULL, 'S', 'Material de limpeza', 45.90),
 (CURRENT_DATE, 905, NULL, 'S', 'Lanche da equipe', 32.50),
 (CURRENT_DATE, 906, NULL, 'S', 'Quebra de caixa', 3.20),
 (CURRENT_DATE, 907, NULL, 'S', 'Depósito no banco', 1000.00),
 (CURRENT_DATE - 1, 904, NULL, 'E', 'Reforço de troco', 300.00),
 (DATE_TRUNC('month', CURRENT_DATE)::date, 905, NULL, 'S', 'Aluguel', 2500.00);
