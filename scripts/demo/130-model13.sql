-- The order closing of today: payment-form flags, settled receivables with their payment rows,
-- a settled bill, the cash book's payment forms and cash plans, and a cancelled order.
UPDATE formapagamento
SET credito = false,
    tipotratamento = COALESCE(tipotratamento, CASE WHEN descricao = 'CREDIÁRIO' THEN 'À Prazo' ELSE 'À Vista' END),
    exibirpagamentofechamentopedido = descricao <> 'PIX';

UPDATE contasareceber SET situacao = CASE WHEN datarecebido IS NULL THEN '0' ELSE '1' END WHERE situacao IS NULL;
-- The first receivable of today was paid 100,00 in cash (10,00 change) and 60,00 by debit card.
INSERT INTO pgtocontasareceber (codcontasareceber, codformapagamento, valorpagamento, troco)
SELECT codcontasarecebeer, f, v, t
FROM (SELECT min(codcontasarecebeer) AS codcontasarecebeer FROM contasareceber WHERE datarecebido = CURRENT_DATE) r,
     (VALUES (1, 100.00, 10.00), (3, 60.00, 0.00)) p(f, v, t)
WHERE r.codcontasarecebeer IS NOT NULL;

UPDATE contasapagar SET situacao = CASE WHEN datapagamento IS NULL THEN '0' ELSE '1' END,
                        codformapagamentonopagamento = 1
WHERE situacao IS NULL;
UPDATE livrocaixa SET codformapagamento = 1 WHERE lancadomanual AND codformapagamento IS NULL;
UPDATE planoconta SET tipodinheiro = influenciarelatoriocaixa WHERE tipodinheiro IS NULL;

INSERT INTO pedidovenda (datapedido, status, tipo, codformapagamento, valortotalprodutos, desconto, acrescimo,
                         valortotalpedido, observacao)
VALUES (CURRENT_DATE, 'C', 'P', 1, 45.00, 0, 0, 45.00, 'Cliente desistiu');
