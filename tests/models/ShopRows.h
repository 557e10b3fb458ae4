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
