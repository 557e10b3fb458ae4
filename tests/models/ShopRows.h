#pragma once

// Rows that several model tests' days of the phone shop share.

// The shop's issuer row.
inline constexpr char ShopIssuer[] = R"(
INSERT INTO emitente (razaosocial, nomefantasia, cnpjcpf, inscricaoestadualrg)
 VALUES ('CELULAR & CIA COMERCIO LTDA', 'Celular & Cia', '12.345.678/0001-90', '123.456.789.110');
)";

// Its payment forms: 1 cash, 2 card, 3 PIX.
inline constexpr char ShopPaymentForms[] = R"(
INSERT INTO formapagamento (codformapagamento, descricao) VALUES (1, 'DINHEIRO'), (2, 'CARTÃO'), (3, 'PIX');
)";

// On 21/12/2026 a receivable received in cash (80,00) and a bill paid (45,50).
inline constexpr char ShopReceivableAndBill[] = R"(
INSERT INTO contasareceber (datarecebido, valorrecebido, codformapagamentonorecebimento) VALUES ('2026-12-21', 80, 1);
INSERT INTO contasapagar (datapagamento, valorpago) VALUES ('2026-12-21', 45.50);
)";

// On 21/12/2026 the till opened with 100,00 and a withdrawal of 20,00.
inline constexpr char ShopTill[] = R"(
INSERT INTO aberturacaixa (dataabertura, valorinicial) VALUES ('2026-12-21', 100);
INSERT INTO retiradacaixa (data, valor) VALUES ('2026-12-21', 20);
)";

// On 21/12/2026 payment rows that record no change (null) and an invoice with two invoice
// rows, beside ShopIssuer and ShopPaymentForms:
// - coupon 11 (model 2D, printer ECF-01, cash): a case at 80,00, paid 80,00 cash;
// - NFC-e 12 (model 65, printer NFCE-01, PIX): a cable at 45,00, paid 45,00 by PIX;
// - invoice 13 (model 55, card): a smartwatch at 702,90, transmitted twice;
// - closed order 11 (card): a case at 60,00, paid 60,00 by card.
inline constexpr char ShopSalesWithoutChange[] = R"(
INSERT INTO cfop (codcfop, codigo) VALUES (11, '5102');
INSERT INTO modeloserie (codmodeloserie, modelo) VALUES (11, '55'), (12, '65'), (13, '2D');
INSERT INTO produto (codproduto, descricao) VALUES (11, 'CAPA COURO'), (12, 'CABO USB'), (13, 'SMARTWATCH');
INSERT INTO venda (codvenda, dataemisao, ecf, codcfop, codformapagamento, codmodeloserie, valortotalnf) VALUES
 (11, '2026-12-21', 'ECF-01', 11, 1, 13, 80), (12, '2026-12-21', 'NFCE-01', 11, 3, 12, 45),
 (13, '2026-12-21', NULL, 11, 2, 11, 702.90);
INSERT INTO produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, descontosped, acrescimosped) VALUES
 (11, 11, 1, 80, 80, 0, 0), (12, 12, 1, 45, 45, 0, 0), (13, 13, 1, 702.90, 702.90, 0, 0);
INSERT INTO pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, estorno, cancelado) VALUES
 (11, 1, 80, NULL, 'N', false), (12, 3, 45, NULL, 'N', false);
INSERT INTO nfe (codvenda, status) VALUES (13, 'Transmitida'), (13, 'Transmitida');
INSERT INTO pedidovenda (codpedidovenda, datapedido, status, tipo, codformapagamento, valortotalpedido)
 VALUES (11, '2026-12-21', 'F', 'P', 2, 60);
INSERT INTO produtopedidovenda (codpedidovenda, codproduto, sequencia, quantidade, valorunitario, valortotal)
 VALUES (11, 11, 1, 1, 60, 60);
INSERT INTO pgtopedidovenda (codpedidovenda, codformapagamento, valorpagamento, troco) VALUES (11, 2, 60, NULL);
)";
