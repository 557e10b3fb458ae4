-- What the order-closing receipt reads: the payment rows of a receivable, the receivable's own
-- key column, settled receivables and payables ("1"), down-payment orders, the payment forms'
-- credit and receipt flags, the payment form of a cash-book entry and the plan accounts that
-- move cash.
ALTER TABLE contasareceber
    ADD COLUMN IF NOT EXISTS codcontasarecebeer integer,
    ADD COLUMN IF NOT EXISTS situacao varchar(1);

CREATE TABLE IF NOT EXISTS pgtocontasareceber (
    codpgtocontasareceber serial PRIMARY KEY
);
ALTER TABLE pgtocontasareceber
    ADD COLUMN IF NOT EXISTS codcontasareceber integer,
    ADD COLUMN IF NOT EXISTS codformapagamento integer,
    ADD COLUMN IF NOT EXISTS valorpagamento numeric(15,2),
    ADD COLUMN IF NOT EXISTS troco numeric(15,2);

ALTER TABLE contasapagar
    ADD COLUMN IF NOT EXISTS situacao varchar(1),
    ADD COLUMN IF NOT EXISTS codformapagamentonopagamento integer;

ALTER TABLE pedidovenda ADD COLUMN IF NOT EXISTS entrada boolean DEFAULT false;
ALTER TABLE pgtopedidovenda ADD COLUMN IF NOT EXISTS troco numeric(15,2);

ALTER TABLE formapagamento
    ADD COLUMN IF NOT EXISTS credito boolean DEFAULT false,
    ADD COLUMN IF NOT EXISTS tipotratamento varchar(20),
    ADD COLUMN IF NOT EXISTS exibirpagamentofechamentopedido boolean DEFAULT false;

ALTER TABLE livrocaixa ADD COLUMN IF NOT EXISTS codformapagamento integer;
ALTER TABLE planoconta ADD COLUMN IF NOT EXISTS tipodinheiro boolean;
