-- Open and settled receivables and payables, suppliers and the detailed cash book, as the
-- month's open-business reports read them. The receivable's key as the ERP names it is
-- `codcontasarecebeer`; a cash-book entry points at it through `codcontasareceber`.

CREATE TABLE IF NOT EXISTS fornecedor (
    codfornecedor serial PRIMARY KEY
);
ALTER TABLE fornecedor ADD COLUMN IF NOT EXISTS razaossocialnome varchar(41);

-- Position of an item within its order.
ALTER TABLE produtopedidovenda ADD COLUMN IF NOT EXISTS sequencia integer;

-- `situacao`: "0" open, "1" settled.
ALTER TABLE contasareceber
    ADD COLUMN IF NOT EXISTS codcontasarecebeer integer,
    ADD COLUMN IF NOT EXISTS codplanoconta integer,
    ADD COLUMN IF NOT EXISTS situacao varchar(1);

ALTER TABLE contasapagar
    ADD COLUMN IF NOT EXISTS parcela varchar(10),
    ADD COLUMN IF NOT EXISTS codplanoconta integer,
    ADD COLUMN IF NOT EXISTS situacao varchar(1);

-- How a payment method settles: "À Vista" at once, others in instalments.
ALTER TABLE formapagamento ADD COLUMN IF NOT EXISTS tipotratamento varchar(20);

-- The running balance stored with each entry, and what the entry came from.
ALTER TABLE livrocaixa
    ADD COLUMN IF NOT EXISTS saldoacumulado numeric(15,2),
    ADD COLUMN IF NOT EXISTS codcontasareceber integer,
    ADD COLUMN IF NOT EXISTS codcontasapagar integer,
    ADD COLUMN IF NOT EXISTS codcliente integer,
    ADD COLUMN IF NOT EXISTS codfornecedor integer,
    ADD COLUMN IF NOT EXISTS codpgtomovimentoecf integer;
